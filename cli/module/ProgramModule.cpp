// One module: backup, programming, verification, report.

#include "ProgramModule.h"
#include "LocalPath.h"

#include "CliExit.h"
#include "CliOutput.h"
#include "ConfigFile.h"
#include "CsvLog.h"
#include "ModuleBackupFile.h"
#include "ModuleSession.h"
#include "VerifyReport.h"

#include <QDateTime>

#include <cstdlib>
#include <ctime>

namespace {

// The log's times with their offset from UTC, so that logs kept on machines
// in other zones, or across a change of summer time, sort and compare:
// "2025-03-07T14:05:09+01:00".
QString TimeWithOffset(const QDateTime& local) {
    const int offset = local.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
           (offset < 0 ? QStringLiteral("-") : QStringLiteral("+")) +
           QStringLiteral("%1:%2")
               .arg(minutes / 60, 2, 10, QChar(u'0'))
               .arg(minutes % 60, 2, 10, QChar(u'0'));
}

// The reasons on stderr (the engine's line only once, if the course has
// already shown it) and in the log; what to check only on stderr.
ModuleOutcome Failed(CliOutput& output, const QStringList& reasons,
                     const QString& explanation = {}) {
    for (const QString& reason : reasons)
        if (output.LastStderrLine() != reason)
            output.Error(reason);
    if (!explanation.isEmpty())
        output.Error(explanation);
    return FailedOutcome(reasons);
}

} // namespace

ModuleOutcome FailedOutcome(const QStringList& reasons) {
    return {ExitLineFailed, QStringLiteral("błąd"), reasons};
}

TProgramJob ProgramJobFor(CliOutput& output, const ProgramPlan& plan) {
    TProgramJob job;
    job.Image = plan.Image;
    job.Verify = plan.Verify;
    if (!plan.BackupDir.isEmpty())
        job.Backup = [&output, &plan](const TDeviceImage& backup) {
            // The window's writer; the module keeps no names or notes, and
            // the command line shows none.
            const Expected<std::string> path =
                WriteModuleBackup(LocalPath(plan.BackupDir), backup,
                                  TUserNotes{}, std::time(nullptr));
            if (!path)
                return FromUtf8(path.error());
            output.Result(
                QStringLiteral("Kopia ustawień modułu: %1").arg(FromLocalPath(*path)));
            return QString();
        };
    return job;
}

ModuleOutcome ProgrammingOutcome(CliOutput& output, const ProgramPlan& plan,
                                 const TRunResult& result, const QString& programmingDone) {
    if (!result.Ok) {
        // Without a backup of its configuration the module stays as it was.
        if (result.Step == TRunStep::Backup)
            return Failed(
                output,
                {result.Message,
                 QStringLiteral("Kopia zapasowa się nie udała: moduł nie został zaprogramowany.")},
                result.Explanation);
        if (result.Programmed) {
            ModuleOutcome unchecked =
                Failed(output,
                       {result.Message,
                        QStringLiteral("Moduł zaprogramowany, ale nie udało się go sprawdzić.")},
                       result.Explanation);
            unchecked.Event = VersionEvent::Programmed;
            unchecked.ModuleImage = result.Sent;
            return unchecked;
        }
        ModuleOutcome failed = Failed(output, {result.Message}, result.Explanation);
        // A transfer that began may have left the module half-programmed.
        if (result.Step == TRunStep::Programming && result.Outcome)
            failed.Event = VersionEvent::ProgramFailed;
        return failed;
    }

    output.Result(programmingDone);
    if (!plan.Verify)
        return {
            ExitDone, QStringLiteral("zaprogramowano"), {}, VersionEvent::Programmed, result.Sent};
    ModuleOutcome checked =
        VerificationOutcome(output, VerifyModule(plan.Settings, result.Sent, *result.Image));
    checked.Event =
        checked.Exit == ExitDone ? VersionEvent::ProgrammedVerified : VersionEvent::VerifyFailed;
    checked.ModuleImage = result.Image;
    return checked;
}

ModuleOutcome VerificationOutcome(CliOutput& output, const TVerificationReport& report) {
    output.Result(report.Summary);
    if (report.Holds)
        return {ExitDone, QStringLiteral("zweryfikowano"), {}};
    output.Result(report.Text.chopped(report.Text.endsWith(u'\n') ? 1 : 0));
    ModuleOutcome differs{ExitDifferences, QStringLiteral("różnice"), report.Differences};
    differs.Check = report.Verification;
    return differs;
}

ModuleOutcome ProgramModule(ModuleSession& session, CliOutput& output, const ProgramPlan& plan) {
    const TRunResult result = session.Program(plan.PortName, ProgramJobFor(output, plan));
    return ProgrammingOutcome(output, plan, result, session.ProgrammingDoneLine());
}

void LogModule(CliOutput& output, const ProgramPlan& plan, const ModuleOutcome& outcome) {
    if (plan.LogPath.isEmpty())
        return;
    static const QStringList header = {QStringLiteral("czas"), QStringLiteral("port"),
                                       QStringLiteral("plik"), QStringLiteral("wynik"),
                                       QStringLiteral("różnice")};
    const QStringList fields = {TimeWithOffset(QDateTime::currentDateTime()), plan.PortName,
                                plan.FilePath, outcome.Result,
                                outcome.Details.join(QStringLiteral("; "))};
    if (const QString problem = AppendCsvLine(plan.LogPath, header, fields); !problem.isEmpty())
        output.Error(problem);
}

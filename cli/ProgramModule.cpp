// One module: backup, programming, verification, report.

#include "ProgramModule.h"

#include "CliExit.h"
#include "CliOutput.h"
#include "ConfigFile.h"
#include "CsvLog.h"
#include "ModuleSession.h"
#include "VerifyReport.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {

// A name of its own for every backup: the time, and a number when two
// modules are backed up within one second.
QString BackupPath(const QString& dir) {
    const QString stem = QStringLiteral("kopia-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    QString path = QDir(dir).filePath(stem + QStringLiteral(".zmk"));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(dir).filePath(QStringLiteral("%1-%2.zmk").arg(stem).arg(n));
    return path;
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
    return {ExitLineFailed, QStringLiteral("błąd"), reasons};
}

} // namespace

ModuleOutcome ProgramModule(ModuleSession& session, CliOutput& output, const ProgramPlan& plan) {
    TProgramJob job;
    job.Image = plan.Image;
    job.Verify = plan.Verify;
    if (!plan.BackupDir.isEmpty())
        job.Backup = [&](const TDeviceImage& backup) {
            const QString path = BackupPath(plan.BackupDir);
            const Status saved = SaveConfigurationFile(path, ConfigurationFromImage(backup));
            if (!saved)
                return FromUtf8(saved.error());
            output.Result(QStringLiteral("Kopia ustawień modułu: %1").arg(path));
            return QString();
        };

    const TRunResult result = session.Program(plan.PortName, std::move(job));
    if (!result.Ok) {
        // Without a backup of its configuration the module stays as it was.
        if (result.Step == TRunStep::Backup)
            return Failed(
                output,
                {result.Message,
                 QStringLiteral("Kopia zapasowa się nie udała: moduł nie został zaprogramowany.")},
                result.Explanation);
        if (result.Programmed)
            return Failed(output,
                          {result.Message,
                           QStringLiteral("Moduł zaprogramowany, ale nie udało się go sprawdzić.")},
                          result.Explanation);
        return Failed(output, {result.Message}, result.Explanation);
    }

    output.Result(session.ProgrammingDoneLine());
    if (!plan.Verify)
        return {ExitDone, QStringLiteral("zaprogramowano"), {}};
    const TVerificationReport report = VerifyModule(plan.Settings, result.Sent, *result.Image);
    output.Result(report.Summary);
    if (report.Holds)
        return {ExitDone, QStringLiteral("zweryfikowano"), {}};
    output.Result(report.Text.chopped(report.Text.endsWith(u'\n') ? 1 : 0));
    return {ExitDifferences, QStringLiteral("różnice"), report.Differences};
}

void LogModule(CliOutput& output, const ProgramPlan& plan, const ModuleOutcome& outcome) {
    if (plan.LogPath.isEmpty())
        return;
    const QStringList fields = {QDateTime::currentDateTime().toString(Qt::ISODate), plan.PortName,
                                plan.FilePath, outcome.Result,
                                outcome.Details.join(QStringLiteral("; "))};
    if (const QString problem = AppendCsvLine(plan.LogPath, fields); !problem.isEmpty())
        output.Error(problem);
}

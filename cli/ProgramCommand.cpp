// velotar-cli program: a configuration file into the module, verified.

#include "CliArguments.h"
#include "CliExit.h"
#include "CliOutput.h"
#include "Commands.h"
#include "ConfigFile.h"
#include "CsvLog.h"
#include "ModuleSession.h"
#include "ProgramModule.h"
#include "TTransferEngine.h"

#include <QDir>

int RunProgram(const CliRequest& request, CliOutput& output) {
    ProgramPlan plan;
    plan.PortName = request.Value(QStringLiteral("--port"));
    plan.FilePath = request.Arguments.front();
    plan.Verify = !request.Has(QStringLiteral("--no-verify"));
    plan.BackupDir = request.Value(QStringLiteral("--backup"));
    plan.LogPath = request.Value(QStringLiteral("--log"));

    const TConfigurationLoad load = LoadConfiguration(plan.FilePath);
    if (!load.Configuration) {
        output.Error(load.Error);
        return ExitBadInput;
    }
    // The window's rule, before anything is sent.
    if (!TTransferEngine::CheckUserNumbers(UserNumbers(load.Configuration->Settings))) {
        output.Error(TTransferEngine::UserNumbersTooShort());
        return ExitBadInput;
    }
    if (!plan.BackupDir.isEmpty() && !QDir().mkpath(plan.BackupDir)) {
        output.Error(
            QStringLiteral("Nie można utworzyć folderu kopii \"%1\".").arg(plan.BackupDir));
        return ExitBadInput;
    }
    if (!plan.LogPath.isEmpty())
        if (const QString problem = CheckLogPath(plan.LogPath); !problem.isEmpty()) {
            output.Error(problem);
            return ExitBadInput;
        }
    SettingsToImage(load.Configuration->Settings, plan.Image);

    ModuleSession session(output);
    if (request.Has(QStringLiteral("--repeat")))
        return RunBatch(session, output, plan);
    const ModuleOutcome outcome = ProgramModule(session, output, plan);
    session.Release();
    LogModule(output, plan, outcome);
    return outcome.Exit;
}

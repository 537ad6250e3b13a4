// velotar-cli program: a configuration into the module, verified.

#include "CliArguments.h"
#include "CliExit.h"
#include "CliOutput.h"
#include "Commands.h"
#include "ConfigFile.h"
#include "CsvLog.h"
#include "ModuleSession.h"
#include "ProgramModule.h"
#include "TextSetting.h"
#include "TTransferEngine.h"

#include <QDir>

// Builds a ProgramPlan from the options, then checks in this order: file load, --set assignments,
// user numbers, incomplete codes, backup folder, log path. Every refusal returns ExitBadInput
// before the ModuleSession is created, so bad input never opens a port.
int RunProgram(const CliRequest& request, CliOutput& output) {
    ProgramPlan plan;
    plan.PortName = request.Value(QStringLiteral("--port"));
    plan.FilePath = request.Arguments.front();
    plan.Verify = !request.Has(QStringLiteral("--no-verify"));
    plan.BackupDir = request.Value(QStringLiteral("--backup"));
    plan.LogPath = request.Value(QStringLiteral("--log"));

    Expected<Configuration> configuration = LoadConfigurationFile(plan.FilePath);
    if (!configuration) {
        output.Error(FromUtf8(configuration.error()));
        return ExitBadInput;
    }
    // This site's fields over the template, in the order given.
    for (const QString& assignment : request.Values.value(QStringLiteral("--set"))) {
        // Each --set is applied in command-line order, so a later assignment to the same key
        // overwrites an earlier one. The first one refused stops the command, and its message
        // shows the assignment as typed.
        const Status set =
            Catalogue::SetFromAssignment(configuration.value(), assignment.toStdString());
        if (!set) {
            output.Error(QStringLiteral("--set %1: %2").arg(assignment, FromUtf8(set.error())));
            return ExitBadInput;
        }
    }
    // The window's rule, before anything is sent.
    if (!TTransferEngine::CheckUserNumbers(UserNumbers(configuration->settings))) {
        output.Error(TTransferEngine::UserNumbersTooShort());
        return ExitBadInput;
    }
    // A short PIN tried on the SIM card can lock it: refused as the window
    // refuses it, naming the field.
    if (const QString key = IncompleteCodeKey(*configuration); !key.isEmpty()) {
        output.Error(QStringLiteral("%1 (%2)").arg(TTransferEngine::CodeTooShort(), key));
        return ExitBadInput;
    }
    // The folder is created here, before any port is opened. mkpath also succeeds when the folder
    // already exists.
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
    // The image is built once from the final settings. ProgramModule sends it, and RunBatch gets
    // the same plan for every module.
    plan.Settings = configuration->settings;
    SettingsToImage(plan.Settings, plan.Image);

    ModuleSession session(output);
    // With --repeat, RunBatch takes over and its return value is the exit code. The single-module
    // path below releases the session, logs one CSV line if --log was given, and returns that
    // module's exit code.
    if (request.Has(QStringLiteral("--repeat")))
        return RunBatch(session, output, plan);
    const ModuleOutcome outcome = ProgramModule(session, output, plan);
    session.Release();
    LogModule(output, plan, outcome);
    return outcome.Exit;
}

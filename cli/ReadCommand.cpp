// velotar-cli read: the module's configuration into a file.

#include "CliArguments.h"
#include "CliExit.h"
#include "CliOutput.h"
#include "Commands.h"
#include "ConfigFile.h"
#include "ModuleSession.h"

int RunRead(const CliRequest& request, CliOutput& output) {
    const QString portName = request.Value(QStringLiteral("--port"));
    const QString outputPath = request.Value(QStringLiteral("--output"));
    if (const QString problem = CheckOutputPath(outputPath); !problem.isEmpty()) {
        output.Error(problem);
        return ExitBadInput;
    }
    TUserNotes notes{};
    if (request.Has(QStringLiteral("--notes"))) {
        const TConfigurationLoad load = LoadConfiguration(request.Value(QStringLiteral("--notes")));
        if (!load.Configuration) {
            output.Error(load.Error);
            return ExitBadInput;
        }
        notes = load.Configuration->Notes;
    }

    ModuleSession session(output);
    const TRunResult result = session.Read(portName);
    session.Release();
    if (!result.Ok) {
        if (output.LastStderrLine() != result.Message)
            output.Error(result.Message);
        return ExitLineFailed;
    }
    if (result.ChecksumBad && output.LastStderrLine() != result.Warning)
        output.Error(result.Warning);

    TConfiguration configuration = ConfigurationFromImage(*result.Image);
    configuration.Notes = notes;
    if (const QString problem = SaveConfiguration(outputPath, configuration); !problem.isEmpty()) {
        output.Error(problem);
        return ExitLineFailed;
    }
    output.Result(QStringLiteral("Ustawienia modułu zapisane w pliku %1").arg(outputPath));
    return ExitDone;
}

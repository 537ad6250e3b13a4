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
    // The module keeps no names or notes: they may come from a file.
    Configuration over = Configuration::Defaults();
    if (request.Has(QStringLiteral("--notes"))) {
        const Expected<Configuration> notes =
            LoadConfigurationFile(request.Value(QStringLiteral("--notes")));
        if (!notes) {
            output.Error(FromUtf8(notes.error()));
            return ExitBadInput;
        }
        over.notes = notes->notes;
    }

    ModuleSession session(output);
    const std::optional<TDeviceImage> image = session.ReadImage(portName);
    if (!image)
        return ExitLineFailed;
    if (const Status saved =
            SaveConfigurationFile(outputPath, ConfigurationFromImage(*image, over));
        !saved) {
        output.Error(FromUtf8(saved.error()));
        return ExitLineFailed;
    }
    output.Result(QStringLiteral("Ustawienia modułu zapisane w pliku %1").arg(outputPath));
    return ExitDone;
}

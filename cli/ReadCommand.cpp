// velotar-cli read: the module's configuration into a file.

#include "CliArguments.h"
#include "CliExit.h"
#include "CliOutput.h"
#include "CommandInput.h"
#include "Commands.h"
#include "ConfigFile.h"
#include "ModuleSession.h"
#include "SiteRecording.h"

int RunRead(const CliRequest& request, CliOutput& output) {
    const QString portName = request.Value(QStringLiteral("--port"));
    const QString outputPath = request.Value(QStringLiteral("--output"));
    if (const QString problem = CheckOutputPath(outputPath); !problem.isEmpty()) {
        output.Error(problem);
        return ExitBadInput;
    }
    // The module keeps no names or notes: they may come from a file.
    TUserNotes notes{};
    if (request.Has(QStringLiteral("--notes"))) {
        const auto from = LoadInput(request, output, request.Value(QStringLiteral("--notes")));
        if (!from)
            return ExitBadInput;
        notes = from->notes;
    }
    std::optional<SiteTarget> site;
    if (request.Has(QStringLiteral("--site"))) {
        site = SiteToRecord(request, output);
        if (!site)
            return ExitBadInput;
    }

    ModuleSession session(output);
    const std::optional<TDeviceImage> image = session.ReadImage(portName);
    if (!image)
        return ExitLineFailed;
    // Saved as the module holds it, values the window would not take
    // included: the installer hears of them, nothing is changed.
    Configuration read = Configuration::FromModule(*image, notes);
    AcceptWindowValues(request, output, read);
    const int recognised = site ? RecordRead(*site, output, portName, read,
                                             request.Has(QStringLiteral("--notes")), *image)
                                : int(ExitDone);
    if (const Status saved = SaveConfigurationFile(outputPath, read); !saved) {
        output.Error(FromUtf8(saved.error()));
        return ExitLineFailed;
    }
    output.Result(QStringLiteral("Ustawienia modułu zapisane w pliku %1").arg(outputPath));
    return recognised;
}

// Loading the commands' input and saying what the window would not accept.

#include "CommandInput.h"

#include "CliArguments.h"
#include "CliOutput.h"
#include "ConfigFile.h"
#include "WindowLimits.h"

std::optional<Configuration> LoadInput(const CliRequest& request, CliOutput& output,
                                       const QString& path) {
    // The base starts as the configuration the window programs after start-up, so a document given
    // without --base is read over that.
    Configuration base = Catalogue::WindowStartConfiguration();
    if (request.Has(QStringLiteral("--base"))) {
        // A base that is itself a document is read over the window's start.
        const Expected<Configuration> loaded =
            LoadConfigurationFile(request.Value(QStringLiteral("--base")), base);
        // A --base that cannot be read is said and ends the load, so the document itself is never
        // read.
        if (!loaded) {
            output.Error(FromUtf8(loaded.error()));
            return std::nullopt;
        }
        base = *loaded;
    }
    // The document is read over whichever base was chosen: the window's start, or --base read over
    // that start.
    Expected<Configuration> loaded = LoadConfigurationFile(path, base);
    if (!loaded) {
        output.Error(FromUtf8(loaded.error()));
        return std::nullopt;
    }
    return std::move(loaded).value();
}

bool AcceptWindowValues(const CliRequest& request, CliOutput& output,
                        const Configuration& configuration, const QString& notDone) {
    const auto outside = Catalogue::ValuesOutsideWindow(configuration);
    const bool strict = request.Has(QStringLiteral("--strict"));
    // Each field outside the window is said once, as an error under --strict and as a warning
    // otherwise.
    for (const Catalogue::OutsideWindow& field : outside) {
        if (strict)
            output.Error(FromUtf8(field.Text()));
        else
            output.Warning(FromUtf8(field.Text()));
    }
    // The configuration is refused only under --strict with at least one field outside. For
    // example, with --strict and two such fields there are two error lines, then the summary
    // naming notDone, and the result is false.
    if (!strict || outside.empty())
        return true;
    output.Error(QStringLiteral("velotar-cli: --strict: okno nie pozwala wpisać tych wartości; %1.")
                     .arg(notDone));
    return false;
}

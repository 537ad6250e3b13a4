// velotar-cli show and convert: configurations read and written, no module.

#include "CliArguments.h"
#include "CliExit.h"
#include "CliOutput.h"
#include "Commands.h"
#include "ConfigFile.h"
#include "ConfigurationJson.h"
#include "Listing.h"

namespace {

// Decodes the UTF-8 text and drops at most one trailing newline: "a\nb\n" becomes "a\nb", while
// "a\nb\n\n" keeps one empty line at its end.
QString WithoutLastNewline(const std::string& text) {
    QString lines = FromUtf8(text);
    if (lines.endsWith(u'\n'))
        lines.chop(1);
    return lines;
}

} // namespace

// Takes the single file argument with no base. With --json the configuration is printed as its
// JSON document, otherwise as the listing text. A file that fails to load prints the loader's own
// message and returns ExitBadInput.
int RunShow(const CliRequest& request, CliOutput& output) {
    const Expected<Configuration> configuration = LoadConfigurationFile(request.Arguments.front());
    if (!configuration) {
        output.Error(FromUtf8(configuration.error()));
        return ExitBadInput;
    }
    output.Result(WithoutLastNewline(request.Has(QStringLiteral("--json"))
                                         ? ConfigurationToJson(*configuration)
                                         : Catalogue::ListingText(*configuration)));
    return ExitDone;
}

int RunConvert(const CliRequest& request, CliOutput& output) {
    const QString in = request.Arguments.at(0);
    const QString out = request.Arguments.at(1);
    // The output path is checked before anything is loaded, so a bad target is refused without
    // reading the --base or input file.
    if (const QString problem = CheckOutputPath(out); !problem.isEmpty()) {
        output.Error(problem);
        return ExitBadInput;
    }
    // Fields the input leaves out come from Defaults, or from the --base file when it is given. A
    // --base file that fails to load stops the command before the input is read.
    Configuration base = Configuration::Defaults();
    if (request.Has(QStringLiteral("--base"))) {
        const Expected<Configuration> loaded =
            LoadConfigurationFile(request.Value(QStringLiteral("--base")));
        if (!loaded) {
            output.Error(FromUtf8(loaded.error()));
            return ExitBadInput;
        }
        base = *loaded;
    }
    const Expected<Configuration> configuration = LoadConfigurationFile(in, base);
    if (!configuration) {
        output.Error(FromUtf8(configuration.error()));
        return ExitBadInput;
    }
    // A failed save also returns ExitBadInput, the same code as bad input, because convert never
    // opens a port.
    if (const Status saved = SaveConfigurationFile(out, *configuration); !saved) {
        output.Error(FromUtf8(saved.error()));
        return ExitBadInput;
    }
    output.Result(QStringLiteral("Zapisano %1").arg(out));
    return ExitDone;
}

// velotar-cli show and convert: configurations read and written, no module.

#include "CliArguments.h"
#include "CliExit.h"
#include "CliOutput.h"
#include "CommandInput.h"
#include "Commands.h"
#include "ConfigFile.h"
#include "ConfigurationJson.h"
#include "Listing.h"

namespace {

// Only one trailing newline is chopped, so a text that ends in a blank line still ends in one
// newline, and an empty text stays empty.
QString WithoutLastNewline(const std::string& text) {
    QString lines = FromUtf8(text);
    if (lines.endsWith(u'\n'))
        lines.chop(1);
    return lines;
}

} // namespace

int RunShow(const CliRequest& request, CliOutput& output) {
    // Reads the first argument without checking the list, so request.Arguments must hold at least
    // one name by the time RunShow is called.
    const auto configuration = LoadInput(request, output, request.Arguments.front());
    if (!configuration)
        return ExitBadInput;
    // --json prints the configuration as a JSON document; without it, the listing text is printed.
    output.Result(WithoutLastNewline(request.Has(QStringLiteral("--json"))
                                         ? ConfigurationToJson(*configuration)
                                         : Catalogue::ListingText(*configuration)));
    return ExitDone;
}

int RunConvert(const CliRequest& request, CliOutput& output) {
    const QString in = request.Arguments.at(0);
    const QString out = request.Arguments.at(1);
    // The destination is checked before the input is loaded, so a wrong folder or extension fails
    // at once, before any input is read.
    if (const QString problem = CheckOutputPath(out); !problem.isEmpty()) {
        output.Error(problem);
        return ExitBadInput;
    }
    const auto configuration = LoadInput(request, output, in);
    // A refusal from AcceptWindowValues ends with the same exit code as unreadable input, and
    // nothing is written.
    if (!configuration ||
        !AcceptWindowValues(request, output, *configuration, QStringLiteral("nic nie zapisano")))
        return ExitBadInput;
    if (const Status saved = SaveConfigurationFile(out, *configuration); !saved) {
        output.Error(FromUtf8(saved.error()));
        return ExitBadInput;
    }
    output.Result(QStringLiteral("Zapisano %1").arg(out));
    return ExitDone;
}

// velotar-cli verify: does the module hold what a file says it should?

#include "CliArguments.h"
#include "CliExit.h"
#include "CliOutput.h"
#include "CommandInput.h"
#include "Commands.h"
#include "ModuleSession.h"
#include "VerifyReport.h"

int RunVerify(const CliRequest& request, CliOutput& output) {
    const auto configuration = LoadInput(request, output, request.Arguments.front());
    if (!configuration)
        return ExitBadInput;
    // The same check as after programming: what this file would have sent
    // against what the module gives back.
    TDeviceImage sent{};
    SettingsToImage(configuration->settings, sent);

    ModuleSession session(output);
    const std::optional<TDeviceImage> image =
        session.ReadImage(request.Value(QStringLiteral("--port")));
    if (!image)
        return ExitLineFailed;
    const TVerificationReport report = VerifyModule(configuration->settings, sent, *image);
    output.Result(report.Summary);
    if (report.Holds)
        return ExitDone;
    output.Result(report.Text.chopped(report.Text.endsWith(u'\n') ? 1 : 0));
    return ExitDifferences;
}

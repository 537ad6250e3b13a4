// velotar-cli verify: does the module hold what a file says it should?

#include "CliArguments.h"
#include "CliExit.h"
#include "CliOutput.h"
#include "CommandInput.h"
#include "Commands.h"
#include "ModuleSession.h"
#include "PortChoice.h"
#include "ProgramModule.h"
#include "VerifyReport.h"
#include "Workbench.h"

int RunVerify(const CliRequest& request, CliOutput& output) {
    const auto configuration = LoadInput(request, output, request.Arguments.front());
    // A file that cannot be loaded ends the command before any port is chosen.
    if (!configuration)
        return ExitBadInput;
    // The same check as after programming: what this file would have sent
    // against what the module gives back.
    const TSettings settings = configuration->settings;
    // Packed once, then shared by reference with every port's job; each job compares its own
    // module's read-back against the same settings and image.
    TDeviceImage sent{};
    SettingsToImage(settings, sent);

    const PortChoice ports = ChoosePorts(request, output);
    if (ports.Refused)
        return ports.Refused;
    // Each port reads its module and compares it. A port whose read fails ends with the run's
    // message, and the other ports go on.
    if (ports.Several) {
        const auto job = [&](const QString& port) {
            return ModuleJob{
                [port](ModuleSession& session, CliOutput&) { return session.StartRead(port); },
                [&](ModuleSession& session, CliOutput& out, const TRunResult& result) {
                    const std::optional<TDeviceImage> image = session.ImageOf(result);
                    if (!image)
                        return FailedOutcome({result.Message});
                    return VerificationOutcome(out, VerifyModule(settings, sent, *image));
                },
            };
        };
        return Workbench(ports.Ports, job, false, output).Run();
    }

    ModuleSession session(output);
    // With one port, a failed read exits with ExitLineFailed before any comparison; otherwise the
    // verification's exit is the command's.
    const std::optional<TDeviceImage> image = session.ReadImage(ports.Ports.front());
    if (!image)
        return ExitLineFailed;
    return VerificationOutcome(output, VerifyModule(settings, sent, *image)).Exit;
}

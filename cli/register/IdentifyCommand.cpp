// velotar-cli identify: whose configuration the module on the bench holds.

#include "CliArguments.h"
#include "CliExit.h"
#include "CliOutput.h"
#include "Commands.h"
#include "ModuleRecognition.h"
#include "ModuleSession.h"
#include "RegisterOpening.h"
#include "RegisterJson.h"

int RunIdentify(const CliRequest& request, CliOutput& output) {
    // Opened for reading: a missing register is reported, not made, and the command ends before
    // ModuleSession touches the port.
    const std::unique_ptr<LocalRegister> reg = OpenRegister(request, output, RegisterUse::Read);
    if (!reg)
        return ExitBadInput;
    ModuleSession session(output);
    const std::optional<TDeviceImage> image =
        session.ReadImage(request.Value(QStringLiteral("--port")));
    if (!image)
        return ExitLineFailed;
    // Matching runs only after the image was read; a register failure here ends with the status
    // SayRegisterFailure returns.
    RegisterResult<ModuleOwners> owners = RecogniseAmongSites(*reg, *image);
    if (!owners)
        return SayRegisterFailure(output, owners.failure());
    if (request.Has(QStringLiteral("--json"))) {
        QJsonArray matches;
        // One object per owner, built with the same SiteJson and VersionJson documents other
        // commands print, so scripts read the same field names here.
        for (const ModuleOwner& owner : owners->owners)
            matches.append(QJsonObject{{QStringLiteral("site"), SiteJson(owner.site)},
                                       {QStringLiteral("version"), VersionJson(owner.version)},
                                       {QStringLiteral("latest"), owner.latest}});
        output.Result(JsonText(QJsonObject{{QStringLiteral("matches"), matches}}));
    } else {
        // Text mode prints the sentences recognition composed; the owners list only decides the
        // exit status below.
        for (const QString& sentence : owners->sentences)
            output.Result(sentence);
    }
    // No owner is a finding, not a failure: it gets ExitDifferences, the status the identify help
    // promises when no site has this configuration.
    return owners->owners.empty() ? ExitDifferences : ExitDone;
}

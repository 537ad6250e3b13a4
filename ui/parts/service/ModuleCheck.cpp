// The module against the site's latest version, for a visit.

#include "ModuleCheck.h"

#include "ModuleRecognition.h"

namespace ModuleCheck {

RegisterResult<ConfigurationCheck> AgainstSite(LocalRegister& reg, int site,
                                               const TDeviceImage& moduleImage) {
    RegisterResult<SiteRecognition> recognised = RecogniseForSite(reg, site, moduleImage);
    if (!recognised)
        return recognised.failure();
    const int latest = recognised->site.latestVersion;
    ConfigurationCheck check;
    if (recognised->result == SiteRecognition::Result::NoVersions) {
        check.outcome = ConfigurationCheck::Outcome::Matches;
        check.version = latest + 1;
        return check;
    }
    check.version = latest;
    if (recognised->result == SiteRecognition::Result::HoldsVersion &&
        recognised->version->number == latest) {
        check.outcome = ConfigurationCheck::Outcome::Matches;
        return check;
    }
    // An earlier version is not what the site should have: the visit keeps
    // how the module differs from the latest.
    check.outcome = ConfigurationCheck::Outcome::Differs;
    if (recognised->result == SiteRecognition::Result::DiffersFromLatest) {
        check.differences = recognised->differences.fields;
        return check;
    }
    RegisterResult<StoredVersion> version = reg.Version(site, latest);
    if (!version)
        return version.failure();
    const TSettings& settings = version->configuration.settings;
    TDeviceImage sent{};
    SettingsToImage(settings, sent);
    check.differences = Catalogue::VerifyProgramming(settings, sent, moduleImage).fields;
    return check;
}

} // namespace ModuleCheck

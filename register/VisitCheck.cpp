// A module read on a visit against the site's latest version.

#include "ModuleRecognition.h"

// The outcome is chosen by the recognition result. With no versions, the module counts as matching
// the number after the latest. A module holding exactly the latest version matches it. When
// recognition already compared against the latest, its differences are used. Any other result is
// compared against the latest version as stored.
RegisterResult<ConfigurationCheck> VisitCheckOf(LocalRegister& reg, const SiteRecognition& recognised,
                                                const TDeviceImage& moduleImage) {
    const int latest = recognised.site.latestVersion;
    ConfigurationCheck check;
    if (recognised.result == SiteRecognition::Result::NoVersions) {
        check.outcome = ConfigurationCheck::Outcome::Matches;
        // The number after the latest, for example 4 when the latest is 3.
        check.version = latest + 1;
        return check;
    }
    check.version = latest;
    // `version` is read only for HoldsVersion, so it is dereferenced only in that case.
    if (recognised.result == SiteRecognition::Result::HoldsVersion &&
        recognised.version->number == latest) {
        check.outcome = ConfigurationCheck::Outcome::Matches;
        return check;
    }
    check.outcome = ConfigurationCheck::Outcome::Differs;
    if (recognised.result == SiteRecognition::Result::DiffersFromLatest) {
        check.differences = recognised.differences.fields;
        return check;
    }
    // The module holds an earlier version: compared with the latest as the
    // check after programming compares them.
    RegisterResult<StoredVersion> version = reg.Version(recognised.site.number, latest);
    if (!version)
        return version.failure();
    const TSettings& settings = version->configuration.settings;
    // Rebuilds the image that programming would have sent for the latest settings, so that
    // VerifyProgramming compares it with the module read on the visit. Only the field differences
    // are kept; the byte differences are dropped.
    TDeviceImage sent{};
    SettingsToImage(settings, sent);
    check.differences = Catalogue::VerifyProgramming(settings, sent, moduleImage).fields;
    return check;
}

// A failure to recognise the site is returned as it came; otherwise the recognition is classified
// by VisitCheckOf.
RegisterResult<ConfigurationCheck> VisitCheckForSite(LocalRegister& reg, int site,
                                                     const TDeviceImage& moduleImage) {
    RegisterResult<SiteRecognition> recognised = RecogniseForSite(reg, site, moduleImage);
    if (!recognised)
        return recognised.failure();
    return VisitCheckOf(reg, *recognised, moduleImage);
}

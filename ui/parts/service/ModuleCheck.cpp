// The module against the site's latest version, for a visit.

#include "ModuleCheck.h"

#include "ModuleRecognition.h"

namespace ModuleCheck {

RegisterResult<ConfigurationCheck> AgainstSite(LocalRegister& reg, int site,
                                               const TDeviceImage& moduleImage) {
    RegisterResult<SiteRecognition> recognised = RecogniseForSite(reg, site, moduleImage);
    if (!recognised)
        return recognised.failure();
    ConfigurationCheck check;
    switch (recognised->result) {
    case SiteRecognition::Result::HoldsVersion:
        check.outcome = ConfigurationCheck::Outcome::Matches;
        check.version = recognised->version->number;
        break;
    case SiteRecognition::Result::DiffersFromLatest:
        check.outcome = ConfigurationCheck::Outcome::Differs;
        check.version = recognised->version->number;
        check.differences = recognised->differences.fields;
        // Bytes that no field explains still make the module differ: each
        // is kept as a difference of its own, named by its place.
        for (const Catalogue::ImageByteDifference& byte : recognised->differences.bytes) {
            Catalogue::Difference d;
            d.path =
                byte.what.empty() ? "bajt " + std::to_string(byte.offset) + " obrazu" : byte.what;
            d.a = std::to_string(int(byte.sent));
            d.b = std::to_string(int(byte.read));
            check.differences.push_back(std::move(d));
        }
        break;
    case SiteRecognition::Result::NoVersions:
        check.outcome = ConfigurationCheck::Outcome::Matches;
        check.version = 1;
        break;
    }
    return check;
}

} // namespace ModuleCheck

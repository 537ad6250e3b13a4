// Recognising a module by its image: a look-up by the image's hash, and for
// one site a comparison with its latest version when the module holds none.

#include "ModuleRecognition.h"

#include "RegisterSentences.h"

#include <map>

namespace {

// The newest version of each site among the matches (they come newest first
// within a site).
std::map<int, ModuleMatch> NewestPerSite(const std::vector<ModuleMatch>& matches) {
    std::map<int, ModuleMatch> newest;
    for (const ModuleMatch& match : matches) {
        auto [at, added] = newest.emplace(match.site.number, match);
        if (!added && match.version.number > at->second.version.number)
            at->second = match;
    }
    return newest;
}

} // namespace

RegisterResult<SiteRecognition> RecogniseForSite(LocalRegister& reg, int site,
                                                 const TDeviceImage& moduleImage) {
    RegisterResult<std::vector<ModuleMatch>> matches = reg.Identify(moduleImage);
    if (!matches)
        return matches.failure();
    SiteRecognition recognition;
    const std::map<int, ModuleMatch> newest = NewestPerSite(*matches);
    if (const auto held = newest.find(site); held != newest.end()) {
        recognition.result = SiteRecognition::Result::HoldsVersion;
        recognition.site = held->second.site;
        recognition.version = held->second.version;
        recognition.sentence =
            RegisterSentences::HoldsVersion(recognition.site, *recognition.version);
        return recognition;
    }

    RegisterResult<SiteRecord> record = reg.Site(site);
    if (!record)
        return record.failure();
    recognition.site = record->summary;
    if (recognition.site.latestVersion == 0) {
        recognition.result = SiteRecognition::Result::NoVersions;
        recognition.sentence = RegisterSentences::SiteWithoutVersions(recognition.site);
        return recognition;
    }
    RegisterResult<StoredVersion> latest = reg.Version(site, recognition.site.latestVersion);
    if (!latest)
        return latest.failure();
    // What the module would give back had it been sent this version, against
    // what it gave: the names, notes and bytes it does not keep differ in nothing.
    const TSettings& settings = latest->configuration.settings;
    TDeviceImage sent{};
    SettingsToImage(settings, sent);
    recognition.version = latest->entry;
    recognition.differences = Catalogue::VerifyProgramming(settings, sent, moduleImage);
    // A version that no image stands for (a failed programming) may still
    // be what the module holds.
    if (recognition.differences.Passed()) {
        recognition.result = SiteRecognition::Result::HoldsVersion;
        recognition.sentence =
            RegisterSentences::HoldsVersion(recognition.site, *recognition.version);
        return recognition;
    }
    recognition.result = SiteRecognition::Result::DiffersFromLatest;
    recognition.sentence = RegisterSentences::DiffersFromVersion(
        recognition.site, *recognition.version,
        static_cast<int>(recognition.differences.fields.size() +
                         recognition.differences.bytes.size()));
    return recognition;
}

RegisterResult<ModuleOwners> RecogniseAmongSites(LocalRegister& reg,
                                                 const TDeviceImage& moduleImage) {
    RegisterResult<std::vector<ModuleMatch>> matches = reg.Identify(moduleImage);
    if (!matches)
        return matches.failure();
    ModuleOwners owners;
    for (const auto& [number, match] : NewestPerSite(*matches)) {
        const QString sentence =
            match.latest ? RegisterSentences::ConfigurationOf(match.site, match.version)
                         : RegisterSentences::EarlierConfigurationOf(match.site, match.version);
        owners.owners.push_back({match.site, match.version, match.latest, sentence});
        owners.sentences << sentence;
    }
    if (owners.owners.empty())
        owners.sentences << RegisterSentences::NoSiteHolds();
    return owners;
}

#pragma once
// Which site and version a module holds, from the image read from it: the
// window's log after "Odczyt ustawień." and velotar-cli's read --site and
// identify both ask here and say the sentence it gives (RegisterSentences.h).

#include "LocalRegister.h"
#include "Verification.h"

#include <QString>

#include <optional>
#include <vector>

// A module against one site (the current one, or the one named).
struct SiteRecognition {
    enum class Result {
        HoldsVersion,      // the module holds one of the site's versions
        DiffersFromLatest, // it holds none: `differences` from the latest
        NoVersions,        // the site has no version to compare with
    };
    Result result = Result::NoVersions;
    SiteSummary site;
    // The newest version the module holds, or the latest it differs from.
    std::optional<VersionEntry> version;
    // The version (a) against the module (b), as the check after programming
    // compares them: what the module gives back of the version's settings.
    Catalogue::Verification differences;
    QString sentence;
};

RegisterResult<SiteRecognition> RecogniseForSite(LocalRegister& reg, int site,
                                                 const TDeviceImage& moduleImage);

// The configuration check of a service visit from the module read on the
// spot: "moduł zawiera wersję N" when it holds the site's latest version,
// else how it differs from the latest (a module still holding an earlier
// version differs too: it is not what the site should have). A site with no
// version yet: the read becomes its version 1, which the module then holds.
RegisterResult<ConfigurationCheck> VisitCheckOf(LocalRegister& reg, const SiteRecognition& recognised,
                                                const TDeviceImage& moduleImage);
RegisterResult<ConfigurationCheck> VisitCheckForSite(LocalRegister& reg, int site,
                                                     const TDeviceImage& moduleImage);

// A module among all sites: each site with a version the module holds,
// by the site's number.
struct ModuleOwner {
    SiteSummary site;
    VersionEntry version; // the newest of the site's versions the module holds
    bool latest = false;  // it is the site's latest version
    QString sentence;
};

struct ModuleOwners {
    std::vector<ModuleOwner> owners; // empty: no site holds it
    QStringList sentences;           // one per owner, or that no site holds it
};

RegisterResult<ModuleOwners> RecogniseAmongSites(LocalRegister& reg,
                                                 const TDeviceImage& moduleImage);

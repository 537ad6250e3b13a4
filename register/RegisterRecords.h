#pragma once
// The records of the register of sites as its callers see them. A site
// ("obiekt") has details that change by revisions and versions of its
// configuration; both are added, never changed. Every row carries a UUID
// made where it was recorded, which stays its identity wherever it is
// copied; the numbers (of a site, of a revision or a version within its
// site) are this register's own and are what an installer types.
// Times are UTC; the faces show them in local time.

#include "Configuration.h"
#include "Differences.h"
#include "Verification.h"
#include "VersionEvent.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <cstdint>
#include <optional>
#include <vector>

// What an installer keeps about a site. Any text, of any length: none of
// them goes to the module, so the module's code page does not apply.
struct SiteDetails {
    QString name; // the customer, as the list shows it; never empty
    QString address;
    QString sim; // the module's SIM number
    QString notes;
    // How often the site is serviced, in months; 0: no periodic service.
    int serviceMonths = 12;

    bool operator==(const SiteDetails&) const = default;
};

// An edit of the details: what is given changes, the rest stays.
struct SiteChange {
    std::optional<QString> name = std::nullopt;
    std::optional<QString> address = std::nullopt;
    std::optional<QString> sim = std::nullopt;
    std::optional<QString> notes = std::nullopt;
    std::optional<int> serviceMonths = std::nullopt;
};

// One state of a site's details, with who made it and when.
struct SiteRevision {
    int number = 0; // 1, 2, 3 ... within the site
    QUuid uuid;
    // The revision this one changed; null for the site's first. Two laptops
    // that changed the details apart made revisions on the same base.
    QUuid base;
    QDateTime time;
    QString installer;
    SiteDetails details;
    bool archived = false;
};

// Which sites a listing shows: archived sites leave the usual list.
enum class SiteFilter { Active, Archived, All };

// A site as the list shows it: its latest details and its latest version.
struct SiteSummary {
    int number = 0; // the site's number in this register
    QUuid uuid;
    SiteDetails details;
    bool archived = false;
    QDateTime lastChange;  // of its details or its configuration
    int latestVersion = 0; // 0: no version yet
    std::optional<VersionEvent> lastEvent;
    // Two laptops changed the details apart and both changes arrived: the
    // details shown are the newest, until an installer keeps one of them
    // (LocalRegister::Conflict, LocalRegister::ResolveSite).
    bool conflicting = false;
};

// A site whose details two laptops changed apart: the competing revisions
// (newest first) and what each holds where they differ, in words:
//   "rewizja 3 (Jan Nowak, 02.05.2026 10:15): adres „ul. Polna 3”"
struct SiteConflict {
    SiteSummary site;
    std::vector<SiteRevision> revisions;
    QStringList lines; // one per revision
};

// A site with the whole history of its details.
struct SiteRecord {
    SiteSummary summary;
    QDateTime created;
    QString createdBy;
    std::vector<SiteRevision> revisions; // oldest first
};

// A configuration to record as a site's next version.
struct VersionInput {
    VersionEvent event = VersionEvent::SavedFromScreen;
    // What was programmed, read, saved or imported, with the users' notes.
    Configuration configuration;
    // The image the module holds after the event, when a line told it: the
    // image programmed, or the image read (back). It is what recognises the
    // module later. Without it the image packed from the configuration
    // stands for it; after a failed programming nothing does.
    std::optional<TDeviceImage> moduleImage;
    QString port;          // where there was a line
    QString adapterSerial; // the USB adapter's serial number, when known
    // A failed check: what was sent against what the module gave back.
    std::optional<Catalogue::Verification> check;
};

// A recorded version, without its configuration.
struct VersionEntry {
    int site = 0;
    int number = 0; // 1, 2, 3 ... within the site, without gaps
    QUuid uuid;
    QDateTime time;
    QString installer;
    VersionEvent event = VersionEvent::SavedFromScreen;
    QString port;
    QString adapterSerial;
    QString zmkHash;         // SHA-256 of the .zmk bytes, hexadecimal
    QString moduleImageHash; // empty when no image stands for the module
    std::optional<Catalogue::Verification> check;
    // Not yet on the team's server: the number is this register's until the
    // server gives the version its own (it changes only when another laptop
    // recorded a version of the site meanwhile). Never set without a server.
    bool waiting = false;
};

// A line of a site's history: the version and what changed since the one
// before it (nothing for the first).
struct HistoryEntry {
    VersionEntry version;
    std::vector<Catalogue::Difference> changes;
};

// A version with its configuration.
struct StoredVersion {
    VersionEntry entry;
    std::vector<std::uint8_t> zmk; // the bytes of a .zmk file: any Velotar opens them
    Configuration configuration;
};

// A version that holds the image a module gave.
struct ModuleMatch {
    SiteSummary site;
    VersionEntry version;
    bool latest = false; // it is the site's latest version
};

// What became of one file of an import.
struct ImportedFile {
    enum class Result { Imported, AlreadyThere, Refused };
    QString path;
    Result result = Result::Refused;
    int site = 0;        // the new site, or the one that already holds the file
    std::string message; // Refused: why, naming the file
};

// What an export wrote.
struct ExportedSite {
    QString folder;
    std::vector<QString> files; // NNN-DATE.zmk in version order, then historia.csv
};

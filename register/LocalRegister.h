#pragma once
// The register of sites on this computer: one SQLite file, by default
// ~/.local/share/Velotar/rejestr.sqlite, shared by the window and any number
// of velotar-cli processes at once. One method per thing an installer does;
// each write is one transaction, so it happens whole or not at all, and a
// failure comes back as a RegisterError whose message names the file.
//
// Sites are referred to by their number in this register; FindSite turns
// what an installer typed (a number, or words matching one site) into one.
//
// An object lives on the thread that opened it. Nothing is cached between
// calls: what another process recorded meanwhile is seen by the next call.

#include "RegisterError.h"
#include "RegisterRecords.h"
#include "RowCopies.h"
#include "VisitRecords.h"

#include <QString>
#include <QStringList>

#include <memory>

class RegisterDatabase;

struct RegisterOptions {
    // Each commit reaches the disk before the call returns. Off only for a
    // register built in bulk (a benchmark): a crash may then lose the last
    // writes, but never damages the file.
    bool durable = true;
};

class LocalRegister final {
public:
    // The register the window and velotar-cli share when none is chosen.
    static QString DefaultPath();
    // The register the window and velotar-cli open: the file the variable
    // VELOTAR_REGISTER names when it is set, else DefaultPath().
    static QString ChosenPath();

    // Opens the register at path: creates it (and its folder) when there is
    // no file, migrates a register of an older Velotar, refuses a damaged
    // file or one that is no register without writing a byte to it, and
    // opens read-only a register of a newer Velotar or one this account may
    // not write (ReadOnlyReason says why).
    static RegisterResult<std::unique_ptr<LocalRegister>> Open(const QString& path,
                                                               RegisterOptions options = {});

    // A new register in place of a damaged one: the damaged file (with its
    // write-ahead log) is kept beside it as NAME-uszkodzony-YYYY-MM-DD.sqlite.
    // Refused when the file at path is not damaged.
    struct Replacement;
    static RegisterResult<Replacement> ReplaceDamaged(const QString& path);

    ~LocalRegister();
    LocalRegister(const LocalRegister&) = delete;
    LocalRegister& operator=(const LocalRegister&) = delete;

    const QString& Path() const { return m_path; }
    // Empty when the register may be written; otherwise why not.
    const QString& ReadOnlyReason() const { return m_readOnlyReason; }
    bool ReadOnly() const { return !m_readOnlyReason.isEmpty(); }

    // The installer recorded with every entry: the name set in the register,
    // or the account's full name while none is set.
    QString Installer() const;
    // An empty name goes back to the account's name.
    RegisterStatus SetInstaller(const QString& name);

    // Sites.
    RegisterResult<SiteSummary> AddSite(const SiteDetails& details);
    // A site with its first version at once ("Nowy obiekt z ekranu…").
    RegisterResult<SiteSummary> AddSite(const SiteDetails& details, const VersionInput& first);
    // A new revision of the details; nothing is recorded when nothing changes.
    RegisterResult<SiteSummary> EditSite(int site, const SiteChange& change);
    // Archived sites leave the list and keep their history.
    RegisterResult<SiteSummary> ArchiveSite(int site);
    RegisterResult<SiteSummary> RestoreSite(int site);
    // The sites with every word (a beginning of a word) of `words` in their
    // name, address, SIM number or notes, or among the phone numbers of their
    // latest version; all of them for no words. By number.
    RegisterResult<std::vector<SiteSummary>> Sites(const QString& words = {},
                                                   SiteFilter filter = SiteFilter::Active);
    // A site's number, or words that match exactly one site (the usual list
    // first, then the archive). Several: AmbiguousSite with the matches.
    // Digits that are no site's number are looked up as words (a phone number).
    RegisterResult<SiteSummary> FindSite(const QString& numberOrWords);
    RegisterResult<SiteRecord> Site(int site);

    // Versions.
    RegisterResult<VersionEntry> RecordVersion(int site, const VersionInput& input);
    // Every version of a site, oldest first, each with what changed since
    // the one before it.
    RegisterResult<std::vector<HistoryEntry>> History(int site);
    RegisterResult<StoredVersion> Version(int site, int number);
    // What differs from version a to version b, in words.
    RegisterResult<std::vector<Catalogue::Difference>> CompareVersions(int site, int a, int b);
    // Every version, of any site, after which the module held this image
    // (bytes 0..1194, the ones programming writes): found by its hash.
    RegisterResult<std::vector<ModuleMatch>> Identify(const TDeviceImage& moduleImage);

    // Service visits. A visit with a read of the module records the read as
    // the site's next version in the same transaction.
    RegisterResult<VisitEntry> RecordVisit(int site, const VisitInput& visit,
                                           const std::optional<VersionInput>& read = std::nullopt);
    RegisterResult<std::vector<VisitEntry>> Visits(int site); // oldest first
    RegisterResult<VisitEntry> Visit(int site, int number);
    // When each site is next due: its last periodic visit (or, while it has
    // none, its first programming; a site never programmed from Velotar
    // counts from its first version) plus its interval. The sites of the
    // usual list with periodic service (months > 0), by next date, so the
    // overdue ones come first; a site with nothing to count from (no visit,
    // no version) comes last, with a null date. Sites with months 0 and
    // archived sites are left out; SiteService still answers for them.
    RegisterResult<std::vector<ServiceDue>> ServiceCalendar(const QDate& today);
    RegisterResult<ServiceDue> SiteService(int site, const QDate& today);

    // Each .zmk file (a folder: the .zmk files in it) becomes a site named
    // after the file, with one version dated by the file; all in one
    // transaction. A file already imported as such a site is left out, and
    // one that cannot be read is refused by itself.
    RegisterResult<std::vector<ImportedFile>> ImportFiles(const QStringList& paths);
    // Every version of a site as NNN-DATE.zmk and the history as
    // historia.csv into folder (made when missing).
    RegisterResult<ExportedSite> ExportSite(int site, const QString& folder);

    // Details changed on two laptops apart. Conflict says what each of the
    // competing revisions holds, in words; ResolveSite keeps the revision
    // of that number as a new revision on top of all of them (refused when
    // the site's details do not conflict, or the number is none of them).
    RegisterResult<SiteConflict> Conflict(int site);
    RegisterResult<SiteSummary> ResolveSite(int site, int keepRevision);

    // The team's server (TeamSync.h drives these; README.md says how).
    // What this register knows of its server; the server to use from now
    // on, as a connection string without a password (empty: none).
    RegisterResult<TeamLink> Link();
    RegisterStatus SetServer(const QString& connection);
    // Up to `limit` rows waiting for the server, oldest first.
    RegisterResult<OutboxBatch> Outbox(int limit);
    // After an upload: the rows of `sent` that the server holds with the
    // same hash leave the outbox, and versions take the server's numbers;
    // a row it holds with another hash stays, refused, and is reported.
    RegisterResult<SyncChanges> ConfirmSent(const OutboxBatch& sent, const ServerMarks& onServer);
    // Adds the rows of a round that are new here and remembers the round
    // as seen, in one transaction. A row whose UUID the register holds with
    // another content is refused and reported, never overwritten; so is a
    // row whose content does not give its hash.
    RegisterResult<SyncChanges> Receive(const ServerRound& round);
    // A server this register has not synced with, or one restored from a
    // backup: every row of history is queued again (the server adds what
    // it lacks, nothing twice) and everything is received again.
    RegisterStatus StartOver(const QString& serverIdentity);
    // This register's last upload and its token: a server that lost it
    // (restored from an older backup) is told by it.
    RegisterStatus NoteUpload(qint64 upload, const QString& token);
    RegisterStatus NoteSynced(const QDateTime& time);

private:
    LocalRegister(QString path, std::unique_ptr<RegisterDatabase> db, QString readOnlyReason);
    RegisterStatus Writable() const;
    RegisterResult<SiteSummary> Summary(qint64 site);
    RegisterResult<SiteSummary> WriteRevision(int site, const SiteChange& change,
                                              std::optional<bool> archived);

    QString m_path;
    std::unique_ptr<RegisterDatabase> m_db;
    QString m_readOnlyReason;
};

struct LocalRegister::Replacement {
    std::unique_ptr<LocalRegister> reg;
    QString keptAs; // where the damaged file is now
};

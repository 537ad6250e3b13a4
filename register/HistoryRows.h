#pragma once
// Adding the rows of history: the one place where sites, their revisions and
// versions are inserted, always inside the caller's write transaction. A row
// recorded here gets its UUID and its content hash, enters the outbox for
// the team's server in the same transaction (so no row is recorded without
// being queued, or queued without being recorded), and the site's state and
// words (SiteIndex.h) follow it. A row copied from the team's server is
// inserted as it came, with its own UUID and hash, and is not queued.

#include "RegisterError.h"
#include "RegisterRecords.h"
#include "RowCopies.h"
#include "VisitRecords.h"

#include <QByteArray>
#include <QDateTime>

class RegisterDatabase;

namespace HistoryRows {

// The columns of a revision and of a version that follow the row's UUID, its
// site and (a version's) number, in the order of RevisionCopy and
// VersionCopy; `alias` ("r.") goes before each.
QString RevisionCopyColumns(const QString& alias = {});
QString VersionCopyColumns(const QString& alias = {});
QString VisitCopyColumns(const QString& alias = {});

// A version made ready before its transaction, so that the write lock is
// held only for the inserts: its .zmk bytes and hashes.
struct PreparedVersion {
    VersionEvent event = VersionEvent::SavedFromScreen;
    QDateTime time;
    QByteArray zmk;
    QString zmkHash;
    QString moduleImageHash; // empty: none
    QString port;
    QString adapterSerial;
    QByteArray check; // JSON, empty: none
};

// SHA-256 of the image bytes programming writes (0..1194): what a module
// read later is recognised by.
QString ModuleImageHash(const TDeviceImage& image);

RegisterResult<PreparedVersion> Prepare(const VersionInput& input, const QDateTime& time);

// A site and its first revision; the new site's id.
RegisterResult<qint64> InsertSite(RegisterDatabase& db, const SiteDetails& details,
                                  const QString& installer, const QDateTime& time);

// The site's next revision, built on `parent` (its head) and, when it
// settles conflicting details, on the other heads in `merged` too.
RegisterStatus InsertRevision(RegisterDatabase& db, qint64 site, const SiteDetails& details,
                              bool archived, const QString& installer, const QDateTime& time,
                              const QString& parent, const QStringList& merged = {});

// The site's next version, numbered after its latest one.
RegisterResult<VersionEntry> InsertVersion(RegisterDatabase& db, qint64 site,
                                           const PreparedVersion& version,
                                           const QString& installer);

// The site's next visit, numbered after its latest one; `visit` holds the
// stored fields (VisitRows::StoredForm), this adds its identity.
RegisterResult<VisitEntry> InsertVisit(RegisterDatabase& db, qint64 site, VisitCopy visit,
                                       const QString& installer, const QDateTime& time);

// Rows copied from the team's server, not queued and not indexed (the
// caller rebuilds each site's index once it holds all that arrived). A
// revision or a visit takes the site's next number; a version the number
// given, which the caller settles (VersionNumbers.h).
RegisterResult<qint64> AddSiteCopy(RegisterDatabase& db, const SiteCopy& copy);
RegisterStatus AddRevisionCopy(RegisterDatabase& db, qint64 site, const RevisionCopy& copy);
RegisterStatus AddVersionCopy(RegisterDatabase& db, qint64 site, const VersionCopy& copy,
                              int number);
RegisterStatus AddVisitCopy(RegisterDatabase& db, qint64 site, const VisitCopy& copy);

} // namespace HistoryRows

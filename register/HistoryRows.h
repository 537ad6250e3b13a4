#pragma once
// Adding the rows of history: the one place where sites, their revisions and
// versions are inserted, always inside the caller's write transaction. Each
// row gets its UUID and its content hash here, and the site's state and
// words (SiteIndex.h) follow its latest details and version here. (A register that syncs with
// the team's server fills its outbox here too, in the same transaction: see
// README.md.)

#include "RegisterError.h"
#include "RegisterRecords.h"

#include <QByteArray>
#include <QDateTime>

class RegisterDatabase;

namespace HistoryRows {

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

// The site's next revision, on top of its latest one.
RegisterStatus InsertRevision(RegisterDatabase& db, qint64 site, const SiteDetails& details,
                              bool archived, const QString& installer, const QDateTime& time);

// The site's next version, numbered after its latest one.
RegisterResult<VersionEntry> InsertVersion(RegisterDatabase& db, qint64 site,
                                           const PreparedVersion& version,
                                           const QString& installer);

} // namespace HistoryRows

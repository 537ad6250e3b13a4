// The register's side of the team's server: what it knows of the server,
// the outbox read and emptied, rows copied from the server added, and
// everything queued again for a new or restored server. The server itself
// is TeamServer.h; a sync (TeamSync.h) joins the two.

#include "LocalRegister.h"

#include "ContentHash.h"
#include "HistoryRows.h"
#include "RegisterDatabase.h"
#include "RegisterRows.h"
#include "SiteIndex.h"
#include "VersionNumbers.h"
#include "VisitRows.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <algorithm>
#include <map>

namespace {

// What the register keeps of its server in register_info.
const QString ServerKey = QStringLiteral("server");
// The server's identity, written by StartOver and read back by Link.
const QString IdentityKey = QStringLiteral("server_identity");
// The last point of the server's history this register has taken in, as decimal text: Receive
// writes it from round.upTo, and StartOver resets it to "0".
const QString SeenKey = QStringLiteral("server_seen");
// Goes with SeenKey. Receive writes it from round.upToToken, and StartOver clears it to an empty
// string.
const QString SeenTokenKey = QStringLiteral("server_seen_token");
// Written by NoteSynced as RegisterRows::TimeText and parsed back by Link with
// RegisterRows::TimeOf, so the two must agree on the format.
const QString LastSyncKey = QStringLiteral("last_sync");
// This file only reads this key, in Link; nothing here writes it.
const QString RegisterUuidKey = QStringLiteral("uuid");
// NoteUpload writes this key, and StartOver resets it to "0". LastUploadTokenKey pairs with it and
// is cleared to empty text at the same time.
const QString LastUploadKey = QStringLiteral("server_last_upload");
const QString LastUploadTokenKey = QStringLiteral("server_last_upload_token");

// Stores one key of register_info, replacing the key's earlier row. StartOver passes QString() to
// clear the tokens, so they end up stored as empty text rather than NULL.
RegisterStatus SetInfo(RegisterDatabase& db, const QString& key, const QString& value) {
    // Qt binds a null QString as NULL; an empty value is still a value.
    return db.Run(QStringLiteral("INSERT OR REPLACE INTO register_info (key, value) VALUES (?, ?)"),
                  {key, value.isNull() ? QStringLiteral("") : value});
}

// The outbox's oldest rows waiting to be sent; `what` selects from the
// outbox row `o` joined with its row of history.
QString OutboxSql(const QString& what) {
    // `what` must end inside a WHERE clause, because the text appended here begins with " AND".
    // The LIMIT picks the first `limit` unrefused outbox ids of any kind, and each query keeps
    // only its own kind. So the four queries in Outbox together return at most `limit` rows.
    // Example: limit 3 with outbox ids 1 site, 2 revision, 3 revision, 4 version gives one site,
    // two revisions and no versions.
    return QStringLiteral("SELECT ") + what +
           QStringLiteral(" AND o.id IN (SELECT id FROM outbox WHERE refused IS NULL "
                          "ORDER BY id LIMIT ?) ORDER BY o.id");
}

// The row a copy stands for, as the register holds it: its id, its site's id
// and its hash; none when the register lacks it.
struct HeldRow {
    // The register's own primary key for the row.
    qint64 id = 0;
    // For the sites table this is the row's own id, because HeldOf and Held read the id column as
    // the site.
    qint64 site = 0;
    // Compared with a copy's contentHash in Compare and in ConfirmSent's confirm.
    QString hash;
};

// The rows of `copies` that the register holds, by UUID: one statement for
// a whole round instead of one a row.
template <class Copy>
RegisterResult<QHash<QString, HeldRow>> HeldOf(RegisterDatabase& db, const char* table,
                                               const std::vector<Copy>& copies) {
    // An empty round returns an empty map without touching the database. Duplicate UUIDs in
    // `copies` collapse to one key.
    QHash<QString, HeldRow> held;
    if (copies.empty())
        return held;
    // All UUIDs travel as one compact JSON array bound to a single parameter, and SQLite's
    // json_each expands it. The statement therefore has one placeholder however many copies the
    // round holds.
    QJsonArray uuids;
    for (const Copy& copy : copies)
        uuids.append(copy.uuid);
    // A site row is its own site, so the sites table reports its id where the other tables report
    // site_id.
    const QString site =
        qstrcmp(table, "sites") == 0 ? QStringLiteral("id") : QStringLiteral("site_id");
    RegisterStatus read =
        db.Run(QStringLiteral("SELECT uuid, id, %1, content_hash FROM %2 "
                              "WHERE uuid IN (SELECT value FROM json_each(?))")
                   .arg(site, QLatin1String(table)),
               {QString::fromUtf8(QJsonDocument(uuids).toJson(QJsonDocument::Compact))},
               [&held](const QSqlQuery& row) {
                   held.insert(row.value(0).toString(),
                               HeldRow{row.value(1).toLongLong(), row.value(2).toLongLong(),
                                       row.value(3).toString()});
               });
    // On failure the partly filled map is dropped and only the failure is returned.
    if (!read)
        return read.failure();
    return held;
}

// The single-row form of HeldOf, used by ConfirmSent. The result is empty when no row has this
// UUID.
RegisterResult<std::optional<HeldRow>> Held(RegisterDatabase& db, const char* table,
                                            const QString& uuid) {
    std::optional<HeldRow> held;
    const QString site =
        qstrcmp(table, "sites") == 0 ? QStringLiteral("id") : QStringLiteral("site_id");
    RegisterStatus read =
        db.Run(QStringLiteral("SELECT id, %1, content_hash FROM %2 WHERE uuid = ?")
                   .arg(site, QLatin1String(table)),
               {uuid}, [&held](const QSqlQuery& row) {
                   held = HeldRow{row.value(0).toLongLong(), row.value(1).toLongLong(),
                                  row.value(2).toString()};
               });
    if (!read)
        return read.failure();
    return held;
}

// The sites of one round by UUID (0: the register lacks it): a site's
// hundred versions ask once.
class SiteIds {
public:
    explicit SiteIds(RegisterDatabase& db) : m_db(db) {}

    // Only sites that exist are cached. A UUID the register lacks is asked again on every call,
    // and 0 is returned each time.
    RegisterResult<qint64> Of(const QString& uuid) {
        if (const auto known = m_ids.constFind(uuid); known != m_ids.constEnd())
            return *known;
        RegisterResult<QVariant> id =
            m_db.Value(QStringLiteral("SELECT id FROM sites WHERE uuid = ?"), {uuid});
        if (!id)
            return id.failure();
        // A null value is taken as "no such site". Receive then reports the copy through Homeless.
        if (id->isNull())
            return qint64(0);
        m_ids.insert(uuid, id->toLongLong());
        return id->toLongLong();
    }

private:
    RegisterDatabase& m_db;
    QHash<QString, qint64> m_ids;
};

// The numbers the versions of a round's sites hold, each site's read once.
class HeldNumbers {
public:
    // Lives for one Receive call. Its cache and its placeholder counter span every site of that
    // round.
    explicit HeldNumbers(RegisterDatabase& db) : m_db(db) {}

    // The number a version arriving from the server is stored with: the
    // server's own when no version of the site holds it, so that settling
    // the numbers has nothing to move; otherwise a placeholder, which
    // settling replaces.
    RegisterResult<int> Arriving(qint64 site, int number) {
        // The first arrival for a site reads all numbers that site's versions hold. Later arrivals
        // use the cached set.
        auto held = m_numbers.find(site);
        if (held == m_numbers.end()) {
            QSet<int> numbers;
            RegisterStatus read = m_db.Run(
                QStringLiteral("SELECT number FROM versions WHERE site_id = ?"), {site},
                [&numbers](const QSqlQuery& row) { numbers.insert(row.value(0).toInt()); });
            if (!read)
                return read.failure();
            held = m_numbers.insert(site, numbers);
        }
        // Example: the site holds 1 and 2. An arrival numbered 3 keeps 3. A second arrival
        // numbered 2 gets Placeholder(0), and a third numbered 3 gets Placeholder(1). A number of
        // 0 or less always gets a placeholder.
        const int given = number > 0 && !held->contains(number)
                              ? number
                              : VersionNumbers::Placeholder(m_placeholders++);
        // The given number joins the set, so a later arrival in the same round cannot be handed it
        // again.
        held->insert(given);
        return given;
    }

private:
    RegisterDatabase& m_db;
    QHash<qint64, QSet<int>> m_numbers;
    int m_placeholders = 0;
};

// Removes every outbox row for the UUID, whether refused or not.
RegisterStatus Unqueue(RegisterDatabase& db, const QString& uuid) {
    return db.Run(QStringLiteral("DELETE FROM outbox WHERE row_uuid = ?"), {uuid});
}

// How the installer reads a row in a notice: "wersja 5 obiektu 3 (Kowalscy)".
QString RowWords(RegisterDatabase& db, const char* kind, const QString& uuid, qint64 site) {
    // The statuses of these reads are not checked. When a read returns no row, the name stays
    // empty and the number stays 0.
    QString name;
    db.Run(QStringLiteral("SELECT name FROM site_state WHERE site_id = ?"), {site},
           [&name](const QSqlQuery& row) { name = row.value(0).toString(); });
    // Site 0 adds no site part, so the notice names only the row.
    const QString of =
        site == 0 ? QString() : QStringLiteral(" obiektu %1 (%2)").arg(QString::number(site), name);
    if (qstrcmp(kind, "version") == 0) {
        int number = 0;
        db.Run(QStringLiteral("SELECT number FROM versions WHERE uuid = ?"), {uuid},
               [&number](const QSqlQuery& row) { number = row.value(0).toInt(); });
        // Without a positive number the UUID is shown in the number's place.
        if (number > 0)
            return QStringLiteral("wersja %1%2").arg(QString::number(number), of);
        return QStringLiteral("wersja %1%2").arg(uuid, of);
    }
    if (qstrcmp(kind, "visit") == 0) {
        int number = 0;
        db.Run(QStringLiteral("SELECT number FROM visits WHERE uuid = ?"), {uuid},
               [&number](const QSqlQuery& row) { number = row.value(0).toInt(); });
        return QStringLiteral("przegląd %1%2").arg(number > 0 ? QString::number(number) : uuid, of);
    }
    if (qstrcmp(kind, "revision") == 0)
        return QStringLiteral("zmiana danych %1%2").arg(uuid, of);
    // For a site row the caller passes the site's own id, so the words name the site through `of`.
    // With site 0 they name it by UUID.
    return site == 0 ? QStringLiteral("obiekt %1").arg(uuid) : QStringLiteral("obiekt%1").arg(of);
}

// The rows a sync touched, and what it learnt of their numbers.
struct Touched {
    // Each site in this set gets its index rebuilt and its conflicting flag read in Settle.
    QSet<qint64> sites;
    // A std::map, so Settle settles sites in ascending id order.
    std::map<qint64, QHash<QString, int>> numbers; // site → version UUID → the server's number
    // Sites with a version whose number may have to move: one stored under
    // a placeholder, or one of this register's own.
    QSet<qint64> unsettled;

    // Settling numbers runs before the loop over `sites`, so each site's index is rebuilt after
    // its versions' numbers have moved. A failure at any step returns at once, and the later sites
    // are left unprocessed.
    RegisterStatus Settle(RegisterDatabase& db, SyncChanges& changes) const {
        // A site whose versions all arrived under the server's numbers is
        // settled already, unless a version waiting to be sent must make
        // way for them.
        QSet<qint64> waiting;
        RegisterStatus read = db.Run(
            // The outbox first (CROSS JOIN keeps the order): it is short,
            // and the versions are all the register's history.
            QStringLiteral("SELECT DISTINCT v.site_id FROM outbox o CROSS JOIN versions v "
                           "ON v.uuid = o.row_uuid WHERE o.kind = 'version'"),
            {}, [&waiting](const QSqlQuery& row) { waiting.insert(row.value(0).toLongLong()); });
        if (!read)
            return read;
        // Only sites with known server numbers are settled. Example: site 7 got only versions
        // under the server's own numbers, and none of its versions waits in the outbox. It is
        // neither unsettled nor waiting, so it is skipped.
        for (const auto& [site, known] : numbers) {
            if (!unsettled.contains(site) && !waiting.contains(site))
                continue;
            if (RegisterStatus settled = VersionNumbers::Settle(db, site, known); !settled)
                return settled;
        }
        for (qint64 site : sites) {
            if (RegisterStatus indexed = SiteIndex::Rebuild(db, site); !indexed)
                return indexed;
            RegisterResult<QVariant> conflicting = db.Value(
                QStringLiteral("SELECT conflicting FROM site_state WHERE site_id = ?"), {site});
            if (!conflicting)
                return conflicting.failure();
            // Any nonzero value counts as conflicting, and the site id is narrowed to int for the
            // report.
            if (conflicting->toInt() != 0)
                changes.conflictingSites.push_back(static_cast<int>(site));
        }
        // Sorting makes the report's order independent of the QSet's iteration order.
        std::sort(changes.conflictingSites.begin(), changes.conflictingSites.end());
        return {};
    }
};

// A copy arriving from the server, or the server's mark of a row sent:
// taken when the register lacks the row or holds it with the same hash.
// Held with another hash: refused and reported, the register's row kept.
enum class Arrival { New, Same, Refused };

// Called only after Whole has passed, so the copy's hash matches its content. `rows` comes from
// HeldOf for the same table. A refusal adds a notice naming the row through RowWords but changes
// nothing in the database.
template <class Copy>
Arrival Compare(RegisterDatabase& db, const QHash<QString, HeldRow>& rows, const char* kind,
                const Copy& copy, SyncChanges& changes) {
    const auto held = rows.constFind(copy.uuid);
    if (held == rows.constEnd())
        return Arrival::New;
    if (held->hash == copy.contentHash)
        return Arrival::Same;
    changes.refused.push_back(
        {copy.uuid, QStringLiteral("Serwer ma %1 z inną treścią niż ten rejestr: zachowano tę "
                                   "z rejestru, nie nadpisano jej.")
                        .arg(RowWords(db, kind, copy.uuid, held->site))});
    return Arrival::Refused;
}

// A copy whose content does not give its hash was changed on its way or on
// the server: it is not taken.
template <class Copy> bool Whole(const Copy& copy, SyncChanges& changes) {
    // Recomputes the hash from the copy's content and compares it with the hash the copy claims.
    if (copy.Hash() == copy.contentHash)
        return true;
    changes.refused.push_back(
        {copy.uuid, QStringLiteral("Wiersz %1 z serwera jest uszkodzony (treść nie zgadza się z "
                                   "sumą kontrolną): pominięto go.")
                        .arg(copy.uuid)});
    return false;
}

// For a VersionCopy, overload resolution picks this non-template overload over the template. It
// first checks the .zmk bytes against their own SHA-256 hex digest, then the content hash.
bool Whole(const VersionCopy& copy, SyncChanges& changes) {
    const QString zmkHash = Sha256Hex(reinterpret_cast<const std::uint8_t*>(copy.zmk.constData()),
                                      static_cast<std::size_t>(copy.zmk.size()));
    if (zmkHash != copy.zmkHash) {
        changes.refused.push_back(
            {copy.uuid, QStringLiteral("Wersja %1 z serwera jest uszkodzona (plik .zmk nie zgadza "
                                       "się z sumą kontrolną): pominięto ją.")
                            .arg(copy.uuid)});
        return false;
    }
    // The explicit template argument calls the generic check rather than this overload again.
    return Whole<VersionCopy>(copy, changes);
}

// A copy that the register cannot place: its site is not here.
void Homeless(const QString& uuid, SyncChanges& changes) {
    // Only a notice is added; the copy is skipped and nothing is stored.
    changes.refused.push_back(
        {uuid, QStringLiteral("Wiersz %1 z serwera należy do obiektu, którego nie ma w tym "
                              "rejestrze: pominięto go.")
                   .arg(uuid)});
}

} // namespace

// Keys missing from register_info leave TeamLink's fields at their defaults. Non-numeric text for
// the numeric keys becomes 0 through toLongLong.
RegisterResult<TeamLink> LocalRegister::Link() {
    TeamLink link;
    RegisterStatus read =
        m_db->Run(QStringLiteral(
                      "SELECT key, value FROM register_info WHERE key IN (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {ServerKey, IdentityKey, SeenKey, SeenTokenKey, LastSyncKey, RegisterUuidKey,
                   LastUploadKey, LastUploadTokenKey},
                  [&link](const QSqlQuery& row) {
                      const QString key = row.value(0).toString();
                      const QString value = row.value(1).toString();
                      if (key == ServerKey)
                          link.server = value;
                      else if (key == IdentityKey)
                          link.identity = value;
                      else if (key == SeenKey)
                          link.seen = value.toLongLong();
                      else if (key == SeenTokenKey)
                          link.seenToken = value;
                      else if (key == LastSyncKey)
                          link.lastSync = RegisterRows::TimeOf(value);
                      else if (key == RegisterUuidKey)
                          link.registerUuid = value;
                      else if (key == LastUploadKey)
                          link.lastUpload = value.toLongLong();
                      else if (key == LastUploadTokenKey)
                          link.lastUploadToken = value;
                  });
    // The outbox counts run only when the first read succeeded. `waiting` leaves out site rows and
    // refused rows, while `refused` counts refused rows of every kind.
    if (read)
        read = m_db->Run(
            QStringLiteral("SELECT COUNT(*) FILTER (WHERE refused IS NULL AND kind <> 'site'), "
                           "COUNT(*) FILTER (WHERE refused IS NOT NULL) FROM outbox"),
            {}, [&link](const QSqlQuery& row) {
                link.waiting = row.value(0).toInt();
                link.refused = row.value(1).toInt();
            });
    if (!read)
        return read.failure();
    return link;
}

// Writable is checked before a write is opened. Blank or whitespace-only text deletes the key, so
// Link then leaves link.server at its default. Any other text is stored trimmed.
RegisterStatus LocalRegister::SetServer(const QString& connection) {
    if (RegisterStatus writable = Writable(); !writable)
        return writable;
    return m_db->Write([&]() -> RegisterStatus {
        if (connection.trimmed().isEmpty())
            return m_db->Run(QStringLiteral("DELETE FROM register_info WHERE key = ?"),
                             {ServerKey});
        return SetInfo(*m_db, ServerKey, connection.trimmed());
    });
}

// The four kinds are read in order: sites, revisions, versions, visits. Each query uses the same
// first `limit` outbox ids. An outbox row whose source row or site is missing drops out of the
// JOIN. Reading stops at the first failure.
RegisterResult<OutboxBatch> LocalRegister::Outbox(int limit) {
    OutboxBatch batch;
    RegisterStatus read =
        m_db->Run(OutboxSql(QStringLiteral("s.uuid, s.created_at, s.created_by, s.content_hash "
                                           "FROM outbox o JOIN sites s ON s.uuid = o.row_uuid "
                                           "WHERE o.kind = 'site'")),
                  {limit}, [&batch](const QSqlQuery& row) {
                      batch.sites.push_back({row.value(0).toString(), row.value(1).toString(),
                                             row.value(2).toString(), row.value(3).toString()});
                  });
    if (read)
        read = m_db->Run(
            OutboxSql(QStringLiteral("r.uuid, s.uuid, ") +
                      HistoryRows::RevisionCopyColumns(QStringLiteral("r.")) +
                      QStringLiteral(" FROM outbox o JOIN site_revisions r ON r.uuid = o.row_uuid "
                                     "JOIN sites s ON s.id = r.site_id WHERE o.kind = 'revision'")),
            {limit}, [&batch](const QSqlQuery& row) {
                // The column positions from 2 on follow HistoryRows::RevisionCopyColumns.
                // Reordering those columns shifts every index below.
                RevisionCopy r;
                r.uuid = row.value(0).toString();
                r.siteUuid = row.value(1).toString();
                r.parentUuid = row.value(2).toString();
                // Merged UUIDs are kept as one space-separated text. SkipEmptyParts turns empty
                // text into an empty list.
                r.mergedUuids = row.value(3).toString().split(u' ', Qt::SkipEmptyParts);
                r.recordedAt = row.value(4).toString();
                r.installer = row.value(5).toString();
                r.name = row.value(6).toString();
                r.address = row.value(7).toString();
                r.sim = row.value(8).toString();
                r.notes = row.value(9).toString();
                r.archived = row.value(10).toInt() != 0;
                r.contentHash = row.value(11).toString();
                r.serviceMonths = row.value(12).toInt();
                batch.revisions.push_back(std::move(r));
            });
    if (read)
        read = m_db->Run(
            OutboxSql(QStringLiteral("v.uuid, s.uuid, v.number, ") +
                      HistoryRows::VersionCopyColumns(QStringLiteral("v.")) +
                      QStringLiteral(" FROM outbox o JOIN versions v ON v.uuid = o.row_uuid "
                                     "JOIN sites s ON s.id = v.site_id WHERE o.kind = 'version'")),
            {limit}, [&batch](const QSqlQuery& row) {
                // As with revisions, indices 3 to 12 depend on the order of
                // HistoryRows::VersionCopyColumns.
                VersionCopy v;
                v.uuid = row.value(0).toString();
                v.siteUuid = row.value(1).toString();
                v.number = row.value(2).toInt();
                v.recordedAt = row.value(3).toString();
                v.installer = row.value(4).toString();
                v.event = row.value(5).toString();
                v.port = row.value(6).toString();
                v.adapterSerial = row.value(7).toString();
                v.zmk = row.value(8).toByteArray();
                v.zmkHash = row.value(9).toString();
                v.moduleImageHash = row.value(10).toString();
                v.check = row.value(11).toString();
                v.contentHash = row.value(12).toString();
                batch.versions.push_back(std::move(v));
            });
    if (read)
        read = m_db->Run(
            OutboxSql(QStringLiteral("w.uuid, s.uuid, ") +
                      HistoryRows::VisitCopyColumns(QStringLiteral("w.")) +
                      QStringLiteral(" FROM outbox o JOIN visits w ON w.uuid = o.row_uuid "
                                     "JOIN sites s ON s.id = w.site_id WHERE o.kind = 'visit'")),
            {limit},
            [&batch](const QSqlQuery& row) { batch.visits.push_back(VisitRows::CopyOf(row)); });
    if (!read)
        return read.failure();
    return batch;
}

// `marks` holds pointers into `onServer`, which outlives the Write below. If a UUID appears twice
// among the marks, the later mark wins.
RegisterResult<SyncChanges> LocalRegister::ConfirmSent(const OutboxBatch& sent,
                                                       const ServerMarks& onServer) {
    if (RegisterStatus writable = Writable(); !writable)
        return writable.failure();
    QHash<QString, const ServerMark*> marks;
    for (const ServerMark& mark : onServer)
        marks.insert(mark.uuid, &mark);
    return m_db->Write([&]() -> RegisterResult<SyncChanges> {
        SyncChanges changes;
        Touched touched;
        // One row of the batch: gone from the outbox when the server holds
        // it as it is here, refused when the server holds another.
        const auto confirm = [&](const char* table, const char* kind, const QString& uuid,
                                 const QString& hash) -> RegisterResult<std::optional<HeldRow>> {
            // A row the server did not mark stays queued and is sent in a later batch.
            const auto mark = marks.constFind(uuid);
            if (mark == marks.constEnd())
                return std::optional<HeldRow>(); // not there: sent again next time
            RegisterResult<std::optional<HeldRow>> held = Held(*m_db, table, uuid);
            // A failed read, or a row the register no longer holds, is passed on without touching
            // the outbox.
            if (!held || !*held)
                return held;
            // Differing hashes keep both rows as they are. The notice text is stored in
            // outbox.refused, so Outbox skips the row from then on and Link counts it as refused.
            if ((*mark)->contentHash != hash) {
                const QString words = RowWords(*m_db, kind, uuid, (*held)->site);
                changes.refused.push_back(
                    {uuid, QStringLiteral("Serwer ma już %1 z inną treścią (ten sam identyfikator "
                                          "%2): nie nadpisano żadnej z nich i nie będzie "
                                          "wysyłana ponownie.")
                               .arg(words, uuid)});
                if (RegisterStatus marked = m_db->Run(
                        QStringLiteral("UPDATE outbox SET refused = ? WHERE row_uuid = ?"),
                        {changes.refused.back().message, uuid});
                    !marked)
                    return marked.failure();
                return std::optional<HeldRow>();
            }
            // Matching hashes take the row out of the outbox. The held row is returned so that
            // versions can record the server's number.
            if (RegisterStatus gone = Unqueue(*m_db, uuid); !gone)
                return gone.failure();
            ++changes.sent;
            return held;
        };
        for (const SiteCopy& site : sent.sites)
            if (auto done = confirm("sites", "site", site.uuid, site.contentHash); !done)
                return done.failure();
        for (const RevisionCopy& revision : sent.revisions)
            if (auto done =
                    confirm("site_revisions", "revision", revision.uuid, revision.contentHash);
                !done)
                return done.failure();
        // Versions are the only kind whose confirmation feeds Touched, because only their numbers
        // may have to move.
        for (const VersionCopy& version : sent.versions) {
            auto done = confirm("versions", "version", version.uuid, version.contentHash);
            if (!done)
                return done.failure();
            if (*done) {
                const qint64 site = (**done).site;
                // Here the mark must exist, since confirm returns a row only after finding it. The
                // server's number is recorded, and the site is marked unsettled so Settle can
                // align this register's number with it.
                touched.numbers[site].insert(version.uuid, marks.value(version.uuid)->number);
                touched.unsettled.insert(site);
                touched.sites.insert(site);
            }
        }
        for (const VisitCopy& visit : sent.visits)
            if (auto done = confirm("visits", "visit", visit.uuid, visit.contentHash); !done)
                return done.failure();
        if (RegisterStatus settled = touched.Settle(*m_db, changes); !settled)
            return settled.failure();
        return changes;
    });
}

// The kinds are taken in order: sites, revisions, versions, visits. A revision, version or visit
// whose site arrives in the same round therefore finds it through SiteIds. Any failure returns
// before the seen keys are written.
RegisterResult<SyncChanges> LocalRegister::Receive(const ServerRound& round) {
    if (RegisterStatus writable = Writable(); !writable)
        return writable.failure();
    return m_db->Write([&]() -> RegisterResult<SyncChanges> {
        SyncChanges changes;
        Touched touched;
        SiteIds siteIds(*m_db);
        // A copy the register holds already, as it is: the register's own
        // row back from the server, which it need not send again.
        const auto same = [&](const QString& uuid) -> RegisterStatus {
            // Only an unrefused outbox entry is removed and counted as sent. A refused entry stays
            // as it is.
            RegisterResult<QVariant> queued = m_db->Value(
                QStringLiteral("SELECT 1 FROM outbox WHERE row_uuid = ? AND refused IS NULL"),
                {uuid});
            if (!queued)
                return queued.failure();
            if (queued->isNull())
                return {};
            ++changes.sent;
            return Unqueue(*m_db, uuid);
        };
        RegisterResult<QHash<QString, HeldRow>> held = HeldOf(*m_db, "sites", round.sites);
        if (!held)
            return held.failure();
        for (const SiteCopy& site : round.sites) {
            // A damaged copy is skipped with a notice, and the round goes on.
            if (!Whole(site, changes))
                continue;
            const Arrival arrival = Compare(*m_db, *held, "site", site, changes);
            if (arrival == Arrival::Same) {
                if (RegisterStatus done = same(site.uuid); !done)
                    return done.failure();
            } else if (arrival == Arrival::New) {
                RegisterResult<qint64> added = HistoryRows::AddSiteCopy(*m_db, site);
                if (!added)
                    return added.failure();
                // A new site is recorded so that Settle rebuilds its index and reads its
                // conflicting flag.
                touched.sites.insert(*added);
                ++changes.received;
            }
        }
        // `held` is reloaded for each kind, since each kind lives in its own table.
        held = HeldOf(*m_db, "site_revisions", round.revisions);
        if (!held)
            return held.failure();
        for (const RevisionCopy& revision : round.revisions) {
            if (!Whole(revision, changes))
                continue;
            const Arrival arrival = Compare(*m_db, *held, "revision", revision, changes);
            if (arrival == Arrival::Same) {
                if (RegisterStatus done = same(revision.uuid); !done)
                    return done.failure();
                continue;
            }
            if (arrival == Arrival::Refused)
                continue;
            // The site is looked up only for new copies, so a copy already held or refused costs
            // no lookup.
            RegisterResult<qint64> site = siteIds.Of(revision.siteUuid);
            if (!site)
                return site.failure();
            if (*site == 0) {
                Homeless(revision.uuid, changes);
                continue;
            }
            if (RegisterStatus added = HistoryRows::AddRevisionCopy(*m_db, *site, revision); !added)
                return added.failure();
            touched.sites.insert(*site);
            ++changes.received;
        }
        HeldNumbers numbers(*m_db);
        held = HeldOf(*m_db, "versions", round.versions);
        if (!held)
            return held.failure();
        for (const VersionCopy& version : round.versions) {
            if (!Whole(version, changes))
                continue;
            const Arrival arrival = Compare(*m_db, *held, "version", version, changes);
            if (arrival == Arrival::Refused)
                continue;
            // Unlike the other kinds, a version looks up its site even when it is already held.
            // The Same branch needs the site id to mark it unsettled.
            RegisterResult<qint64> site = siteIds.Of(version.siteUuid);
            if (!site)
                return site.failure();
            if (*site == 0) {
                Homeless(version.uuid, changes);
                continue;
            }
            if (arrival == Arrival::Same) {
                if (RegisterStatus done = same(version.uuid); !done)
                    return done.failure();
                // A held version may sit under a number other than the server's, so its site is
                // left for Settle to check.
                touched.unsettled.insert(*site);
            } else {
                // Example: the server numbers the version 4, and the site already holds a 4.
                // Arriving then returns a placeholder, the version is stored under it, and the
                // site becomes unsettled.
                RegisterResult<int> number = numbers.Arriving(*site, version.number);
                if (!number)
                    return number.failure();
                if (*number != version.number)
                    touched.unsettled.insert(*site);
                if (RegisterStatus added =
                        HistoryRows::AddVersionCopy(*m_db, *site, version, *number);
                    !added)
                    return added.failure();
                ++changes.received;
            }
            // The server's number is recorded for held and new versions alike. Settle moves
            // numbers toward these values.
            touched.numbers[*site].insert(version.uuid, version.number);
            touched.sites.insert(*site);
        }
        // Visits change nothing the list or the search reads.
        held = HeldOf(*m_db, "visits", round.visits);
        if (!held)
            return held.failure();
        // No visit reaches Touched, so visits never cause an index rebuild or a settling of
        // numbers.
        for (const VisitCopy& visit : round.visits) {
            if (!Whole(visit, changes))
                continue;
            const Arrival arrival = Compare(*m_db, *held, "visit", visit, changes);
            if (arrival == Arrival::Same) {
                if (RegisterStatus done = same(visit.uuid); !done)
                    return done.failure();
                continue;
            }
            if (arrival == Arrival::Refused)
                continue;
            RegisterResult<qint64> site = siteIds.Of(visit.siteUuid);
            if (!site)
                return site.failure();
            if (*site == 0) {
                Homeless(visit.uuid, changes);
                continue;
            }
            if (RegisterStatus added = HistoryRows::AddVisitCopy(*m_db, *site, visit); !added)
                return added.failure();
            ++changes.received;
        }
        if (RegisterStatus settled = touched.Settle(*m_db, changes); !settled)
            return settled.failure();
        // The seen point and its token are written only after every copy and the settling have
        // succeeded, because any failure returns first.
        if (RegisterStatus seen = SetInfo(*m_db, SeenKey, QString::number(round.upTo)); !seen)
            return seen.failure();
        if (RegisterStatus token = SetInfo(*m_db, SeenTokenKey, round.upToToken); !token)
            return token.failure();
        return changes;
    });
}

// The outbox is emptied and every row is queued again, refused or not, so earlier refusals are
// forgotten. The server identity is stored, the seen point and last upload are reset to "0", and
// both tokens are cleared to empty text.
RegisterStatus LocalRegister::StartOver(const QString& serverIdentity) {
    if (RegisterStatus writable = Writable(); !writable)
        return writable;
    return m_db->Write([&]() -> RegisterStatus {
        // Queued again whole, in the order of the step that made the outbox:
        // a row waiting from before must not go ahead of its site.
        for (const char* sql :
             {"DELETE FROM outbox",
              "INSERT INTO outbox (kind, row_uuid) SELECT 'site', uuid FROM sites ORDER BY id",
              "INSERT INTO outbox (kind, row_uuid) SELECT 'revision', uuid FROM site_revisions "
              "ORDER BY id",
              "INSERT INTO outbox (kind, row_uuid) SELECT 'version', uuid FROM versions "
              "ORDER BY id",
              "INSERT INTO outbox (kind, row_uuid) SELECT 'visit', uuid FROM visits ORDER BY id"})
            if (RegisterStatus done = m_db->Run(QString::fromLatin1(sql)); !done)
                return done;
        // Runs after the outbox statements, inside the same Write, and only if all of them
        // succeeded.
        if (RegisterStatus identity = SetInfo(*m_db, IdentityKey, serverIdentity); !identity)
            return identity;
        for (const QString& key : {SeenKey, LastUploadKey})
            if (RegisterStatus reset = SetInfo(*m_db, key, QStringLiteral("0")); !reset)
                return reset;
        for (const QString& key : {SeenTokenKey, LastUploadTokenKey})
            if (RegisterStatus reset = SetInfo(*m_db, key, QString()); !reset)
                return reset;
        return {};
    });
}

// Both keys are written in one Write, and the token is written only when the upload number was
// stored.
RegisterStatus LocalRegister::NoteUpload(qint64 upload, const QString& token) {
    if (RegisterStatus writable = Writable(); !writable)
        return writable;
    return m_db->Write([&]() -> RegisterStatus {
        if (RegisterStatus noted = SetInfo(*m_db, LastUploadKey, QString::number(upload)); !noted)
            return noted;
        return SetInfo(*m_db, LastUploadTokenKey, token);
    });
}

// The time is stored as RegisterRows::TimeText, and Link reads it back as lastSync.
RegisterStatus LocalRegister::NoteSynced(const QDateTime& time) {
    if (RegisterStatus writable = Writable(); !writable)
        return writable;
    return m_db->Write([&]() { return SetInfo(*m_db, LastSyncKey, RegisterRows::TimeText(time)); });
}

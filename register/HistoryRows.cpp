// Inserting sites, revisions and versions with their UUIDs and hashes.

#include "HistoryRows.h"

#include "ConfigurationFile.h"
#include "ContentHash.h"
#include "RegisterDatabase.h"
#include "RegisterRows.h"
#include "SiteIndex.h"
#include "VersionCheck.h"
#include "VisitRows.h"

#include <QUuid>

namespace HistoryRows {

namespace {

using RegisterRows::TimeText;
using RegisterRows::UuidText;

// A row's UUID in the time-ordered form (version 7): the milliseconds since
// 1970 in its first 48 bits, random bits after them. Rows recorded one after
// another then sit side by side in every index of UUIDs, here and on the
// team's server, instead of each landing on a page of its own.
QUuid NewRowUuid() {
    // Starts from a random version-4 UUID, so the bits after the timestamp are already random;
    // only the first 48 bits and the version nibble are overwritten below, and the variant bits
    // stay as createUuid set them.
    QUuid uuid = QUuid::createUuid(); // random, version 4
    const quint64 ms = static_cast<quint64>(QDateTime::currentMSecsSinceEpoch());
    // The 48-bit millisecond count is split with its top 32 bits in data1 and its low 16 bits in
    // data2; for example, ms 0x0123456789AB gives data1 0x01234567 and data2 0x89AB.
    uuid.data1 = static_cast<uint>(ms >> 16);
    uuid.data2 = static_cast<ushort>(ms & 0xFFFF);
    // Keeps the low 12 random bits of data3 and sets its top four bits to 7, the version number of
    // the time-ordered form.
    uuid.data3 = static_cast<ushort>((uuid.data3 & 0x0FFF) | 0x7000);
    return uuid;
}

// The site's UUID, which the hashes of its revisions and versions include.
RegisterResult<QString> SiteUuid(RegisterDatabase& db, qint64 site) {
    // Rows carry the site's UUID rather than its local id, which each register assigns on insert,
    // so the same row hashes alike in every register.
    RegisterResult<QVariant> uuid =
        db.Value(QStringLiteral("SELECT uuid FROM sites WHERE id = ?"), {site});
    if (!uuid)
        return uuid.failure();
    return uuid->toString();
}

// Any empty text, null or not, becomes a typed null QVariant and is stored as NULL, matching
// OptionalText in the hash, where an empty text counts as absent.
QVariant TextOrNull(const QString& text) {
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

// A text column that is never NULL: Qt binds a null QString as NULL.
QVariant Text(const QString& text) {
    // An empty but non-null text passes through unchanged; only a null QString is replaced by "".
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

} // namespace

// Only the first Catalogue::ProgrammedImageBytes bytes of the image are hashed, so bytes beyond
// that range never affect whether a module read later matches a version.
QString ModuleImageHash(const TDeviceImage& image) {
    return Sha256Hex(image.Bytes, Catalogue::ProgrammedImageBytes);
}

RegisterResult<PreparedVersion> Prepare(const VersionInput& input, const QDateTime& time) {
    // An unknown event is refused before any packing or hashing is done; the failure messages are
    // the Polish texts shown to the installer.
    if (input.event == VersionEvent::Unknown)
        return RegisterFailure(RegisterFault::BadInput,
                               QStringLiteral("Nie zapisano wersji: nieznane zdarzenie."));
    PreparedVersion v;
    v.event = input.event;
    v.time = time;
    // An empty result from packing the configuration is treated as a compression failure, and no
    // version is prepared.
    const std::vector<std::uint8_t> zmk = SettingsFileBytes(input.configuration);
    if (zmk.empty())
        return RegisterFailure(RegisterFault::WriteFailed,
                               QStringLiteral("Nie zapisano wersji: błąd kompresji konfiguracji."));
    v.zmk =
        QByteArray(reinterpret_cast<const char*>(zmk.data()), static_cast<qsizetype>(zmk.size()));
    // zmkHash is taken over exactly the bytes stored in v.zmk, so the stored file and its hash
    // always agree.
    v.zmkHash = Sha256Hex(zmk.data(), zmk.size());
    // An image read from the module is hashed as it was read; otherwise the image that programming
    // would write is built from the settings and hashed. For ProgramFailed without a read image
    // the hash stays empty, which PreparedVersion reads as none.
    if (input.moduleImage) {
        v.moduleImageHash = ModuleImageHash(*input.moduleImage);
    } else if (input.event != VersionEvent::ProgramFailed) {
        // Zero-initialised, so any bytes SettingsToImage leaves untouched hash as zero and the
        // hash depends only on the settings.
        TDeviceImage packed{};
        SettingsToImage(input.configuration.settings, packed);
        v.moduleImageHash = ModuleImageHash(packed);
    }
    v.port = input.port;
    v.adapterSerial = input.adapterSerial;
    // The check is serialised to JSON here, before the transaction, so the write lock is held only
    // while the rows are inserted.
    if (input.check)
        v.check = CheckToJson(*input.check);
    return v;
}

namespace {

// Queued::No is used for rows copied from the team's server; they already exist there and are not
// put in the outbox.
enum class Queued { Yes, No };

// Puts a recorded row in the outbox, in the transaction that records it.
RegisterStatus Queue(RegisterDatabase& db, const char* kind, const QString& uuid) {
    // Runs inside the caller's write transaction, the same one that inserted the row; a failure
    // here is returned to the caller like a failed insert.
    return db.Run(QStringLiteral("INSERT INTO outbox (kind, row_uuid) VALUES (?, ?)"),
                  {QString::fromLatin1(kind), uuid});
}

RegisterResult<qint64> AddSite(RegisterDatabase& db, const SiteCopy& copy, Queued queued) {
    RegisterResult<qint64> site =
        db.Insert(QStringLiteral("INSERT INTO sites (uuid, created_at, created_by, content_hash) "
                                 "VALUES (?, ?, ?, ?)"),
                  {copy.uuid, copy.createdAt, Text(copy.createdBy), copy.contentHash});
    // A row is queued only once its insert has succeeded; a failed insert is returned as it came,
    // and a failed queue replaces the new id with its failure.
    if (site && queued == Queued::Yes)
        if (RegisterStatus queue = Queue(db, "site", copy.uuid); !queue)
            return queue.failure();
    return site;
}

RegisterStatus AddRevision(RegisterDatabase& db, qint64 site, const RevisionCopy& copy,
                           Queued queued) {
    // Revision numbers are local to this register: the next one follows the site's highest, and
    // COALESCE turns "no revisions yet" into 0, so the first revision is number 1.
    RegisterResult<QVariant> last = db.Value(
        QStringLiteral("SELECT COALESCE(MAX(number), 0) FROM site_revisions WHERE site_id = ?"),
        {site});
    if (!last)
        return last.failure();
    // There are 14 placeholders: the UUID, the site and the number, then the 11 columns of
    // RevisionCopyColumns in the same order as the values. The merged UUIDs are joined with
    // spaces, so an empty list becomes NULL, and archived is stored as 0 or 1.
    RegisterResult<qint64> inserted =
        db.Insert(QStringLiteral("INSERT INTO site_revisions (uuid, site_id, number, ") +
                      RevisionCopyColumns() +
                      QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {copy.uuid, site, last->toInt() + 1, TextOrNull(copy.parentUuid),
                   TextOrNull(copy.mergedUuids.join(u' ')), copy.recordedAt, Text(copy.installer),
                   Text(copy.name), Text(copy.address), Text(copy.sim), Text(copy.notes),
                   copy.archived ? 1 : 0, copy.contentHash, copy.serviceMonths});
    if (!inserted)
        return inserted.failure();
    // A revision copied from the server skips the queue but, unlike a version, still takes the
    // next local number.
    if (queued == Queued::Yes)
        return Queue(db, "revision", copy.uuid);
    return {};
}

RegisterStatus AddVersion(RegisterDatabase& db, qint64 site, const VersionCopy& copy, int number,
                          Queued queued) {
    // There are 13 placeholders: the UUID, the site and the number, then the 10 columns of
    // VersionCopyColumns. The number is taken from the caller rather than computed, because
    // versions copied from the server arrive with a number the caller settles.
    RegisterResult<qint64> inserted =
        db.Insert(QStringLiteral("INSERT INTO versions (uuid, site_id, number, ") +
                      VersionCopyColumns() +
                      QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {copy.uuid, site, number, copy.recordedAt, Text(copy.installer), copy.event,
                   TextOrNull(copy.port), TextOrNull(copy.adapterSerial), copy.zmk, copy.zmkHash,
                   TextOrNull(copy.moduleImageHash), TextOrNull(copy.check), copy.contentHash});
    if (!inserted)
        return inserted.failure();
    if (queued == Queued::Yes)
        return Queue(db, "version", copy.uuid);
    return {};
}

// A visit takes the site's next number, here and wherever it is copied:
// visits have no number of the server's, and are found by their dates.
RegisterResult<int> AddVisit(RegisterDatabase& db, qint64 site, const VisitCopy& copy,
                             Queued queued) {
    RegisterResult<QVariant> last = db.Value(
        QStringLiteral("SELECT COALESCE(MAX(number), 0) FROM visits WHERE site_id = ?"), {site});
    if (!last)
        return last.failure();
    // The first visit of a site gets number 1, because COALESCE turns an empty table into 0.
    const int number = last->toInt() + 1;
    // An absent reading is bound as a typed null Int, so the column is NULL rather than 0.
    const auto volts = [](const std::optional<int>& decivolts) {
        return decivolts ? QVariant(*decivolts) : QVariant(QMetaType(QMetaType::Int));
    };
    // There are 13 placeholders: the UUID, the site and the number, then the 10 columns of
    // VisitCopyColumns. The text fields go through Text, so they are never NULL.
    RegisterResult<qint64> inserted = db.Insert(
        QStringLiteral("INSERT INTO visits (uuid, site_id, number, ") + VisitCopyColumns() +
            QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {copy.uuid, site, number, copy.recordedAt, Text(copy.installer), Text(copy.date),
         Text(copy.kind), Text(copy.items), volts(copy.supplyDecivolts),
         volts(copy.batteryDecivolts), Text(copy.check), Text(copy.notes), copy.contentHash});
    if (!inserted)
        return inserted.failure();
    if (queued == Queued::Yes)
        if (RegisterStatus queue = Queue(db, "visit", copy.uuid); !queue)
            return queue.failure();
    // The number is returned so that callers can report the visit's number.
    return number;
}

} // namespace

RegisterResult<qint64> InsertSite(RegisterDatabase& db, const SiteDetails& details,
                                  const QString& installer, const QDateTime& time) {
    // contentHash starts empty and is filled by Hash() over the other fields just below; changing
    // any field after hashing would leave the stored hash not matching the row.
    SiteCopy copy{UuidText(NewRowUuid()), TimeText(time), installer, {}};
    copy.contentHash = copy.Hash();
    RegisterResult<qint64> site = AddSite(db, copy, Queued::Yes);
    if (!site)
        return site;
    // The first revision has no parent and is not archived. A failed revision returns its failure
    // in place of the new id, inside the caller's transaction that also holds the site insert.
    if (RegisterStatus revised =
            InsertRevision(db, *site, details, false, installer, time, QString());
        !revised)
        return revised.failure();
    return site;
}

RegisterStatus InsertRevision(RegisterDatabase& db, qint64 site, const SiteDetails& details,
                              bool archived, const QString& installer, const QDateTime& time,
                              const QString& parent, const QStringList& merged) {
    RegisterResult<QString> siteUuid = SiteUuid(db, site);
    if (!siteUuid)
        return siteUuid.failure();
    RevisionCopy copy;
    copy.uuid = UuidText(NewRowUuid());
    copy.siteUuid = *siteUuid;
    copy.parentUuid = parent;
    copy.mergedUuids = merged;
    // The merged UUIDs are sorted before hashing and storing, so the same set of heads always
    // gives the same hash and text; for example, {"b", "a"} is stored as "a b".
    copy.mergedUuids.sort();
    copy.recordedAt = TimeText(time);
    copy.installer = installer;
    copy.name = details.name;
    copy.address = details.address;
    copy.sim = details.sim;
    copy.notes = details.notes;
    copy.archived = archived;
    copy.serviceMonths = details.serviceMonths;
    // The hash is computed only after every field is set, including siteUuid and the sorted merged
    // list.
    copy.contentHash = copy.Hash();
    if (RegisterStatus added = AddRevision(db, site, copy, Queued::Yes); !added)
        return added;
    // The site's index is rebuilt in the same transaction, so its state and words reflect the new
    // revision as soon as it commits.
    return SiteIndex::Rebuild(db, site);
}

RegisterResult<VersionEntry> InsertVersion(RegisterDatabase& db, qint64 site,
                                           const PreparedVersion& version,
                                           const QString& installer) {
    RegisterResult<QString> siteUuid = SiteUuid(db, site);
    if (!siteUuid)
        return siteUuid.failure();
    // The write lock is held from BEGIN IMMEDIATE on, so no other program
    // can take the same number between this read and the insert.
    RegisterResult<QVariant> last = db.Value(
        QStringLiteral("SELECT COALESCE(MAX(number), 0) FROM versions WHERE site_id = ?"), {site});
    if (!last)
        return last.failure();

    VersionEntry entry;
    // entry.site is the local id narrowed to int, the form in which the register refers to sites.
    entry.site = static_cast<int>(site);
    // The next number follows the site's highest version; a site with none gets 1.
    entry.number = last->toInt() + 1;
    entry.uuid = NewRowUuid();
    entry.time = version.time;
    entry.installer = installer;
    entry.event = version.event;
    entry.port = version.port;
    entry.adapterSerial = version.adapterSerial;
    entry.zmkHash = version.zmkHash;
    entry.moduleImageHash = version.moduleImageHash;
    if (!version.check.isEmpty())
        entry.check = CheckFromJson(version.check);
    // With a team's server, the number is the server's once it has the version.
    RegisterResult<QVariant> server =
        db.Value(QStringLiteral("SELECT 1 FROM register_info WHERE key = 'server'"));
    if (!server)
        return server.failure();
    entry.waiting = !server->isNull();

    VersionCopy copy;
    copy.uuid = UuidText(entry.uuid);
    copy.siteUuid = *siteUuid;
    copy.recordedAt = TimeText(version.time);
    copy.installer = installer;
    // The event is stored and hashed as its EventCode text, not as the enum's numeric value.
    copy.event = QString::fromLatin1(EventCode(version.event));
    copy.port = version.port;
    copy.adapterSerial = version.adapterSerial;
    copy.zmk = version.zmk;
    copy.zmkHash = version.zmkHash;
    copy.moduleImageHash = version.moduleImageHash;
    // An empty check becomes an empty text, which TextOrNull stores as NULL and which the hash can
    // treat as absent.
    copy.check = QString::fromUtf8(version.check);
    copy.contentHash = copy.Hash();
    if (RegisterStatus added = AddVersion(db, site, copy, entry.number, Queued::Yes); !added)
        return added.failure();
    // The index is rebuilt after the insert, within the same transaction, as InsertRevision does.
    if (RegisterStatus indexed = SiteIndex::Rebuild(db, site); !indexed)
        return indexed.failure();
    return entry;
}

RegisterResult<VisitEntry> InsertVisit(RegisterDatabase& db, qint64 site, VisitCopy visit,
                                       const QString& installer, const QDateTime& time) {
    RegisterResult<QString> siteUuid = SiteUuid(db, site);
    if (!siteUuid)
        return siteUuid.failure();
    // Whatever identity fields the caller's visit held are overwritten here with a new UUID, the
    // site's UUID, the time and the installer before the visit is hashed.
    visit.uuid = UuidText(NewRowUuid());
    visit.siteUuid = *siteUuid;
    visit.recordedAt = TimeText(time);
    visit.installer = installer;
    visit.contentHash = visit.Hash();
    RegisterResult<int> number = AddVisit(db, site, visit, Queued::Yes);
    if (!number)
        return number.failure();
    std::optional<VisitEntry> entry;
    // The visit is read back by its UUID through VisitRows, so the returned entry has the same
    // form as one listed later.
    RegisterStatus read =
        db.Run(QStringLiteral("SELECT ") + VisitRows::EntryColumns() +
                   QStringLiteral(" FROM visits w WHERE w.uuid = ?"),
               {visit.uuid}, [&entry](const QSqlQuery& row) { entry = VisitRows::EntryOf(row); });
    if (!read)
        return read.failure();
    return std::move(*entry);
}

// Copies keep the UUID, time, installer and hash they arrived with; nothing is rehashed here.
RegisterResult<qint64> AddSiteCopy(RegisterDatabase& db, const SiteCopy& copy) {
    return AddSite(db, copy, Queued::No);
}

RegisterStatus AddRevisionCopy(RegisterDatabase& db, qint64 site, const RevisionCopy& copy) {
    return AddRevision(db, site, copy, Queued::No);
}

RegisterStatus AddVersionCopy(RegisterDatabase& db, qint64 site, const VersionCopy& copy,
                              int number) {
    return AddVersion(db, site, copy, number, Queued::No);
}

RegisterStatus AddVisitCopy(RegisterDatabase& db, qint64 site, const VisitCopy& copy) {
    // The local number given to the copied visit is dropped; only success or failure is passed
    // back.
    RegisterResult<int> added = AddVisit(db, site, copy, Queued::No);
    if (!added)
        return added.failure();
    return {};
}

// The alias goes before the first name, and joining with ", " plus the alias puts it before each
// later one; for example, "r." gives "r.parent_uuid, r.merged_uuids, …", and an empty alias gives
// bare names. The order must match the values bound in AddRevision.
QString RevisionCopyColumns(const QString& alias) {
    return alias + QStringList{QStringLiteral("parent_uuid"),   QStringLiteral("merged_uuids"),
                               QStringLiteral("recorded_at"),   QStringLiteral("installer"),
                               QStringLiteral("name"),          QStringLiteral("address"),
                               QStringLiteral("sim"),           QStringLiteral("notes"),
                               QStringLiteral("archived"),      QStringLiteral("content_hash"),
                               QStringLiteral("service_months")}
                       .join(QStringLiteral(", ") + alias);
}

// Same scheme as RevisionCopyColumns; the order must match the values bound in AddVersion.
QString VersionCopyColumns(const QString& alias) {
    return alias +
           QStringList{QStringLiteral("recorded_at"),  QStringLiteral("installer"),
                       QStringLiteral("event"),        QStringLiteral("port"),
                       QStringLiteral("adapter_serial"), QStringLiteral("zmk"),
                       QStringLiteral("zmk_hash"),     QStringLiteral("module_image_hash"),
                       QStringLiteral("check_result"), QStringLiteral("content_hash")}
               .join(QStringLiteral(", ") + alias);
}

// Same scheme; the order must match the values bound in AddVisit.
QString VisitCopyColumns(const QString& alias) {
    return alias + QStringList{QStringLiteral("recorded_at"),
                               QStringLiteral("installer"),
                               QStringLiteral("visit_date"),
                               QStringLiteral("kind"),
                               QStringLiteral("items"),
                               QStringLiteral("supply_decivolts"),
                               QStringLiteral("battery_decivolts"),
                               QStringLiteral("check_result"),
                               QStringLiteral("notes"),
                               QStringLiteral("content_hash")}
                       .join(QStringLiteral(", ") + alias);
}

} // namespace HistoryRows

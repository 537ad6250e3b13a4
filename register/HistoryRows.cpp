// Inserting sites, revisions and versions with their UUIDs and hashes.

#include "HistoryRows.h"

#include "ConfigurationFile.h"
#include "ContentHash.h"
#include "RegisterDatabase.h"
#include "RegisterRows.h"
#include "SiteIndex.h"
#include "VersionCheck.h"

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
    QUuid uuid = QUuid::createUuid(); // random, version 4
    const quint64 ms = static_cast<quint64>(QDateTime::currentMSecsSinceEpoch());
    uuid.data1 = static_cast<uint>(ms >> 16);
    uuid.data2 = static_cast<ushort>(ms & 0xFFFF);
    uuid.data3 = static_cast<ushort>((uuid.data3 & 0x0FFF) | 0x7000);
    return uuid;
}

// The site's UUID, which the hashes of its revisions and versions include.
RegisterResult<QString> SiteUuid(RegisterDatabase& db, qint64 site) {
    RegisterResult<QVariant> uuid =
        db.Value(QStringLiteral("SELECT uuid FROM sites WHERE id = ?"), {site});
    if (!uuid)
        return uuid.failure();
    return uuid->toString();
}

QVariant TextOrNull(const QString& text) {
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

// A text column that is never NULL: Qt binds a null QString as NULL.
QVariant Text(const QString& text) {
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

} // namespace

QString ModuleImageHash(const TDeviceImage& image) {
    return Sha256Hex(image.Bytes, Catalogue::ProgrammedImageBytes);
}

RegisterResult<PreparedVersion> Prepare(const VersionInput& input, const QDateTime& time) {
    if (input.event == VersionEvent::Unknown)
        return RegisterFailure(RegisterFault::BadInput,
                               QStringLiteral("Nie zapisano wersji: nieznane zdarzenie."));
    PreparedVersion v;
    v.event = input.event;
    v.time = time;
    const std::vector<std::uint8_t> zmk = SettingsFileBytes(input.configuration);
    if (zmk.empty())
        return RegisterFailure(RegisterFault::WriteFailed,
                               QStringLiteral("Nie zapisano wersji: błąd kompresji konfiguracji."));
    v.zmk =
        QByteArray(reinterpret_cast<const char*>(zmk.data()), static_cast<qsizetype>(zmk.size()));
    v.zmkHash = Sha256Hex(zmk.data(), zmk.size());
    if (input.moduleImage) {
        v.moduleImageHash = ModuleImageHash(*input.moduleImage);
    } else if (input.event != VersionEvent::ProgramFailed) {
        TDeviceImage packed{};
        SettingsToImage(input.configuration.settings, packed);
        v.moduleImageHash = ModuleImageHash(packed);
    }
    v.port = input.port;
    v.adapterSerial = input.adapterSerial;
    if (input.check)
        v.check = CheckToJson(*input.check);
    return v;
}

RegisterResult<qint64> InsertSite(RegisterDatabase& db, const SiteDetails& details,
                                  const QString& installer, const QDateTime& time) {
    const QString uuid = UuidText(NewRowUuid());
    const QString created = TimeText(time);
    const QString hash = ContentHash().Text(uuid).Text(created).Text(installer).Hex();
    RegisterResult<qint64> site =
        db.Insert(QStringLiteral("INSERT INTO sites (uuid, created_at, created_by, content_hash) "
                                 "VALUES (?, ?, ?, ?)"),
                  {uuid, created, Text(installer), hash});
    if (!site)
        return site;
    if (RegisterStatus revised = InsertRevision(db, *site, details, false, installer, time);
        !revised)
        return revised.failure();
    return site;
}

RegisterStatus InsertRevision(RegisterDatabase& db, qint64 site, const SiteDetails& details,
                              bool archived, const QString& installer, const QDateTime& time) {
    RegisterResult<QString> siteUuid = SiteUuid(db, site);
    if (!siteUuid)
        return siteUuid.failure();
    QString parent;
    int number = 1;
    RegisterStatus read =
        db.Run(QStringLiteral("SELECT uuid, number FROM site_revisions WHERE site_id = ? "
                              "ORDER BY number DESC LIMIT 1"),
               {site}, [&parent, &number](const QSqlQuery& row) {
                   parent = row.value(0).toString();
                   number = row.value(1).toInt() + 1;
               });
    if (!read)
        return read;

    const QString uuid = UuidText(NewRowUuid());
    const QString recorded = TimeText(time);
    const QString hash = ContentHash()
                             .Text(uuid)
                             .Text(*siteUuid)
                             .OptionalText(parent)
                             .Text(recorded)
                             .Text(installer)
                             .Text(details.name)
                             .Text(details.address)
                             .Text(details.sim)
                             .Text(details.notes)
                             .Number(archived ? 1 : 0)
                             .Hex();
    RegisterResult<qint64> inserted = db.Insert(
        QStringLiteral("INSERT INTO site_revisions (uuid, site_id, number, parent_uuid, "
                       "recorded_at, installer, name, address, sim, notes, archived, content_hash) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {uuid, site, number, TextOrNull(parent), recorded, Text(installer), Text(details.name),
         Text(details.address), Text(details.sim), Text(details.notes), archived ? 1 : 0, hash});
    if (!inserted)
        return inserted.failure();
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
    entry.site = static_cast<int>(site);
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

    const QString uuid = UuidText(entry.uuid);
    const QString recorded = TimeText(version.time);
    const QString event = QString::fromLatin1(EventCode(version.event));
    const QString hash = ContentHash()
                             .Text(uuid)
                             .Text(*siteUuid)
                             .Text(recorded)
                             .Text(installer)
                             .Text(event)
                             .OptionalText(version.port)
                             .OptionalText(version.adapterSerial)
                             .Text(version.zmkHash)
                             .OptionalText(version.moduleImageHash)
                             .OptionalText(QString::fromUtf8(version.check))
                             .Hex();
    RegisterResult<qint64> inserted =
        db.Insert(QStringLiteral(
                      "INSERT INTO versions (uuid, site_id, number, recorded_at, installer, "
                      "event, port, adapter_serial, zmk, zmk_hash, module_image_hash, "
                      "check_result, content_hash) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {uuid, site, entry.number, recorded, Text(installer), event,
                   TextOrNull(version.port), TextOrNull(version.adapterSerial), version.zmk,
                   version.zmkHash, TextOrNull(version.moduleImageHash),
                   version.check.isEmpty() ? QVariant(QMetaType(QMetaType::QString))
                                           : QVariant(QString::fromUtf8(version.check)),
                   hash});
    if (!inserted)
        return inserted.failure();
    if (RegisterStatus indexed = SiteIndex::Rebuild(db, site); !indexed)
        return indexed.failure();
    return entry;
}

} // namespace HistoryRows

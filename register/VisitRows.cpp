// Visits to their stored forms and back.

#include "VisitRows.h"

#include "RegisterRows.h"
#include "VersionCheck.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

#include <cmath>

namespace VisitRows {

namespace {

// Stored result codes; "ok" and "brak" as the command line takes them.
const char* ResultCode(ItemResult result) {
    // These are stored codes, not the words ResultWords shows. NotChecked is stored as "brak".
    switch (result) {
    case ItemResult::Working:
        return "ok";
    case ItemResult::Fault:
        return "usterka";
    case ItemResult::NotChecked:
        break;
    }
    return "brak";
}

// The inverse of ResultCode for all three codes. An empty or unknown code, such as one written by
// a newer Velotar, reads as not checked.
ItemResult ResultOf(const QString& code) {
    if (code == u"ok")
        return ItemResult::Working;
    if (code == u"usterka")
        return ItemResult::Fault;
    return ItemResult::NotChecked;
}

// Stored outcome codes. OutcomeOf maps each one back, and any other text reads as NotRead.
const char* OutcomeCode(ConfigurationCheck::Outcome outcome) {
    switch (outcome) {
    case ConfigurationCheck::Outcome::Matches:
        return "matches";
    case ConfigurationCheck::Outcome::Differs:
        return "differs";
    case ConfigurationCheck::Outcome::NotRead:
        break;
    }
    return "not_read";
}

ConfigurationCheck::Outcome OutcomeOf(const QString& code) {
    if (code == u"matches")
        return ConfigurationCheck::Outcome::Matches;
    if (code == u"differs")
        return ConfigurationCheck::Outcome::Differs;
    return ConfigurationCheck::Outcome::NotRead;
}

QString Compact(const QJsonDocument& document) {
    return QString::fromUtf8(document.toJson(QJsonDocument::Compact));
}

// Stores each item's key, label and expectation together with its result. A visit therefore reads
// back as it was on the day, even after the checklist changes.
QString ItemsText(const std::vector<ItemCheck>& items) {
    QJsonArray array;
    for (const ItemCheck& check : items)
        array.append(
            QJsonObject{{QStringLiteral("key"), QString::fromStdString(check.item.key)},
                        {QStringLiteral("label"), QString::fromStdString(check.item.label)},
                        {QStringLiteral("expected"), QString::fromStdString(check.item.expected)},
                        {QStringLiteral("result"), QLatin1String(ResultCode(check.result))},
                        {QStringLiteral("note"), check.note}});
    return Compact(QJsonDocument(array));
}

// Text that is not a JSON array gives no items. An element that is not an object gives an item
// with empty texts that reads as not checked.
std::vector<ItemCheck> ItemsOf(const QString& text) {
    std::vector<ItemCheck> items;
    for (const QJsonValue& value : QJsonDocument::fromJson(text.toUtf8()).array()) {
        const QJsonObject o = value.toObject();
        ItemCheck check;
        check.item.key = o[QStringLiteral("key")].toString().toStdString();
        check.item.label = o[QStringLiteral("label")].toString().toStdString();
        check.item.expected = o[QStringLiteral("expected")].toString().toStdString();
        check.result = ResultOf(o[QStringLiteral("result")].toString());
        check.note = o[QStringLiteral("note")].toString();
        items.push_back(std::move(check));
    }
    return items;
}

// The differences go under "fields" because CheckOf reads that array back through CheckFromJson.
// Each element must therefore be an object with key, path, a and b.
QString CheckText(const ConfigurationCheck& check) {
    return Compact(QJsonDocument(
        QJsonObject{{QStringLiteral("outcome"), QLatin1String(OutcomeCode(check.outcome))},
                    {QStringLiteral("version"), check.version},
                    {QStringLiteral("fields"), DifferencesToJson(check.differences)}}));
}

// Invalid or empty text reads as an empty object, which gives NotRead, version 0 and no
// differences.
ConfigurationCheck CheckOf(const QString& text) {
    const QJsonObject o = QJsonDocument::fromJson(text.toUtf8()).object();
    ConfigurationCheck check;
    check.outcome = OutcomeOf(o[QStringLiteral("outcome")].toString());
    check.version = o[QStringLiteral("version")].toInt();
    // The differences read as a failed check's fields do.
    const QJsonObject fields{{QStringLiteral("fields"), o[QStringLiteral("fields")]}};
    // The wrapped document is always an object, so CheckFromJson returns a value here. Each
    // difference is joined to its catalogue entry again by its key.
    if (std::optional<Catalogue::Verification> read =
            CheckFromJson(QJsonDocument(fields).toJson(QJsonDocument::Compact)))
        check.differences = std::move(read->fields);
    return check;
}

// Voltages are stored as whole tenths of a volt: 138 reads as 13.8. A NULL column reads as no
// measurement, not as 0.
std::optional<double> VoltsOf(const QVariant& stored) {
    if (stored.isNull())
        return std::nullopt;
    return stored.toInt() / 10.0;
}

} // namespace

// Rounding to the nearest tenth keeps a value such as 13.8, whose product with 10 may fall just
// below 138, from being stored as 137.
std::optional<int> Decivolts(const std::optional<double>& volts) {
    if (!volts)
        return std::nullopt;
    return static_cast<int>(std::lround(*volts * 10.0));
}

VisitCopy StoredForm(const VisitInput& visit) {
    VisitCopy copy;
    copy.date = visit.date.toString(Qt::ISODate);
    // The kind codes are plain ASCII ("montaz", not "montaż"), so Latin-1 decoding gives them
    // unchanged.
    copy.kind = QString::fromLatin1(KindCode(visit.kind));
    copy.items = ItemsText(visit.items);
    copy.supplyDecivolts = Decivolts(visit.supplyVolts);
    copy.batteryDecivolts = Decivolts(visit.batteryVolts);
    copy.check = CheckText(visit.check);
    // Qt binds a null QString as NULL; the column takes an empty text.
    copy.notes = visit.notes.isNull() ? QStringLiteral("") : visit.notes;
    return copy;
}

// Copies the stored texts as they are, without parsing them. The columns are read by position, 0
// to 11, so the query that produced `row` must select them in this order. A NULL voltage stays
// empty rather than becoming 0.
VisitCopy CopyOf(const QSqlQuery& row) {
    const auto decivolts = [&row](int column) {
        return row.isNull(column) ? std::nullopt : std::optional<int>(row.value(column).toInt());
    };
    VisitCopy w;
    w.uuid = row.value(0).toString();
    w.siteUuid = row.value(1).toString();
    w.recordedAt = row.value(2).toString();
    w.installer = row.value(3).toString();
    w.date = row.value(4).toString();
    w.kind = row.value(5).toString();
    w.items = row.value(6).toString();
    w.supplyDecivolts = decivolts(7);
    w.batteryDecivolts = decivolts(8);
    w.check = row.value(9).toString();
    w.notes = row.value(10).toString();
    w.contentHash = row.value(11).toString();
    return w;
}

// These thirteen columns are read by EntryOf at offsets 0 to 12 from its `first`, so the order
// here and there must stay the same. The last column is true only when the visit has an outbox row
// and the register has a server set.
QString EntryColumns() {
    return QStringLiteral("w.site_id, w.number, w.uuid, w.recorded_at, w.installer, w.visit_date, "
                          "w.kind, w.items, w.supply_decivolts, w.battery_decivolts, "
                          "w.check_result, w.notes, "
                          // waiting for the team's server (only when there is one)
                          "EXISTS (SELECT 1 FROM outbox o WHERE o.row_uuid = w.uuid) "
                          "AND EXISTS (SELECT 1 FROM register_info WHERE key = 'server')");
}

// `first` lets these columns follow others in a query's select list.
VisitEntry EntryOf(const QSqlQuery& row, int first) {
    VisitEntry w;
    w.site = row.value(first).toInt();
    w.number = row.value(first + 1).toInt();
    w.uuid = RegisterRows::UuidOf(row.value(first + 2));
    w.recorded = RegisterRows::TimeOf(row.value(first + 3));
    w.installer = row.value(first + 4).toString();
    // A date that is not in ISO form reads as an invalid QDate.
    w.visit.date = QDate::fromString(row.value(first + 5).toString(), Qt::ISODate);
    // A kind of a newer Velotar reads as a service visit: it starts no
    // new interval.
    w.visit.kind =
        KindFromCode(row.value(first + 6).toString().toStdString()).value_or(VisitKind::Service);
    w.visit.items = ItemsOf(row.value(first + 7).toString());
    w.visit.supplyVolts = VoltsOf(row.value(first + 8));
    w.visit.batteryVolts = VoltsOf(row.value(first + 9));
    w.visit.check = CheckOf(row.value(first + 10).toString());
    w.visit.notes = row.value(first + 11).toString();
    // SQLite gives the two EXISTS tests joined by AND as the integer 0 or 1.
    w.waiting = row.value(first + 12).toInt() != 0;
    return w;
}

} // namespace VisitRows

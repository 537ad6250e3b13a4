// Rows to records.

#include "RegisterRows.h"

#include "VersionCheck.h"

#include <QSqlQuery>

namespace RegisterRows {

// Converting to UTC before formatting gives the one 24-character form ending in Z, so stored texts
// sort by instant and TimeOf can take its quick path.
QString TimeText(const QDateTime& time) {
    return time.toUTC().toString(Qt::ISODateWithMs);
}

QDateTime TimeOf(const QVariant& stored) {
    // The register writes one form only, "2026-05-02T10:15:30.123Z"; reading
    // it digit by digit is many times quicker than the general ISO parser,
    // which a list of thousands of sites notices.
    const QString text = stored.toString();
    // Gives -1 at the first character that is not a digit; a -1 then makes the QDate or QTime
    // invalid, which sends the text to the general parser below.
    const auto number = [&text](int at, int digits) {
        int value = 0;
        for (int i = at; i < at + digits; ++i) {
            const int digit = text[i].digitValue();
            if (digit < 0)
                return -1;
            value = value * 10 + digit;
        }
        return value;
    };
    // For "2026-05-02T10:15:30.123Z" the year is read from 0–3, the month from 5–6, the day from
    // 8–9, the hours from 11–12, the minutes from 14–15, the seconds from 17–18 and the
    // milliseconds from 20–22; the other separators are not checked.
    if (text.size() == 24 && text[10] == u'T' && text[23] == u'Z') {
        const QDate date(number(0, 4), number(5, 2), number(8, 2));
        const QTime time(number(11, 2), number(14, 2), number(17, 2), number(20, 3));
        if (date.isValid() && time.isValid())
            return QDateTime(date, time, Qt::UTC);
    }
    // Any other form, or a date or time out of range, goes through Qt's parser; text it cannot
    // read gives an invalid QDateTime.
    return QDateTime::fromString(text, Qt::ISODateWithMs).toUTC();
}

QString UuidText(const QUuid& uuid) {
    return uuid.toString(QUuid::WithoutBraces);
}

// A null or unreadable value gives a null QUuid, which is how a first revision's empty parent_uuid
// becomes a null base.
QUuid UuidOf(const QVariant& stored) {
    return QUuid::fromString(stored.toString());
}

// The text is appended to the SQL, not bound, so it must come from the program; values go to the
// statement separately.
QString SiteSummarySql(const QString& whereAndOrder) {
    return QStringLiteral("SELECT s.site_id, s.uuid, s.name, s.address, s.sim, s.notes, "
                          "s.archived, s.last_change, s.latest_version, s.last_event, "
                          "s.conflicting, s.service_months "
                          "FROM site_state s ") +
           whereAndOrder;
}

// Indexes follow SiteSummarySql's column list: service_months is column 11, the last, though it
// fills the fifth field of details; a null last_event leaves lastEvent empty.
SiteSummary SiteSummaryOf(const QSqlQuery& row) {
    SiteSummary s;
    s.number = row.value(0).toInt();
    s.uuid = UuidOf(row.value(1));
    s.details = {row.value(2).toString(), row.value(3).toString(), row.value(4).toString(),
                 row.value(5).toString(), row.value(11).toInt()};
    s.archived = row.value(6).toInt() != 0;
    s.lastChange = TimeOf(row.value(7));
    s.latestVersion = row.value(8).toInt();
    if (!row.value(9).isNull())
        s.lastEvent = EventFromCode(row.value(9).toString().toStdString());
    s.conflicting = row.value(10).toInt() != 0;
    return s;
}

// The final expression is column 11: true only while the version's UUID is still in the outbox and
// register_info has a 'server' key.
QString VersionColumns() {
    return QStringLiteral("v.site_id, v.number, v.uuid, v.recorded_at, v.installer, v.event, "
                          "v.port, v.adapter_serial, v.zmk_hash, v.module_image_hash, "
                          "v.check_result, "
                          // waiting for the team's server (only when there is one)
                          "EXISTS (SELECT 1 FROM outbox o WHERE o.row_uuid = v.uuid) "
                          "AND EXISTS (SELECT 1 FROM register_info WHERE key = 'server')");
}

// With first = 12, site_id is read from column 12 and waiting from column 23.
VersionEntry VersionEntryOf(const QSqlQuery& row, int first) {
    VersionEntry v;
    v.site = row.value(first).toInt();
    v.number = row.value(first + 1).toInt();
    v.uuid = UuidOf(row.value(first + 2));
    v.time = TimeOf(row.value(first + 3));
    v.installer = row.value(first + 4).toString();
    v.event = EventFromCode(row.value(first + 5).toString().toStdString());
    v.port = row.value(first + 6).toString();
    v.adapterSerial = row.value(first + 7).toString();
    v.zmkHash = row.value(first + 8).toString();
    v.moduleImageHash = row.value(first + 9).toString();
    if (!row.value(first + 10).isNull())
        v.check = CheckFromJson(row.value(first + 10).toByteArray());
    v.waiting = row.value(first + 11).toInt() != 0;
    return v;
}

QString RevisionColumns() {
    return QStringLiteral("r.number, r.uuid, r.parent_uuid, r.recorded_at, r.installer, r.name, "
                          "r.address, r.sim, r.notes, r.archived, r.service_months");
}

// archived is read from first+9, while service_months at first+10 fills the details' fifth field;
// a null parent_uuid gives a null base.
SiteRevision SiteRevisionOf(const QSqlQuery& row, int first) {
    SiteRevision r;
    r.number = row.value(first).toInt();
    r.uuid = UuidOf(row.value(first + 1));
    r.base = UuidOf(row.value(first + 2));
    r.time = TimeOf(row.value(first + 3));
    r.installer = row.value(first + 4).toString();
    r.details = {row.value(first + 5).toString(), row.value(first + 6).toString(),
                 row.value(first + 7).toString(), row.value(first + 8).toString(),
                 row.value(first + 10).toInt()};
    r.archived = row.value(first + 9).toInt() != 0;
    return r;
}

} // namespace RegisterRows

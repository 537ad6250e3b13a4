// Visits, checklists and the service calendar as JSON for scripts.

#include "VisitJson.h"

#include "RegisterRows.h"
#include "VersionCheck.h"

namespace {

// An invalid date, such as a default-constructed QDate, is printed as JSON null rather than as an
// empty string, so a script can test whether the date is there.
QJsonValue DateOrNull(const QDate& date) {
    return date.isValid() ? QJsonValue(date.toString(Qt::ISODate)) : QJsonValue(QJsonValue::Null);
}

// A missing reading is printed as null, not 0, so a measured 0.0 V stays distinct from a reading
// that was never taken.
QJsonValue VoltsOrNull(const std::optional<double>& volts) {
    return volts ? QJsonValue(*volts) : QJsonValue(QJsonValue::Null);
}

// NotRead falls out of the switch to the return after it. That return also covers any value
// outside the listed enumerators, so every outcome gets a code.
QString OutcomeCode(ConfigurationCheck::Outcome outcome) {
    switch (outcome) {
    case ConfigurationCheck::Outcome::Matches:
        return QStringLiteral("matches");
    case ConfigurationCheck::Outcome::Differs:
        return QStringLiteral("differs");
    case ConfigurationCheck::Outcome::NotRead:
        break;
    }
    return QStringLiteral("not_read");
}

// An empty text gives an empty array, because splitting "" would give [""]. A trailing newline
// does keep an empty last line: "a\nb\n" gives ["a", "b", ""].
QJsonArray Lines(const std::string& text) {
    QJsonArray lines;
    if (!text.empty())
        for (const QString& line : QString::fromStdString(text).split(u'\n'))
            lines.append(line);
    return lines;
}

} // namespace

// NotChecked, and any value the switch does not list, gets "brak" from the return after the
// switch.
QString ResultCode(ItemResult result) {
    switch (result) {
    case ItemResult::Working:
        return QStringLiteral("ok");
    case ItemResult::Fault:
        return QStringLiteral("usterka");
    case ItemResult::NotChecked:
        break;
    }
    return QStringLiteral("brak");
}

// Holds only what the checklist defines. VisitJson builds on this object and adds the result and
// the note of each checked item.
QJsonObject ChecklistItemJson(const Service::ChecklistItem& item) {
    return {{QStringLiteral("key"), QString::fromStdString(item.key)},
            {QStringLiteral("label"), QString::fromStdString(item.label)},
            {QStringLiteral("expected"), Lines(item.expected)}};
}

QJsonObject VisitJson(const VisitEntry& entry) {
    const VisitInput& visit = entry.visit;
    QJsonArray items;
    // Items are printed in the order the visit stores them.
    for (const ItemCheck& check : visit.items) {
        QJsonObject item = ChecklistItemJson(check.item);
        item.insert(QStringLiteral("result"), ResultCode(check.result));
        item.insert(QStringLiteral("result_words"), ResultWords(check.result));
        item.insert(QStringLiteral("note"), check.note);
        items.append(item);
    }
    // version is null when the configuration was not read, since there is then no version to
    // report. For "matches" and "differs" it carries the version that was read.
    const QJsonObject check{
        {QStringLiteral("outcome"), OutcomeCode(visit.check.outcome)},
        {QStringLiteral("version"), visit.check.outcome == ConfigurationCheck::Outcome::NotRead
                                        ? QJsonValue(QJsonValue::Null)
                                        : QJsonValue(visit.check.version)},
        {QStringLiteral("words"), CheckWords(visit.check)},
        {QStringLiteral("differences"), DifferencesToJson(visit.check.differences)},
    };
    // "faults" and the top-level "result_words" are computed over the whole visit by HasFaults and
    // OverallWords when printing; the visit does not store them.
    return {
        {QStringLiteral("number"), entry.number},
        {QStringLiteral("uuid"), RegisterRows::UuidText(entry.uuid)},
        {QStringLiteral("recorded"), RegisterRows::TimeText(entry.recorded)},
        {QStringLiteral("installer"), entry.installer},
        {QStringLiteral("date"), DateOrNull(visit.date)},
        {QStringLiteral("kind"), QString::fromLatin1(KindCode(visit.kind))},
        {QStringLiteral("kind_words"), KindWords(visit.kind)},
        {QStringLiteral("items"), items},
        {QStringLiteral("supply_volts"), VoltsOrNull(visit.supplyVolts)},
        {QStringLiteral("battery_volts"), VoltsOrNull(visit.batteryVolts)},
        {QStringLiteral("check"), check},
        {QStringLiteral("notes"), visit.notes},
        {QStringLiteral("faults"), HasFaults(visit)},
        {QStringLiteral("result_words"), OverallWords(visit)},
        {QStringLiteral("waiting"), entry.waiting},
    };
}

// `within` is passed unchanged to DueWithin. "due" excludes any site that Overdue() reports, so at
// most one of "due" and "overdue" is true for a site.
QJsonObject ServiceDueJson(const ServiceDue& due, int within) {
    // days_left is printed only when a next date exists; otherwise it is null, whatever number
    // daysLeft holds.
    const bool dated = due.next.isValid();
    return {
        {QStringLiteral("site"), due.site},
        {QStringLiteral("name"), due.name},
        {QStringLiteral("address"), due.address},
        {QStringLiteral("service_months"), due.months},
        {QStringLiteral("last_visit"), DateOrNull(due.lastVisit)},
        {QStringLiteral("next"), DateOrNull(due.next)},
        {QStringLiteral("days_left"),
         dated ? QJsonValue(due.daysLeft) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("overdue"), due.Overdue()},
        {QStringLiteral("due"), due.DueWithin(within) && !due.Overdue()},
    };
}

// The register's records as JSON for scripts.

#include "RegisterJson.h"

#include "RegisterRows.h"
#include "VersionCheck.h"

#include <QJsonDocument>

namespace {

// Empty text prints as JSON null rather than "", which scripts can test directly; here only
// module_image_sha256 goes through it.
QJsonValue TextOrNull(const QString& text) {
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

// The details as both a site and a revision carry them.
void AddDetails(QJsonObject& object, const SiteDetails& details, bool archived) {
    // Unlike module_image_sha256, empty details print as empty strings, not null, so these fields
    // are always strings.
    object.insert(QStringLiteral("name"), details.name);
    object.insert(QStringLiteral("address"), details.address);
    object.insert(QStringLiteral("sim"), details.sim);
    object.insert(QStringLiteral("notes"), details.notes);
    object.insert(QStringLiteral("service_months"), details.serviceMonths);
    object.insert(QStringLiteral("archived"), archived);
}

QJsonObject RevisionJson(const SiteRevision& revision) {
    QJsonObject object{{QStringLiteral("number"), revision.number},
                       {QStringLiteral("uuid"), RegisterRows::UuidText(revision.uuid)},
                       {QStringLiteral("time"), RegisterRows::TimeText(revision.time)},
                       {QStringLiteral("installer"), revision.installer}};
    // A revision carries its own archived flag, so each state in a site's history shows whether
    // the site was archived at that point.
    AddDetails(object, revision.details, revision.archived);
    return object;
}

} // namespace

QJsonObject SiteJson(const SiteSummary& site) {
    QJsonObject object{{QStringLiteral("number"), site.number},
                       {QStringLiteral("uuid"), RegisterRows::UuidText(site.uuid)}};
    AddDetails(object, site.details, site.archived);
    object.insert(QStringLiteral("last_change"), RegisterRows::TimeText(site.lastChange));
    object.insert(QStringLiteral("latest_version"), site.latestVersion);
    // Null while the site has no recorded event; otherwise the event's code as Latin-1 text, the
    // readable words being left to VersionJson's event_words.
    object.insert(QStringLiteral("last_event"),
                  site.lastEvent ? QJsonValue(QString::fromLatin1(EventCode(*site.lastEvent)))
                                 : QJsonValue(QJsonValue::Null));
    return object;
}

QJsonObject SiteRecordJson(const SiteRecord& record) {
    // Extends SiteJson instead of nesting it, so a record has every field site list prints plus
    // created, created_by and revisions.
    QJsonObject object = SiteJson(record.summary);
    object.insert(QStringLiteral("created"), RegisterRows::TimeText(record.created));
    object.insert(QStringLiteral("created_by"), record.createdBy);
    QJsonArray revisions;
    // Revisions keep the order the record holds them in.
    for (const SiteRevision& revision : record.revisions)
        revisions.append(RevisionJson(revision));
    object.insert(QStringLiteral("revisions"), revisions);
    return object;
}

QJsonObject VersionJson(const VersionEntry& version) {
    // The check is embedded by parsing CheckToJson's bytes back into an object; bytes that are not
    // a JSON object would give an empty object here.
    return {
        {QStringLiteral("number"), version.number},
        {QStringLiteral("uuid"), RegisterRows::UuidText(version.uuid)},
        {QStringLiteral("time"), RegisterRows::TimeText(version.time)},
        {QStringLiteral("installer"), version.installer},
        {QStringLiteral("event"), QString::fromLatin1(EventCode(version.event))},
        {QStringLiteral("event_words"), EventWords(version.event)},
        {QStringLiteral("port"), version.port},
        {QStringLiteral("adapter_serial"), version.adapterSerial},
        {QStringLiteral("zmk_sha256"), version.zmkHash},
        {QStringLiteral("module_image_sha256"), TextOrNull(version.moduleImageHash)},
        {QStringLiteral("check"),
         version.check ? QJsonValue(QJsonDocument::fromJson(CheckToJson(*version.check)).object())
                       : QJsonValue(QJsonValue::Null)},
    };
}

QJsonObject HistoryEntryJson(const HistoryEntry& entry) {
    // A history entry is the version document with one more key, changes.
    QJsonObject object = VersionJson(entry.version);
    object.insert(QStringLiteral("changes"), DifferencesToJson(entry.changes));
    return object;
}

QString JsonText(const QJsonObject& document) {
    // toJson's indented output ends with a newline; trimmed() is what drops it.
    return QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Indented)).trimmed();
}

QString JsonText(const QJsonArray& document) {
    // Same as the object form, for the arrays site list prints.
    return QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Indented)).trimmed();
}

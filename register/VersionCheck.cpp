// The failed check of a version to JSON and back.

#include "VersionCheck.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Searches the catalogue's entries in order for the first one whose key equals `key`. It returns a
// pointer into the catalogue, or nullptr when no entry has that key.
const Catalogue::Entry* EntryOfKey(const std::string& key) {
    for (const Catalogue::Entry& entry : Catalogue::Entries())
        if (entry.key == key)
            return &entry;
    return nullptr;
}

QString Utf8(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

// Writes every field difference as four strings and every byte difference as numbers plus its
// words. The result is one compact JSON object with "fields" and "bytes" arrays, which
// CheckFromJson reads back.
QByteArray CheckToJson(const Catalogue::Verification& check) {
    QJsonArray fields;
    for (const Catalogue::Difference& d : check.fields)
        fields.append(QJsonObject{{QStringLiteral("key"), Utf8(d.key)},
                                  {QStringLiteral("path"), Utf8(d.path)},
                                  {QStringLiteral("a"), Utf8(d.a)},
                                  {QStringLiteral("b"), Utf8(d.b)}});
    QJsonArray bytes;
    for (const Catalogue::ImageByteDifference& d : check.bytes)
        bytes.append(QJsonObject{{QStringLiteral("offset"), static_cast<qint64>(d.offset)},
                                 {QStringLiteral("sent"), d.sent},
                                 {QStringLiteral("read"), d.read},
                                 {QStringLiteral("what"), Utf8(d.what)}});
    return QJsonDocument(
               QJsonObject{{QStringLiteral("fields"), fields}, {QStringLiteral("bytes"), bytes}})
        .toJson(QJsonDocument::Compact);
}

std::optional<Catalogue::Verification> CheckFromJson(const QByteArray& json) {
    // Text that is not valid JSON gives a null document. That document is no object, so the
    // function returns nothing.
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isObject())
        return std::nullopt;
    Catalogue::Verification check;
    // A missing "fields" or "bytes" member reads as an empty array, so "{}" yields a check with no
    // differences. An element that is not an object reads as an empty object, which gives a
    // difference with empty strings.
    for (const QJsonValue& value : document[QStringLiteral("fields")].toArray()) {
        const QJsonObject o = value.toObject();
        Catalogue::Difference d;
        d.key = o[QStringLiteral("key")].toString().toStdString();
        d.path = o[QStringLiteral("path")].toString().toStdString();
        d.a = o[QStringLiteral("a")].toString().toStdString();
        d.b = o[QStringLiteral("b")].toString().toStdString();
        // Joins the difference to its catalogue entry again. The entry stays null for a key the
        // catalogue no longer has, but the stored words are kept.
        d.entry = EntryOfKey(d.key);
        check.fields.push_back(std::move(d));
    }
    for (const QJsonValue& value : document[QStringLiteral("bytes")].toArray()) {
        const QJsonObject o = value.toObject();
        Catalogue::ImageByteDifference d;
        // A missing or non-numeric offset reads as 0, and so does a missing sent or read value
        // below.
        d.offset = static_cast<std::size_t>(o[QStringLiteral("offset")].toInteger());
        d.sent = static_cast<Byte>(o[QStringLiteral("sent")].toInt());
        d.read = static_cast<Byte>(o[QStringLiteral("read")].toInt());
        d.what = o[QStringLiteral("what")].toString().toStdString();
        check.bytes.push_back(d);
    }
    return check;
}

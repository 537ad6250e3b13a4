// The SQLite file header: the magic text, the page size and the page count.

#include "RegisterFileCheck.h"

#include "Wording.h"

#include <QFile>

namespace {

constexpr qint64 HeaderSize = 100;
constexpr char Magic[] = "SQLite format 3"; // and its terminating zero: 16 bytes

quint32 BigEndian(const QByteArray& bytes, int offset, int size) {
    quint32 value = 0;
    for (int i = 0; i < size; ++i)
        value = (value << 8) | static_cast<quint8>(bytes[offset + i]);
    return value;
}

} // namespace

QString FileDamage(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("nie można go odczytać (%1)").arg(file.errorString());
    const qint64 size = file.size();
    if (size == 0)
        return QStringLiteral("plik jest pusty");
    const QByteArray header = file.read(HeaderSize);
    if (!header.startsWith(QByteArray(Magic, sizeof Magic)))
        return QStringLiteral("to nie jest plik bazy danych");
    if (header.size() < HeaderSize)
        return QStringLiteral("plik jest urwany (ma %1)")
            .arg(QString::fromStdString(
                Wording::CountOf(std::size_t(size), "bajt", "bajty", "bajtów")));

    // The page count in the header holds only while the change counter
    // (offset 24) equals the number it is valid for (offset 92).
    const quint32 pageSizeField = BigEndian(header, 16, 2);
    const qint64 pageSize = pageSizeField == 1 ? 65536 : pageSizeField;
    const qint64 pages = BigEndian(header, 28, 4);
    const bool countValid = pages > 0 && BigEndian(header, 24, 4) == BigEndian(header, 92, 4);
    if (countValid && size < pages * pageSize)
        return QStringLiteral("plik jest urwany (ma %1 z %2 bajtów)")
            .arg(QString::number(size), QString::number(pages * pageSize));
    return {};
}

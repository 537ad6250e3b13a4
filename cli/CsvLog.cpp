// Appending to the CSV log.

#include "CsvLog.h"

#include "AtomicFile.h"
#include "VelotarError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Quotes only fields containing a comma, quote, CR or LF, doubling inner quotes: He said "hi", ok
// becomes "He said ""hi"", ok".
QString CsvField(QString field) {
    if (!field.contains(u',') && !field.contains(u'"') && !field.contains(u'\n') &&
        !field.contains(u'\r'))
        return field;
    field.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + field + u'"';
}

// Each line is UTF-8 and ends in a bare LF.
QByteArray CsvLine(const QStringList& fields) {
    QStringList quoted;
    for (const QString& field : fields)
        quoted << CsvField(field);
    return quoted.join(u',').toUtf8() + '\n';
}

} // namespace

// The whole log is read, extended in memory and written back in full. A log that exists but cannot
// be read stops here, before anything is written. A missing or empty log is given the header row
// first, so a header appears only at the top.
QString AppendCsvLine(const QString& path, const QStringList& header, const QStringList& fields) {
    QByteArray content;
    QFile existing(path);
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly))
            return QStringLiteral("Nie można odczytać dziennika \"%1\": %2")
                .arg(path, existing.errorString());
        content = existing.readAll();
        existing.close();
        // A line added by hand without its end must not swallow ours.
        if (!content.isEmpty() && !content.endsWith('\n'))
            content += '\n';
    }
    // A spreadsheet names its columns from the first row.
    if (content.isEmpty())
        content = CsvLine(header);
    content += CsvLine(fields);
    try {
        WriteFileAtomically(QFile::encodeName(path).toStdString(),
                            std::vector<std::uint8_t>(content.begin(), content.end()));
    } catch (const VelotarError& e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

// Makes the same folder checks as CheckOutputPath, without the check on the file's kind.
QString CheckLogPath(const QString& path) {
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        return QStringLiteral("Nie można prowadzić dziennika \"%1\": folder %2 nie istnieje.")
            .arg(path, info.absolutePath());
    if (info.isDir())
        return QStringLiteral("Nie można prowadzić dziennika \"%1\": to jest folder.").arg(path);
    return QString();
}

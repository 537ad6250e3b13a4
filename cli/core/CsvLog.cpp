// Appending to the CSV log.

#include "CsvLog.h"

#include "RegisterSentences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using RegisterSentences::Quoted;

namespace {

QString CsvField(QString field) {
    if (!field.contains(u',') && !field.contains(u'"') && !field.contains(u'\n') &&
        !field.contains(u'\r'))
        return field;
    field.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + field + u'"';
}

QByteArray CsvLine(const QStringList& fields) {
    QStringList quoted;
    for (const QString& field : fields)
        quoted << CsvField(field);
    return quoted.join(u',').toUtf8() + '\n';
}

} // namespace

QString AppendCsvLine(const QString& path, const QStringList& header, const QStringList& fields) {
    const auto failed = [&path](int error) {
        return QStringLiteral("Nie można zapisać dziennika %1: %2")
            .arg(Quoted(path), QString::fromLocal8Bit(std::strerror(error)));
    };
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return failed(errno);
    // A log on a device (/dev/null, a printer's) has no end to look at.
    struct stat st {};
    const bool file = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    const off_t size = file ? st.st_size : 0;
    QByteArray bytes;
    char last = '\n';
    if (size == 0) {
        // A spreadsheet names its columns from the first row.
        bytes = CsvLine(header);
    } else if (::pread(fd, &last, 1, size - 1) != 1 || last != '\n') {
        // A line added by hand without its end must not swallow ours.
        bytes = "\n";
    }
    bytes += CsvLine(fields);
    // One write at the end, made durable; should any of it fail, the log is
    // cut back to what it held, so no half line is left.
    int error = 0;
    errno = 0;
    if (::write(fd, bytes.constData(), std::size_t(bytes.size())) != bytes.size())
        error = errno != 0 ? errno : ENOSPC; // a short write: the disk is full
    else if (file && ::fsync(fd) != 0)
        error = errno;
    if (error != 0 && file) {
        // Should even this fail, there is nothing more to do; the error is said.
        [[maybe_unused]] const int cut = ::ftruncate(fd, size);
    }
    ::close(fd);
    return error != 0 ? failed(error) : QString();
}

QString CheckLogPath(const QString& path) {
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        return QStringLiteral("Nie można prowadzić dziennika %1: folder %2 nie istnieje.")
            .arg(Quoted(path), info.absolutePath());
    if (info.isDir())
        return QStringLiteral("Nie można prowadzić dziennika %1: to jest folder.")
            .arg(Quoted(path));
    return QString();
}

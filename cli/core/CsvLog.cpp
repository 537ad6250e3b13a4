// Appending to the CSV log.

#include "CsvLog.h"

#include "LocalPath.h"
#include "RegisterSentences.h"

#include <QDir>
#include <QFileInfo>

#ifdef _WIN32
#include "WindowsPath.h"

#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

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

// The log opened for appending, on each system's own API (the path goes
// there as UTF-8, so a "Łódź" in a folder's name survives on Windows too).
// Every failure is the system's reason.
class LogFile final {
public:
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;
#ifdef _WIN32
    LogFile() = default;
    ~LogFile() {
        if (m_handle != INVALID_HANDLE_VALUE)
            CloseHandle(m_handle);
    }
    // Opens, creating the log when it is missing; empty, or the reason.
    QString Open(const QString& path) {
        // Shared for reading and writing: a spreadsheet showing the log
        // must not stop the batch, nor the batch the spreadsheet.
        m_handle = CreateFileW(WidePath(LocalPath(path)).c_str(), GENERIC_READ | GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (m_handle == INVALID_HANDLE_VALUE)
            return Reason();
        m_file = GetFileType(m_handle) == FILE_TYPE_DISK;
        LARGE_INTEGER size{};
        if (m_file && GetFileSizeEx(m_handle, &size))
            m_size = size.QuadPart;
        return {};
    }
    bool LastByteIs(char wanted) {
        LARGE_INTEGER at{};
        at.QuadPart = m_size - 1;
        char last = 0;
        DWORD read = 0;
        return SetFilePointerEx(m_handle, at, nullptr, FILE_BEGIN) &&
               ReadFile(m_handle, &last, 1, &read, nullptr) && read == 1 && last == wanted;
    }
    // Writes at the end and makes it durable; empty, or the reason.
    QString Append(const QByteArray& bytes) {
        LARGE_INTEGER end{};
        DWORD written = 0;
        if (m_file && !SetFilePointerEx(m_handle, end, nullptr, FILE_END))
            return Reason();
        if (!WriteFile(m_handle, bytes.constData(), DWORD(bytes.size()), &written, nullptr))
            return Reason();
        if (written != DWORD(bytes.size()))
            return QString::fromStdString(ReasonOf(ERROR_DISK_FULL));
        if (m_file && !FlushFileBuffers(m_handle))
            return Reason();
        return {};
    }
    void CutBack() {
        LARGE_INTEGER at{};
        at.QuadPart = m_size;
        if (SetFilePointerEx(m_handle, at, nullptr, FILE_BEGIN))
            SetEndOfFile(m_handle);
    }

private:
    static QString Reason() {
        return QString::fromStdString(ReasonOf(GetLastError()));
    }
    HANDLE m_handle = INVALID_HANDLE_VALUE;
#else
    LogFile() = default;
    ~LogFile() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    QString Open(const QString& path) {
        m_fd = ::open(LocalPath(path).c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
        if (m_fd < 0)
            return Reason(errno);
        struct stat st {};
        m_file = ::fstat(m_fd, &st) == 0 && S_ISREG(st.st_mode);
        m_size = m_file ? st.st_size : 0;
        return {};
    }
    bool LastByteIs(char wanted) {
        char last = 0;
        return ::pread(m_fd, &last, 1, m_size - 1) == 1 && last == wanted;
    }
    QString Append(const QByteArray& bytes) {
        errno = 0;
        if (::write(m_fd, bytes.constData(), std::size_t(bytes.size())) != bytes.size())
            return Reason(errno != 0 ? errno : ENOSPC); // a short write: the disk is full
        if (m_file && ::fsync(m_fd) != 0)
            return Reason(errno);
        return {};
    }
    void CutBack() {
        // Should even this fail, there is nothing more to do; the error is said.
        [[maybe_unused]] const int cut = ::ftruncate(m_fd, m_size);
    }

private:
    static QString Reason(int error) {
        return QString::fromLocal8Bit(std::strerror(error));
    }
    int m_fd = -1;
#endif
public:
    // A regular file; a log on a device (/dev/null, a printer's) has no end
    // to look at and nothing to cut back.
    bool IsFile() const {
        return m_file;
    }
    qint64 Size() const {
        return m_size;
    }

private:
    bool m_file = false;
    qint64 m_size = 0;
};

} // namespace

QString AppendCsvLine(const QString& path, const QStringList& header, const QStringList& fields) {
    const auto failed = [&path](const QString& reason) {
        return QStringLiteral("Nie można zapisać dziennika %1: %2").arg(Quoted(path), reason);
    };
    LogFile log;
    if (const QString reason = log.Open(path); !reason.isEmpty())
        return failed(reason);
    QByteArray bytes;
    if (log.Size() == 0) {
        // A spreadsheet names its columns from the first row.
        bytes = CsvLine(header);
    } else if (!log.LastByteIs('\n')) {
        // A line added by hand without its end must not swallow ours.
        bytes = "\n";
    }
    bytes += CsvLine(fields);
    // One write at the end, made durable; should any of it fail, the log is
    // cut back to what it held, so no half line is left.
    const QString reason = log.Append(bytes);
    if (reason.isEmpty())
        return {};
    if (log.IsFile())
        log.CutBack();
    return failed(reason);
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

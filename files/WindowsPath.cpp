// Paths in UTF-16 and system errors as text, for the Windows build.

#include "WindowsPath.h"

#include "FileReasons.h"

#include <windows.h>

#include <cerrno>
#include <cstring>

namespace {

// The first call, with no buffer, measures the UTF-8 byte count; the second fills it. Passing the
// length explicitly keeps a terminator out of the count. A failed measure gives an empty string.
std::string Utf8(const wchar_t* text, int length) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    return out;
}

// The system's message for error, in the language of the user's Windows.
std::string SystemText(DWORD error) {
    wchar_t* buffer = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text, which LocalFree releases
    // below.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::string text = length > 0 ? Utf8(buffer, static_cast<int>(length)) : std::string();
    LocalFree(buffer);
    // Drops trailing line breaks, dots and spaces so the text fits after a colon inside a
    // sentence.
    while (!text.empty() &&
           (text.back() == '\n' || text.back() == '\r' || text.back() == '.' || text.back() == ' '))
        text.pop_back();
    // An empty text falls back to "błąd systemu". The number is always appended, as "… (kod
    // 1234)".
    return (text.empty() ? "błąd systemu" : text) + " (kod " + std::to_string(error) + ")";
}

} // namespace

std::wstring WidePath(const std::string& utf8) {
    // Returns early because an input of length zero cannot be measured by MultiByteToWideChar.
    if (utf8.empty())
        return {};
    // Measured first, then converted into a buffer of exactly that many wide characters. A failed
    // measure gives an empty path.
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
    if (size > 0)
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                            size);
    return wide;
}

std::string ReasonOf(unsigned long error) {
    // Sharing and lock violations are checked before the table, so a held file always gets
    // InUseReason.
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION)
        return InUseReason;
    // The common failures in the words the Linux build uses for them.
    static constexpr struct {
        DWORD error;
        int errnoValue;
    } Common[] = {
        {ERROR_FILE_NOT_FOUND, ENOENT},
        {ERROR_PATH_NOT_FOUND, ENOENT},
        {ERROR_INVALID_DRIVE, ENOENT},
        {ERROR_BAD_NETPATH, ENOENT},
        {ERROR_ACCESS_DENIED, EACCES},
        {ERROR_DISK_FULL, ENOSPC},
        {ERROR_HANDLE_DISK_FULL, ENOSPC},
        {ERROR_WRITE_PROTECT, EROFS},
        {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
        {ERROR_INVALID_NAME, EINVAL},
    };
    // A listed code is turned into its errno and worded by strerror. Any other code gets the
    // system's own text.
    for (const auto& c : Common)
        if (c.error == error)
            return std::strerror(c.errnoValue);
    return SystemText(error);
}

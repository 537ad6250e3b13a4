// Atomic replacement of a file on Windows: a temporary file beside the
// target is written and flushed to the disk, then MoveFileExW puts it in the
// target's place in one step, returning only when the move itself is on the
// disk.

#include "AtomicFile.h"

#include "FileReasons.h"
#include "VelotarError.h"
#include "WindowsPath.h"
#include "Wording.h"

#include <windows.h>

#include <cstdio>
#include <random>

namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& reason) {
    throw VelotarError("Nie można zapisać pliku " + Wording::Quoted(path) + ": " + reason);
}

// A name of our own in the target's folder (Windows takes either slash).
std::string TemporaryBeside(const std::string& path, unsigned number) {
    const auto slash = path.find_last_of("/\\");
    char name[24];
    std::snprintf(name, sizeof name, ".velotar-%08x", number);
    return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + name;
}

bool WriteAll(HANDLE file, const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t MostAtOnce = 1u << 30;
    while (size > 0) {
        DWORD written = 0;
        if (!WriteFile(file, data, static_cast<DWORD>(size < MostAtOnce ? size : MostAtOnce),
                       &written, nullptr))
            return false;
        data += written;
        size -= written;
    }
    return true;
}

// Makes the temporary file, unshared, under a name nobody else holds.
HANDLE CreateTemporary(const std::string& path, std::wstring& temp) {
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        temp = WidePath(TemporaryBeside(path, random()));
        const HANDLE file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS)
            return file;
    }
    SetLastError(ERROR_FILE_EXISTS);
    return INVALID_HANDLE_VALUE;
}

// Windows answers "access denied" to a move onto a file that another
// program holds without sharing; asking for the right to delete the target,
// as the move did, tells that apart from a missing permission.
DWORD WhyNotReplaced(const std::wstring& target, DWORD moveError) {
    if (moveError != ERROR_ACCESS_DENIED)
        return moveError;
    const HANDLE probe =
        CreateFileW(target.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
        CloseHandle(probe);
        return moveError;
    }
    return GetLastError() == ERROR_SHARING_VIOLATION ? ERROR_SHARING_VIOLATION : moveError;
}

} // namespace

void WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& data) {
    const std::wstring target = WidePath(path);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
        !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        Fail(path, ReadOnlyReason);

    std::wstring temp;
    const HANDLE file = CreateTemporary(path, temp);
    if (file == INVALID_HANDLE_VALUE)
        Fail(path, ReasonOf(GetLastError()));
    const bool written = WriteAll(file, data.data(), data.size()) && FlushFileBuffers(file);
    const DWORD writeError = GetLastError();
    CloseHandle(file);
    if (!written) {
        DeleteFileW(temp.c_str());
        Fail(path, ReasonOf(writeError));
    }
    if (!MoveFileExW(temp.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD moveError = WhyNotReplaced(target, GetLastError());
        DeleteFileW(temp.c_str());
        Fail(path, ReasonOf(moveError));
    }
}

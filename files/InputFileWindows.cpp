// Reading a file through Windows handles. Other programs may read, write or
// even delete the file meanwhile, as they may on Linux; only a program that
// holds the file without sharing it keeps us out.

#include "InputFile.h"

#include "WindowsPath.h"

#include <windows.h>

namespace {

HANDLE HandleOf(std::intptr_t native) {
    return reinterpret_cast<HANDLE>(native);
}

} // namespace

InputFile::InputFile(const std::string& path) {
    const HANDLE file = CreateFileW(WidePath(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        m_reason = ReasonOf(GetLastError());
    m_native = reinterpret_cast<std::intptr_t>(file); // INVALID_HANDLE_VALUE is -1
}

InputFile::~InputFile() {
    if (IsOpen())
        CloseHandle(HandleOf(m_native));
}

long long InputFile::Read(std::uint8_t* data, std::size_t size) {
    constexpr std::size_t MostAtOnce = 1u << 30;
    DWORD got = 0;
    if (!ReadFile(HandleOf(m_native), data,
                  static_cast<DWORD>(size < MostAtOnce ? size : MostAtOnce), &got, nullptr)) {
        m_reason = ReasonOf(GetLastError());
        return -1;
    }
    return got;
}

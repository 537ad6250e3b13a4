#pragma once
// A file opened for reading and read in pieces: with AtomicFile, the files
// layer's only contact with the operating system (one implementation for
// POSIX, one for Windows). Paths are UTF-8 throughout Velotar; the Windows
// build turns them into UTF-16 at the system's API (WindowsPath) and
// nowhere else.

#include <cstddef>
#include <cstdint>
#include <string>

class InputFile final {
public:
    // Opens path; IsOpen() tells whether that worked and Reason() why not.
    explicit InputFile(const std::string& path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    bool IsOpen() const { return m_native != -1; }

    // Reads up to size bytes into data: the count read, 0 at the end of the
    // file, -1 when the read failed (Reason() says why).
    long long Read(std::uint8_t* data, std::size_t size);

    // Why the open or the last read failed, in the words that follow
    // "Nie można otworzyć pliku "X": ".
    const std::string& Reason() const { return m_reason; }

private:
    std::intptr_t m_native = -1; // the descriptor, or on Windows the HANDLE; -1 when closed
    std::string m_reason;
};

// Reading a file through POSIX descriptors.

#include "InputFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

InputFile::InputFile(const std::string& path) {
    // O_CLOEXEC keeps the descriptor out of programs this process starts.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        m_reason = std::strerror(errno);
    // Stored even on failure: fd is then -1, which IsOpen reads as closed.
    m_native = fd;
}

InputFile::~InputFile() {
    if (IsOpen())
        ::close(static_cast<int>(m_native));
}

long long InputFile::Read(std::uint8_t* data, std::size_t size) {
    for (;;) {
        // A read cut short by a signal (EINTR) is tried again rather than reported. Any other
        // failure stores strerror's text for Reason().
        const ssize_t got = ::read(static_cast<int>(m_native), data, size);
        if (got >= 0)
            return got;
        if (errno != EINTR) {
            m_reason = std::strerror(errno);
            return -1;
        }
    }
}

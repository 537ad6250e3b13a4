// The serial line on Windows, on the Win32 API (there is no Qt Serial Port
// for this build): the COM port opened overlapped, reads that wait in the
// driver and are finished from the event loop through QWinEventNotifier,
// writes bounded like TComPort's, and no dependence on the modem lines.
//
// A read asks for what is waiting, at least one byte, with no read time-outs
// at all: it ends as soon as the module has sent something, and an idle line
// wakes nobody. (An interval time-out would do the same on Windows, but Wine
// starts its clock before the first byte and ends such reads empty every
// few milliseconds; WaitCommEvent under Wine needs the modem status.)
//
// Wine maps a COM port to any terminal, a pseudo-terminal included, and
// refuses there every call about DTR, RTS and the modem status (errors 50
// and 87); a module on such a line is still served, so none of those calls
// is made, and line settings refused for that reason are no fault.

#include "SerialLine.h"

#include "PortMessages.h"
#include "PortTools.h"
#include "TComPort.h"

#include <QWinEventNotifier>

#include <windows.h>

#include <algorithm>
#include <utility>

namespace {

constexpr DWORD ReadChunk = 4096;

QString SystemReason(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    QString reason = length > 0 ? QString::fromWCharArray(text, int(length)).trimmed() : QString();
    LocalFree(text);
    if (reason.endsWith(u'.'))
        reason.chop(1);
    return reason.isEmpty() ? QStringLiteral("błąd systemu %1").arg(error) : reason;
}

// Refusals that mean "this line has no modem lines" (a pseudo-terminal under
// Wine), not a broken port.
bool NoModemLines(DWORD error) {
    return error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_PARAMETER;
}

// The module's line: 115200 baud, 8N1, binary, no flow control of any kind,
// DTR and RTS held inactive. Returns 0 or the Win32 error.
DWORD Configure(HANDLE port) {
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (!GetCommState(port, &dcb))
        return GetLastError();
    const DCB found = dcb;
    dcb.BaudRate = CBR_115200;
    dcb.ByteSize = 8;
    dcb.Parity = NOPARITY;
    dcb.StopBits = ONESTOPBIT;
    dcb.fBinary = TRUE;
    dcb.fParity = FALSE;
    dcb.fOutxCtsFlow = FALSE;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fDsrSensitivity = FALSE;
    dcb.fOutX = FALSE;
    dcb.fInX = FALSE;
    dcb.fErrorChar = FALSE;
    dcb.fNull = FALSE;
    dcb.fAbortOnError = FALSE;
    dcb.fDtrControl = DTR_CONTROL_DISABLE;
    dcb.fRtsControl = RTS_CONTROL_DISABLE;
    if (!SetCommState(port, &dcb)) {
        DWORD error = GetLastError();
        if (!NoModemLines(error))
            return error;
        // Once more leaving the modem lines as the line has them.
        dcb.fDtrControl = found.fDtrControl;
        dcb.fRtsControl = found.fRtsControl;
        if (!SetCommState(port, &dcb) && !NoModemLines(error = GetLastError()))
            return error;
    }
    COMMTIMEOUTS timeouts{}; // reads: none, see above
    timeouts.WriteTotalTimeoutMultiplier = TComPort::WriteTimeoutPerByteMs;
    timeouts.WriteTotalTimeoutConstant = TComPort::WriteTimeoutConstantMs;
    if (!SetCommTimeouts(port, &timeouts))
        return GetLastError();
    return 0;
}

class SerialLineWindows final : public SerialLine {
public:
    SerialLineWindows() {
        m_readEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        m_writeEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        m_readNotifier.setHandle(m_readEvent);
        m_readNotifier.setEnabled(false);
        connect(&m_readNotifier, &QWinEventNotifier::activated, this,
                &SerialLineWindows::ReadFinished);
    }

    ~SerialLineWindows() override {
        Close();
        m_readNotifier.setEnabled(false);
        CloseHandle(m_readEvent);
        CloseHandle(m_writeEvent);
    }

    int Open(const QString& devicePath) override {
        if (!m_readEvent || !m_writeEvent)
            return OpenErrorOfWindowsError(ERROR_NOT_ENOUGH_MEMORY);
        const QString path = Win32PortPath(devicePath);
        const HANDLE port =
            CreateFileW(reinterpret_cast<LPCWSTR>(path.utf16()), GENERIC_READ | GENERIC_WRITE, 0,
                        nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
        if (port == INVALID_HANDLE_VALUE)
            return OpenErrorOfWindowsError(GetLastError());
        if (const DWORD error = Configure(port); error != 0) {
            CloseHandle(port);
            return OpenErrorOfWindowsError(error);
        }
        m_port = port;
        m_received.clear();
        if (const DWORD error = StartRead(); error != 0) {
            Close();
            return OpenErrorOfWindowsError(error);
        }
        return 0;
    }

    void Close() override {
        if (m_port == INVALID_HANDLE_VALUE)
            return;
        m_readNotifier.setEnabled(false);
        // Either may fail on a line that is gone: nothing is left to save.
        PurgeComm(m_port, PURGE_RXABORT | PURGE_RXCLEAR | PURGE_TXABORT | PURGE_TXCLEAR);
        if (m_readPending) {
            CancelIoEx(m_port, &m_read);
            DWORD ignored = 0;
            GetOverlappedResult(m_port, &m_read, &ignored, TRUE);
            m_readPending = false;
        }
        CloseHandle(m_port);
        m_port = INVALID_HANDLE_VALUE;
        ResetEvent(m_readEvent);
        m_received.clear();
    }

    bool IsOpen() const override { return m_port != INVALID_HANDLE_VALUE; }

    QByteArray ReadAll() override { return std::exchange(m_received, {}); }

    QString Write(const QByteArray& bytes, const QDeadlineTimer& deadline) override {
        m_write = OVERLAPPED{};
        m_write.hEvent = m_writeEvent;
        if (!WriteFile(m_port, bytes.constData(), DWORD(bytes.size()), nullptr, &m_write)) {
            if (const DWORD error = GetLastError(); error != ERROR_IO_PENDING)
                return SystemReason(error);
        }
        const qint64 remaining = deadline.remainingTime();
        DWORD written = 0;
        if (WaitForSingleObject(m_writeEvent, remaining < 0 ? INFINITE : DWORD(remaining)) !=
            WAIT_OBJECT_0) {
            CancelIoEx(m_port, &m_write);
            GetOverlappedResult(m_port, &m_write, &written, TRUE);
            return WriteTimeoutReason();
        }
        if (!GetOverlappedResult(m_port, &m_write, &written, FALSE))
            return SystemReason(GetLastError());
        // The driver's own write time-out ends a write short.
        return written == DWORD(bytes.size()) ? QString() : WriteTimeoutReason();
    }

private:
    // What the driver holds received, 0 when it cannot tell.
    DWORD BytesWaiting() const {
        DWORD errors = 0;
        COMSTAT status{};
        return ClearCommError(m_port, &errors, &status) ? status.cbInQue : 0;
    }

    // Starts the next read; 0 or the Win32 error.
    DWORD StartRead() {
        m_read = OVERLAPPED{};
        m_read.hEvent = m_readEvent;
        const DWORD length = std::clamp<DWORD>(BytesWaiting(), 1, ReadChunk);
        // Done at once or later, the event is set and the notifier finishes it.
        if (!ReadFile(m_port, m_buffer, length, nullptr, &m_read)) {
            if (const DWORD error = GetLastError(); error != ERROR_IO_PENDING)
                return error;
        }
        m_readPending = true;
        m_readNotifier.setEnabled(true);
        return 0;
    }

    void ReadFinished() {
        if (!m_readPending || m_port == INVALID_HANDLE_VALUE)
            return;
        DWORD length = 0;
        if (!GetOverlappedResult(m_port, &m_read, &length, FALSE)) {
            const DWORD error = GetLastError();
            if (error == ERROR_IO_INCOMPLETE)
                return;
            m_readPending = false;
            LoseLine(error);
            return;
        }
        m_readPending = false;
        // With no time-outs a read ends only with a byte; one that ends
        // empty met the end of the device (a closed terminal under Wine).
        if (length == 0) {
            LoseLine(ERROR_HANDLE_EOF);
            return;
        }
        m_received.append(m_buffer, qsizetype(length));
        emit ReadyRead();
        // The receiver may have closed the line, or opened it anew, meanwhile.
        if (m_port == INVALID_HANDLE_VALUE || m_readPending)
            return;
        if (const DWORD error = StartRead(); error != 0)
            LoseLine(error);
    }

    void LoseLine(DWORD error) {
        Close();
        emit Failed(SystemReason(error));
    }

    HANDLE m_port = INVALID_HANDLE_VALUE;
    HANDLE m_readEvent = nullptr;
    HANDLE m_writeEvent = nullptr;
    OVERLAPPED m_read{};
    OVERLAPPED m_write{};
    QWinEventNotifier m_readNotifier;
    bool m_readPending = false;
    char m_buffer[ReadChunk] = {};
    QByteArray m_received;
};

} // namespace

std::unique_ptr<SerialLine> MakeSerialLine() {
    return std::make_unique<SerialLineWindows>();
}

// The serial line over QSerialPort, for Linux and the portable build.
//
// Any error QSerialPort reports while the port is open counts as the loss of
// the line. Qt 6.4 as Debian ships it never reports a vanished adapter or a
// closed pseudo-terminal as ResourceError; it repeats ReadError at full CPU
// and still calls the port open, so waiting for a "real" error would hang
// the window.

#include "SerialLine.h"

#include "PortMessages.h"

#include <QSerialPort>

#include <cerrno>

namespace {

// The system error behind a failed QSerialPort::open when errno was lost.
int ErrorCodeOf(QSerialPort::SerialPortError error, int savedErrno) {
    switch (error) {
    case QSerialPort::DeviceNotFoundError:
        return ENOENT;
    case QSerialPort::PermissionError:
        // QSerialPort says "permission" also when its lock file is taken.
        return savedErrno == EACCES || savedErrno == EPERM ? savedErrno : EBUSY;
    default:
        return savedErrno != 0 ? savedErrno : EIO;
    }
}

class SerialLineQt final : public SerialLine {
public:
    SerialLineQt() {
        connect(&m_serial, &QSerialPort::readyRead, this, &SerialLine::ReadyRead);
        connect(&m_serial, &QSerialPort::errorOccurred, this, &SerialLineQt::OnErrorOccurred);
    }

    int Open(const QString& devicePath) override {
        m_quiet = true; // errors of the set-up steps are reported by the result
        m_serial.clearError();
        m_serial.setPortName(devicePath);
        m_serial.setBaudRate(QSerialPort::Baud115200);
        m_serial.setDataBits(QSerialPort::Data8);
        m_serial.setParity(QSerialPort::NoParity);
        m_serial.setStopBits(QSerialPort::OneStop);
        m_serial.setFlowControl(QSerialPort::NoFlowControl);
        errno = 0;
        const bool opened = m_serial.open(QIODevice::ReadWrite);
        const int savedErrno = errno;
        if (!opened) {
            m_quiet = false;
            return ErrorCodeOf(m_serial.error(), savedErrno);
        }
        // The module takes no handshake: both lines stay inactive. A
        // pseudo-terminal has no modem lines and refuses; that is no fault.
        m_serial.setDataTerminalReady(false);
        m_serial.setRequestToSend(false);
        m_serial.clearError();
        m_quiet = false;
        return 0;
    }

    void Close() override {
        if (!m_serial.isOpen())
            return;
        m_quiet = true; // a failing flush on a dead line is no news
        m_serial.clear(QSerialPort::AllDirections);
        m_serial.close();
        m_quiet = false;
    }

    bool IsOpen() const override { return m_serial.isOpen(); }

    QByteArray ReadAll() override { return m_serial.readAll(); }

    QString Write(const QByteArray& bytes, const QDeadlineTimer& deadline) override {
        m_writing = true;
        m_writeFailure.clear();
        bool written = m_serial.write(bytes) == bytes.size();
        while (written && m_writeFailure.isEmpty() && m_serial.bytesToWrite() > 0) {
            if (deadline.hasExpired() ||
                !m_serial.waitForBytesWritten(int(deadline.remainingTime())))
                written = false;
        }
        m_writing = false;
        if (written && m_writeFailure.isEmpty())
            return {};
        return !m_writeFailure.isEmpty() ? m_writeFailure
               : deadline.hasExpired()   ? WriteTimeoutReason()
                                         : m_serial.errorString();
    }

private:
    void OnErrorOccurred(QSerialPort::SerialPortError error) {
        if (error == QSerialPort::NoError || m_quiet)
            return;
        if (m_writing) {
            if (m_writeFailure.isEmpty())
                m_writeFailure = m_serial.errorString();
            return;
        }
        if (m_serial.isOpen()) {
            // The line is closed at once, so the repeated error stops here.
            const QString reason = m_serial.errorString();
            m_quiet = true;
            m_serial.close();
            m_quiet = false;
            emit Failed(reason);
        }
    }

    QSerialPort m_serial;
    bool m_quiet = false;   // inside Open or Close: their errors are theirs
    bool m_writing = false; // inside Write: an error is the write's failure
    QString m_writeFailure;
};

} // namespace

std::unique_ptr<SerialLine> MakeSerialLine() {
    return std::make_unique<SerialLineQt>();
}

// The serial port to the module over the system's serial line.

#include "TComPort.h"

#include "PortMessages.h"
#include "PortSystem.h"
#include "SerialLine.h"
#include "TComDataPacket.h"
#include "VelotarError.h"

#include <QDeadlineTimer>

#include <cerrno>

namespace {

[[noreturn]] void Raise(const QString& message) {
    throw VelotarError(message.toStdString());
}

// The serial layer's message, and below it what the installer should check.
[[noreturn]] void RaiseOpenFailure(const QString& portName, int errorCode, const QString& path) {
    const bool busyByModemManager = errorCode == EBUSY && ModemManagerRuns();
    throw VelotarError(
        OpenFailureMessage(portName, errorCode).toStdString(),
        OpenFailureExplanation(portName, errorCode, DeviceGroup(path), busyByModemManager).toStdString());
}

} // namespace

// A bare name ("ttyUSB0") is a device under /dev; the lock must look at
// the same device. Windows names its ports (COM3): the name is the device.
QString TComPort::DevicePath(const QString& name) {
#ifdef Q_OS_WIN
    return name;
#else
    if (name.startsWith(u'/') || name.startsWith(u"./") || name.startsWith(u"../"))
        return name;
    return QStringLiteral("/dev/") + name;
#endif
}

TComPort::TComPort(QObject* parent) : QObject(parent), m_line(MakeSerialLine()) {
    connect(m_line.get(), &SerialLine::ReadyRead, this, &TComPort::ReceiveWaiting);
    connect(m_line.get(), &SerialLine::Failed, this, &TComPort::FailLine);
}

TComPort::~TComPort() {
    Close();
}

void TComPort::SetPortName(const QString& name) {
    if (name == m_portName)
        return;
    const bool wasOpen = IsOpen();
    Close();
    m_portName = name;
    if (wasOpen)
        Open();
}

bool TComPort::IsOpen() const {
    return m_line->IsOpen();
}

void TComPort::Open() {
    if (IsOpen())
        return;
    const QString path = DevicePath(m_portName);
    if (const int error = m_lock.Acquire(path); error != 0)
        RaiseOpenFailure(m_portName, error, path);
    if (const int error = m_line->Open(path); error != 0) {
        m_lock.Release();
        RaiseOpenFailure(m_portName, error, path);
    }
}

void TComPort::Close() {
    m_receivePending = false;
    m_line->Close();
    m_lock.Release();
}

void TComPort::WriteText(const QByteArray& text) {
    WriteBytes(text);
}

void TComPort::WriteBytes(const QByteArray& bytes) {
    if (!IsOpen())
        Raise(QStringLiteral("Port %1 nie jest otwarty, nie można wysłać danych do modułu.").arg(m_portName));

    m_writing = true;
    const QString failure = m_line->Write(
        bytes, QDeadlineTimer(WriteTimeoutPerByteMs * bytes.size() + WriteTimeoutConstantMs));
    m_writing = false;

    if (!failure.isEmpty()) {
        Close(); // the next transfer opens the port afresh
        Raise(QStringLiteral("Nie udało się wysłać danych do modułu przez port %1 (%2).")
                  .arg(m_portName, failure));
    }
    // Bytes that arrived while we waited are handed on from the event loop,
    // after the caller has finished what the write was part of.
    if (m_receivePending) {
        m_receivePending = false;
        QMetaObject::invokeMethod(this, &TComPort::ReceiveWaiting, Qt::QueuedConnection);
    }
}

void TComPort::ReceiveWaiting() {
    if (m_writing) {
        m_receivePending = true;
        return;
    }
    if (!IsOpen())
        return;
    const QByteArray chunk = m_line->ReadAll();
    if (!chunk.isEmpty() && m_dataPacket)
        m_dataPacket->AddChunk(chunk);
    m_bytesReceived += chunk.size();
}

void TComPort::FailLine(const QString& reason) {
    m_line->Close();
    m_lock.Release();
    m_receivePending = false;
    emit LineError(QStringLiteral("Połączenie z modułem przez port %1 zostało przerwane (%2). "
                                  "Sprawdź przewód i zasilanie modułu.")
                       .arg(m_portName, reason));
}

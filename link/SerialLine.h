#pragma once
// The serial line under TComPort: the few things the port does with the
// operating system's serial device, with one implementation per system.
// Linux (and the portable build) keeps QSerialPort (SerialLineQt); Windows,
// where there is no Qt Serial Port, talks to the COM port through the Win32
// API (SerialLineWindows). TComPort keeps the lock, the messages, the
// write deadline and the hand-over to the collector, so both systems say
// the same to the installer.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QString>

#include <memory>

class SerialLine : public QObject {
    Q_OBJECT
public:
    ~SerialLine() override = default;

    // Opens the device exclusively with the module's line settings: 115200
    // baud, 8N1, no flow control, DTR and RTS inactive where the line has
    // them (a pseudo-terminal has none, and that is no fault). Returns 0, or
    // the errno-style reason of the failure: ENOENT (no such port), EBUSY
    // (another program holds it), EACCES (not allowed), others as they come.
    virtual int Open(const QString& devicePath) = 0;
    // Discards what waits in either direction and closes; says nothing about
    // a line that is already dead. Does nothing when closed.
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Everything received and not yet taken.
    virtual QByteArray ReadAll() = 0;
    // Hands the bytes to the line and waits until they are written, at most
    // until the deadline. Empty when written; otherwise the system's reason
    // (or WriteTimeoutReason()); the line is then left for the caller to close.
    virtual QString Write(const QByteArray& bytes, const QDeadlineTimer& deadline) = 0;

signals:
    // Bytes are waiting for ReadAll. It may come during Write on a system
    // that reads while it waits for writing.
    void ReadyRead();
    // The line failed while open, outside Open, Close and Write (those
    // report their own failures): the adapter is gone, the terminal closed.
    // The line is already closed when this comes, so it comes once.
    void Failed(const QString& reason);
};

// The line of this system.
std::unique_ptr<SerialLine> MakeSerialLine();

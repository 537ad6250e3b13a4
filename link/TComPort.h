#pragma once
// The one serial port to the module: a thin class over the system's serial
// line (SerialLine) with the module's fixed line settings (115200 baud, 8N1,
// no flow control, DTR and RTS inactive), exclusive open, bounded
// synchronous writes, and every received chunk handed to the packet
// collector.
//
// Any error the line reports while the port is open counts as the loss of
// the line: the port is closed at once and LineError is emitted once.

#include "PortLock.h"
#include "TTransferPort.h"

#include <QObject>
#include <QString>

#include <memory>

class SerialLine;
class TComDataPacket;

class TComPort final : public QObject, public TTransferPort {
    Q_OBJECT
public:
    static constexpr int WriteTimeoutPerByteMs = 100;
    static constexpr int WriteTimeoutConstantMs = 1000;

    explicit TComPort(QObject* parent = nullptr);
    ~TComPort() override;

    // The device a port name stands for: a bare name ("ttyUSB0") is a
    // device under /dev, anything with a folder is taken as it is. On
    // Windows the port's own name (COM5), which the line opens as \\.\COM5.
    static QString DevicePath(const QString& name);

    void SetPortName(const QString& name) override;
    QString PortName() const { return m_portName; }
    void Open() override;
    void Close() override;
    bool IsOpen() const override;
    void WriteText(const QByteArray& text) override;
    void WriteBytes(const QByteArray& bytes) override;

    // Every received chunk goes to this collector (none: chunks are dropped).
    void SetDataPacket(TComDataPacket* packet) { m_dataPacket = packet; }

    // Bytes received since the port object was made and already handed to
    // the collector (its handler has seen them): tests wait for this count
    // to know the line is drained up to a point.
    qint64 BytesReceived() const { return m_bytesReceived; }

signals:
    // The line failed while open (adapter unplugged, pseudo-terminal closed);
    // the port is already closed when this arrives. Once per failure.
    void LineError(const QString& message);

private:
    void ReceiveWaiting();
    void FailLine(const QString& reason);

    std::unique_ptr<SerialLine> m_line;
    PortLock m_lock;
    QString m_portName;
    TComDataPacket* m_dataPacket = nullptr;
    bool m_writing = false;        // inside a synchronous write
    bool m_receivePending = false; // bytes arrived during a write
    qint64 m_bytesReceived = 0;
};

#pragma once
// One module on one port for velotar-cli: the same serial port, collector,
// transfer engine and wiring as the window's, and the transfer runner over
// them. A job either runs in a nested event loop until the runner tells its
// end (one port: Read, Program), or is started and told by Finished (several
// ports at once, each session on the one event loop). The engine's log lines
// and the runner's progress go to the output as the course of the job.

#include "TComDataPacket.h"
#include "TComPort.h"
#include "TTransferEngine.h"
#include "TTransferRunner.h"
#include "Udecl.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class CliOutput;

class ModuleSession final : public QObject {
    Q_OBJECT
public:
    explicit ModuleSession(CliOutput& output, QObject* parent = nullptr);
    ~ModuleSession() override;

    TRunResult Read(const QString& portName);
    // Read, and the port released; a failure or a bad checksum said on
    // stderr. The image, or nothing when the read failed.
    std::optional<TDeviceImage> ReadImage(const QString& portName);
    TRunResult Program(const QString& portName, TProgramJob job);

    // The same jobs started without waiting: Finished tells the end, from
    // the event loop. False (nothing sent, nothing told) while a job runs.
    bool StartRead(const QString& portName);
    bool StartProgram(const QString& portName, TProgramJob job);

    // A finished read's image, the port released: a failure or a bad
    // checksum said on stderr, as ReadImage says them.
    std::optional<TDeviceImage> ImageOf(const TRunResult& result);

    // Closes the port, so that the adapter can be unplugged or used by
    // another program while we wait.
    void Release();

    // The engine's line for the last programming that ended well.
    const QString& ProgrammingDoneLine() const { return m_programmingDone; }

signals:
    void Finished(const TRunResult& result);

private:
    bool Start(const QString& portName, const std::function<bool()>& start);
    TRunResult Run(const std::function<bool()>& start);
    void StepStarted(TRunStep step);

    CliOutput& m_output;
    TComPort m_port;
    TComDataPacket m_packet;
    TDeviceImage m_image{};
    TTransferEngine m_engine{m_port, m_packet, m_image};
    TTransferRunner m_runner{m_engine};
    QString m_portName;
    QString m_stepLabel;
    QString m_programmingDone;
};

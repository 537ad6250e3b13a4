// A module on a port, driven through the window's transfer engine.

#include "ModuleSession.h"

#include "CliOutput.h"
#include "TransferWiring.h"

#include <QEventLoop>

#include <optional>

namespace {

// The short name beside the progress bar; Reading breaks out of the switch, so it and any value
// the switch does not name get the read label.
QString BarLabel(TRunStep step) {
    switch (step) {
    case TRunStep::Backup:
        return QStringLiteral("Kopia zapasowa");
    case TRunStep::Programming:
        return QStringLiteral("Programowanie");
    case TRunStep::ReadBack:
        return QStringLiteral("Weryfikacja");
    case TRunStep::Reading:
        break;
    }
    return QStringLiteral("Odczyt");
}

// The line said as a step starts; every line but ReadBack's names the port, and Reading falls
// through to the read line as in BarLabel.
QString StepLine(TRunStep step, const QString& portName) {
    switch (step) {
    case TRunStep::Backup:
        return QStringLiteral("Kopia zapasowa: odczyt ustawień modułu (port %1).").arg(portName);
    case TRunStep::Programming:
        return QStringLiteral("Programowanie modułu (port %1).").arg(portName);
    case TRunStep::ReadBack:
        return QStringLiteral("Weryfikacja: odczyt ustawień modułu.");
    case TRunStep::Reading:
        break;
    }
    return QStringLiteral("Odczyt ustawień modułu (port %1).").arg(portName);
}

} // namespace

ModuleSession::ModuleSession(CliOutput& output, QObject* parent)
    : QObject(parent), m_output(output) {
    m_packet.SetStopString(QByteArrayLiteral("*1"));
    m_packet.SetMaxBufferLength(1024);
    WireTransfer(m_engine, m_port, m_packet);
    // The engine's log lines all go to the output's log; the first hook answers -1 for each line,
    // and the last two hooks do nothing.
    m_engine.SetCallbacks({
        [this](const QString& line) {
            m_output.LogLine(line);
            return -1;
        },
        [this](int, const QString& line) { m_output.LogLine(line); },
        [](bool) {},
        [] {},
    });
    connect(&m_runner, &TTransferRunner::StepStarted, this, &ModuleSession::StepStarted);
    // The step the runner passes is not looked at: the bar takes m_stepLabel, which StepStarted
    // set for the step now running.
    connect(&m_runner, &TTransferRunner::Progress, this,
            [this](TRunStep, int percent) { m_output.Bar(m_stepLabel, percent); });
    connect(&m_engine, &TTransferEngine::TransferEnded, this, [this](const TTransferEnd& end) {
        // Only a programming transfer that ended Done leaves its message; Start clears it before
        // each job, so a job that did not program well leaves it empty.
        if (end.Kind == TTransferKind::Programming && end.Outcome == TTransferOutcome::Done)
            m_programmingDone = end.Message;
    });
    connect(&m_runner, &TTransferRunner::Finished, this, [this](const TRunResult& result) {
        // The bar is ended before Finished goes out, so Run's nested loop or a PortStation reacts
        // to a job whose output is closed.
        m_output.EndBar();
        emit Finished(result);
    });
}

ModuleSession::~ModuleSession() {
    Release();
}

void ModuleSession::StepStarted(TRunStep step) {
    m_output.EndBar();
    m_stepLabel = BarLabel(step);
    m_output.Step(StepLine(step, m_portName));
    m_output.Bar(m_stepLabel, 0);
}

TRunResult ModuleSession::Read(const QString& portName) {
    return Run([&] { return StartRead(portName); });
}

std::optional<TDeviceImage> ModuleSession::ReadImage(const QString& portName) {
    return ImageOf(Read(portName));
}

std::optional<TDeviceImage> ModuleSession::ImageOf(const TRunResult& result) {
    // The port is closed first, on failure too; a message the output's last stderr line already
    // holds is not said a second time.
    Release();
    if (!result.Ok) {
        if (m_output.LastStderrLine() != result.Message)
            m_output.Error(result.Message);
        if (!result.Explanation.isEmpty())
            m_output.Error(result.Explanation);
        return std::nullopt;
    }
    // The image is used as it came, as the window loads it, but the
    // installer must hear that its checksum does not hold.
    if (result.ChecksumBad && m_output.LastStderrLine() != result.Warning)
        m_output.Error(result.Warning);
    return result.Image;
}

TRunResult ModuleSession::Program(const QString& portName, TProgramJob job) {
    return Run([&] { return StartProgram(portName, std::move(job)); });
}

bool ModuleSession::StartRead(const QString& portName) {
    return Start(portName, [&] { return m_runner.ReadImage(portName); });
}

bool ModuleSession::StartProgram(const QString& portName, TProgramJob job) {
    return Start(portName, [&] { return m_runner.Program(portName, std::move(job)); });
}

// While the runner is busy nothing changes and false comes back; otherwise the port name, used by
// StepLine and the busy message, is kept before the runner is asked.
bool ModuleSession::Start(const QString& portName, const std::function<bool()>& start) {
    if (m_runner.Running())
        return false;
    m_portName = portName;
    m_programmingDone.clear();
    return start();
}

TRunResult ModuleSession::Run(const std::function<bool()>& start) {
    // The handler is connected before start, so the job's Finished fills result and quits the
    // loop; when start returns false the loop is never entered and result stays empty.
    std::optional<TRunResult> result;
    QEventLoop loop;
    const auto connection =
        connect(this, &ModuleSession::Finished, &loop, [&](const TRunResult& r) {
            result = r;
            loop.quit();
        });
    if (start())
        loop.exec();
    disconnect(connection);
    if (!result) { // a fresh engine is never busy; kept for the sake of sound reporting
        TRunResult busy;
        busy.Message = QStringLiteral("Port %1 jest zajęty innym przesyłaniem.").arg(m_portName);
        return busy;
    }
    return *result;
}

void ModuleSession::Release() {
    m_port.Close();
}

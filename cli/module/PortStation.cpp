// A port among several: its modules one after another.

#include "PortStation.h"

#include "CliExit.h"
#include "ProgressBoard.h"
#include "TComPort.h"

// Result "różnice" with Details {"a", "b"} gives "różnice: a; b"; with no details, the result
// alone.
QString OutcomeLine(const ModuleOutcome& outcome) {
    if (outcome.Details.isEmpty())
        return outcome.Result;
    return outcome.Result + QStringLiteral(": ") + outcome.Details.join(QStringLiteral("; "));
}

PortStation::PortStation(const QString& port, ModuleJob job, bool batch, const CliOutput& command,
                         ProgressBoard* board, QObject* parent)
    : QObject(parent), m_port(port), m_job(std::move(job)), m_output(command, port, board),
      m_board(board) {
    connect(&m_session, &ModuleSession::Finished, this, &PortStation::Ended);
    // Without a batch no adapter is watched, so WaitForNext does nothing and StopWaiting only
    // clears the flag.
    if (!batch)
        return;
    m_adapter = std::make_unique<AdapterWatch>(TComPort::DevicePath(port));
    connect(m_adapter.get(), &AdapterWatch::Gone, this,
            [this] { m_output.Step(AdapterWatch::GoneLine()); });
    connect(m_adapter.get(), &AdapterWatch::Plugged, this,
            [this] { m_output.Step(AdapterWatch::PluggedLine()); });
    connect(m_adapter.get(), &AdapterWatch::Back, this, [this] { emit AdapterBack(this); });
}

void PortStation::StartModule() {
    // The watch from between modules is stopped first, so AdapterBack cannot come while this
    // module runs; the number is the tally's count plus one.
    StopWaiting();
    m_busy = true;
    m_output.BeginModule();
    if (m_adapter) {
        if (m_board)
            m_board->SetModule(m_port, m_tally.Modules + 1);
        m_output.Step(QStringLiteral("Moduł %1:").arg(m_tally.Modules + 1));
    }
    if (m_job.Start(m_session, m_output))
        return;
    // A session that is not busy always starts; kept for the sake of sound reporting.
    TRunResult busy;
    busy.Message = QStringLiteral("Port %1 jest zajęty innym przesyłaniem.").arg(m_port);
    // Queued, so Ended runs from the event loop after StartModule returns, as a real Finished
    // would.
    QMetaObject::invokeMethod(
        this, [this, busy] { Ended(busy); }, Qt::QueuedConnection);
}

void PortStation::Ended(const TRunResult& result) {
    m_last = m_job.Finish(m_session, m_output, result);
    // The adapter may be pulled out now, or the port used by another program.
    m_session.Release();
    m_tally.Add(m_last.Exit);
    m_busy = false;
    // A module done well shows its result at 100 percent; any other end shows the whole outcome
    // line.
    if (m_board) {
        if (m_last.Exit == ExitDone)
            m_board->Update(m_port, m_last.Result, 100);
        else
            m_board->SetState(m_port, OutcomeLine(m_last));
    }
    // Sent with m_busy already false, so listeners see the station idle.
    emit ModuleEnded(this);
}

void PortStation::WaitForNext() {
    // A second call while waiting does not restart the watch.
    if (m_waiting || !m_adapter)
        return;
    m_waiting = true;
    if (!m_adapter->Begin())
        m_output.Step(AdapterWatch::GoneLine());
}

void PortStation::StopWaiting() {
    m_waiting = false;
    if (m_adapter)
        m_adapter->End();
}

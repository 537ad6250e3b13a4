// Jobs of one or more transfers over the engine.

#include "TTransferRunner.h"

#include "PortMessages.h"
#include "PortSystem.h"
#include "VelotarError.h"

#include <QMetaObject>

TTransferRunner::TTransferRunner(TTransferEngine& engine, QObject* parent)
    : QObject(parent), m_engine(engine) {
    connect(&m_engine, &TTransferEngine::TransferEnded, this, &TTransferRunner::TransferEnded);
    connect(&m_engine, &TTransferEngine::TransferProgress, this,
            &TTransferRunner::TransferProgress);
}

bool TTransferRunner::ReadImage(const QString& portName) {
    if (LineBusy())
        return false;
    m_job = {};
    Start(portName, TRunStep::Reading);
    return true;
}

bool TTransferRunner::Program(const QString& portName, TProgramJob job) {
    if (LineBusy())
        return false;
    const bool backup = bool(job.Backup);
    m_job = std::move(job);
    Start(portName, backup ? TRunStep::Backup : TRunStep::Programming);
    return true;
}

// One transfer at a time on a line: a job never joins one already running.
bool TTransferRunner::LineBusy() const {
    return m_running || m_engine.ProgramState != 0 || m_engine.ReadState != 0;
}

void TTransferRunner::Start(const QString& portName, TRunStep first) {
    m_running = true;
    m_portName = portName;
    m_result = {};
    if (first != TRunStep::Reading)
        m_result.Sent = m_job.Image;
    Begin(first);
}

TTransferKind TTransferRunner::KindOf(TRunStep step) const {
    return step == TRunStep::Programming ? TTransferKind::Programming : TTransferKind::Reading;
}

void TTransferRunner::Begin(TRunStep step) {
    m_step = step;
    m_result.Step = step;
    emit StepStarted(step);
    try {
        m_waiting = true;
        if (step == TRunStep::Programming) {
            m_engine.Image() = m_job.Image;
            m_engine.StartProgramming(m_portName);
        } else {
            m_engine.StartReading(m_portName, TReadUse::ImageOnly);
        }
    } catch (const VelotarError& e) {
        m_waiting = false;
        Fail(QString::fromUtf8(e.what()), std::nullopt, QString::fromStdString(e.Explanation()));
    }
}

void TTransferRunner::TransferEnded(const TTransferEnd& end) {
    if (!m_waiting || end.Kind != KindOf(m_step))
        return;
    m_waiting = false;
    // The engine is still inside its receive path or its timer: the next
    // transfer starts from the event loop, on a collector that has finished
    // delivering.
    QMetaObject::invokeMethod(
        this, [this, end] { Continue(end); }, Qt::QueuedConnection);
}

void TTransferRunner::TransferProgress(TTransferKind kind, int done, int total) {
    if (m_waiting && kind == KindOf(m_step) && total > 0)
        emit Progress(m_step, done * 100 / total);
}

void TTransferRunner::Continue(const TTransferEnd& end) {
    if (end.Outcome != TTransferOutcome::Done) {
        // The system's reason for a lost line is in English and often
        // wrong; the window follows it with the common ones.
        Fail(end.Message, end.Outcome,
             end.Outcome == TTransferOutcome::LineLost ? LineLossReasons(ModemManagerRuns())
                                                       : QString());
        return;
    }
    switch (m_step) {
    case TRunStep::Backup:
        m_result.Backup = end.Image;
        if (const QString reason = m_job.Backup(end.Image); !reason.isEmpty()) {
            Fail(reason, std::nullopt);
            return;
        }
        Begin(TRunStep::Programming);
        return;
    case TRunStep::Programming:
        m_result.Programmed = true;
        if (m_job.Verify) {
            Begin(TRunStep::ReadBack);
            return;
        }
        break;
    case TRunStep::ReadBack:
    case TRunStep::Reading:
        m_result.Image = end.Image;
        m_result.ChecksumBad = end.ChecksumBad;
        m_result.Warning = end.Warning;
        break;
    }
    m_result.Ok = true;
    Finish();
}

void TTransferRunner::Fail(const QString& message, std::optional<TTransferOutcome> outcome,
                           const QString& explanation) {
    m_result.Ok = false;
    m_result.Message = message;
    m_result.Explanation = explanation;
    m_result.Outcome = outcome;
    Finish();
}

void TTransferRunner::Finish() {
    // Told from the event loop in every case, also when the first transfer
    // could not even start inside the caller's own call.
    QMetaObject::invokeMethod(
        this,
        [this, result = m_result] {
            m_running = false;
            emit Finished(result);
        },
        Qt::QueuedConnection);
}

// Whether the serial line is in use, and the window busy while it is.

#include "LineGuard.h"

#include "TTransferEngine.h"
#include "TTransferRunner.h"

#include <QAction>
#include <QApplication>

TLineGuard::TLineGuard(TTransferEngine& engine, QObject* parent)
    : QObject(parent), m_engine(engine) {
    // A read from "Odczyt ustawień." ends without the window being busy;
    // the commands that waited for it learn it here.
    connect(&m_engine, &TTransferEngine::TransferEnded, this, &TLineGuard::Update);
}

TTransferRunner& TLineGuard::Runner() {
    if (!m_runner) {
        m_runner = new TTransferRunner(m_engine, this);
        m_runner->setObjectName(QStringLiteral("Runner"));
        // Connected before whoever started the job hears of its end, so the
        // line is free again by then.
        connect(m_runner, &TTransferRunner::StepStarted, this, &TLineGuard::Update);
        connect(m_runner, &TTransferRunner::Finished, this, &TLineGuard::Update);
    }
    return *m_runner;
}

bool TLineGuard::Busy() const {
    return m_programming || (m_runner && m_runner->Running());
}

bool TLineGuard::Free() const {
    return !Busy() && m_engine.ProgramState == 0 && m_engine.ReadState == 0;
}

void TLineGuard::SetProgramming(bool running) {
    const bool starts = running && !m_programming;
    m_programming = running;
    if (starts)
        emit ProgrammingStarted();
    Update();
}

void TLineGuard::Update() {
    const bool busy = Busy();
    if (busy != m_busyShown) {
        // One override cursor at most, however often the state is told.
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
        m_busyShown = busy;
        emit BusyChanged(busy);
    }
    // The check items of the menus too: a job takes them when it starts,
    // and a change in the middle would not say what the running job does.
    const bool free = Free();
    m_waiting.removeAll(nullptr);
    for (QAction* action : std::as_const(m_waiting))
        action->setEnabled(free);
}

void TLineGuard::DisableWhileInUse(QAction* action) {
    m_waiting << action;
    action->setEnabled(Free());
}

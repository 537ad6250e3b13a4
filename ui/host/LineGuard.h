#pragma once
// Who uses the serial line, for everything on the window that must wait for
// it. Programming makes the window busy: the busy cursor, and "programuj"
// and "Odczyt ustawień." disabled until it ends. A job of more than one
// transfer (a comparison, programming with a backup or a check) keeps the
// window busy from its start to its end, also between its transfers, so no
// click slips a transfer of its own in. A read from "Odczyt ustawień."
// disables no button, but the commands of the menus that use the line wait
// for it like for everything else.
//
// The guard learns of programming from the engine (through the window),
// of jobs from the job runner it owns, and of the end of every transfer
// from the engine itself.

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class TTransferEngine;
class TTransferRunner;

class TLineGuard final : public QObject {
    Q_OBJECT
public:
    explicit TLineGuard(TTransferEngine& engine, QObject* parent = nullptr);

    // Jobs of more than one transfer over the engine; made on first use.
    TTransferRunner& Runner();

    // Programming or a job runs: the window is busy.
    bool Busy() const;
    // Nothing uses the line: no transfer, no job.
    bool Free() const;

    // The engine's word that programming starts (true) or has ended.
    void SetProgramming(bool running);
    // Looks again after something started without telling (a read).
    void Update();

    // The action is enabled exactly while the line is free.
    void DisableWhileInUse(QAction* action);

signals:
    // Programming has just started: Settings hold what it sends.
    void ProgrammingStarted();
    // The window became busy or idle: the transfer buttons follow it.
    void BusyChanged(bool busy);

private:
    TTransferEngine& m_engine;
    TTransferRunner* m_runner = nullptr;
    bool m_programming = false;
    bool m_busyShown = false; // the busy cursor is set
    QList<QPointer<QAction>> m_waiting;
};

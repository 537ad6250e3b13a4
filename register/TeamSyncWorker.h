#pragma once
// The window's sync with the team's server, off the user-interface thread:
// a thread of its own with its own connections to the register and the
// server, so that programming and reading never wait for the network. The
// window attaches to it through two things: Request() (at start, after
// each recorded version) and the Status signal, whose text it shows in the
// status bar ("Rejestr: zsynchronizowano 12:03", "Rejestr: bez połączenia —
// czeka 3", or the server's error in Polish). Every five minutes it syncs
// by itself. Requests made while a sync runs come to one more sync.

#include "TeamSync.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>

class QThread;

class TeamSyncWorker final : public QObject {
    Q_OBJECT

public:
    static constexpr int IntervalMs = 5 * 60 * 1000;

    // Syncs the register at `registerPath` with the server it remembers.
    explicit TeamSyncWorker(const QString& registerPath, QObject* parent = nullptr);
    ~TeamSyncWorker() override;

    // Syncs now, and every IntervalMs from then on.
    void Start();
    // A sync soon: once the one running (if any) ends.
    void Request();

    // The status bar's words for a sync that ended.
    static QString StatusText(const ServerResult<SyncReport>& result, int waiting);

signals:
    void Status(const QString& text);
    // A sync ended and changed the register (rows came or went): the
    // window may show the list again.
    void RegisterChanged();

private:
    class Runner;
    QThread* m_thread = nullptr;
    Runner* m_runner = nullptr;
    QTimer m_timer;
};

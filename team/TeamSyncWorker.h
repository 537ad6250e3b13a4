#pragma once
// The window's sync with the team's server, off the user-interface thread:
// a thread of its own with its own connections to the register and the
// server, so that programming and reading never wait for the network. The
// window attaches to it through two things: Request() (at start, after
// each recorded version) and the Status signal, whose text it shows in the
// status bar ("Rejestr: zsynchronizowano 12:03", "Rejestr: bez połączenia —
// czeka 3", or the server's error in Polish; during a long pull "Rejestr:
// pobieranie 40 000 z 100 000…"). Every five minutes it syncs
// by itself. Requests made while a sync runs come to one more sync.

#include "TeamSync.h"

#include <QObject>
#include <QString>
#include <QTimer>

class QThread;

class TeamSyncWorker final : public QObject {
    Q_OBJECT

public:
    static constexpr int IntervalMs = 5 * 60 * 1000;
    // How long closing waits for a sync under way; past it the sync ends
    // on its own thread, unheard (the register is safe either way).
    static constexpr int CloseWaitMs = 3000;

    // Syncs the register at `registerPath` with the server it remembers.
    explicit TeamSyncWorker(const QString& registerPath, QObject* parent = nullptr);
    ~TeamSyncWorker() override;

    // The password of the syncs from now on (the desktop's keyring holds
    // it); empty: libpq's own ways.
    void SetPassword(const QString& password);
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
    // Sites the sync touched whose details now conflict (changed on two
    // computers apart): the installer chooses which stay.
    void Conflicting(const QList<int>& sites);

private:
    class Runner;
    QThread* m_thread = nullptr;
    Runner* m_runner = nullptr;
    QTimer m_timer;
};

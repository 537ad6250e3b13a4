#pragma once
// The register's sync with the team's server, in the window: "Serwer
// rejestru zespołu…" and "Synchronizuj teraz" in "Obiekty", and the sync's
// state in the status bar ("Rejestr: zsynchronizowano 12:03", "Rejestr: bez
// połączenia — czeka 3", or the server's error). The sync runs on a thread
// of its own (TeamSyncWorker): at start, after every change the register
// part tells, every five minutes, and when asked. What it brings from the
// server is told on as the register part's change, so the register's
// window shows it.
//
// A register that knows no server never syncs and shows nothing here; the
// window is then as it was without a team.

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class QAction;
class QLabel;
class TeamSyncWorker;
class TRegisterPart;

class TTeamSyncPart final : public QObject {
    Q_OBJECT
public:
    explicit TTeamSyncPart(TRegisterPart& part);
    ~TTeamSyncPart() override;

    QAction* ServerSettings = nullptr; // "Serwer rejestru zespołu…"
    QAction* SyncNow = nullptr;        // "Synchronizuj teraz"

    // "Serwer rejestru zespołu…": the dialog, once the keyring has answered.
    void ServerClick();
    void SyncNowClick();

private:
    // Starts syncing with the server the register remembers (the password
    // from the keyring first), or stops when it remembers none.
    void Follow();
    void StartWorker(const QString& server, const QString& password);
    void StopWorker();
    void ShowStatus(const QString& text);
    // The log names each site the sync left with conflicting details.
    void TellConflicts(const QList<int>& sites);
    void Apply(const QString& server, const QString& password, bool disconnect);

    TRegisterPart& m_part;
    std::unique_ptr<TeamSyncWorker> m_worker;
    QString m_server; // the one the worker syncs with, or starts to
    int m_generation = 0; // a keyring's answer for a worker since stopped is dropped
    QLabel* m_status = nullptr;
    bool m_fromServer = false; // the change told is the sync's own
};

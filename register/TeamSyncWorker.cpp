// The sync's thread: the runner lives there, opens the register on it, and
// runs one sync per pending request.

#include "TeamSyncWorker.h"

#include "LocalRegister.h"

#include <QThread>

class TeamSyncWorker::Runner final : public QObject {
public:
    Runner(QString path, TeamSyncWorker* owner) : m_path(std::move(path)), m_owner(owner) {}

    // Called from the window's thread: one more sync is wanted.
    void Want() {
        if (m_pending.exchange(true))
            return; // one is queued already; it will see the register as it is then
        QMetaObject::invokeMethod(
            this, [this] { Run(); }, Qt::QueuedConnection);
    }

private:
    void Run() {
        m_pending = false;
        if (!m_reg) {
            auto opened = LocalRegister::Open(m_path);
            if (!opened) {
                emit m_owner->Status(QString::fromStdString(opened.error()));
                return;
            }
            m_reg = std::move(opened).value();
        }
        auto link = m_reg->Link();
        if (!link || link->server.isEmpty())
            return; // no server set: nothing to say
        const ServerResult<SyncReport> result = SyncWithServer(*m_reg, {});
        auto after = m_reg->Link();
        emit m_owner->Status(StatusText(result, after ? after->waiting : link->waiting));
        if (result && (result->received > 0 || result->sent > 0))
            emit m_owner->RegisterChanged();
    }

    QString m_path;
    TeamSyncWorker* m_owner;
    std::unique_ptr<LocalRegister> m_reg;
    std::atomic<bool> m_pending{false};
};

TeamSyncWorker::TeamSyncWorker(const QString& registerPath, QObject* parent)
    : QObject(parent), m_thread(new QThread(this)), m_runner(new Runner(registerPath, this)) {
    m_runner->moveToThread(m_thread);
    // The runner, and the register it opened, end on their own thread.
    connect(m_thread, &QThread::finished, m_runner, &QObject::deleteLater);
    m_timer.setInterval(IntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &TeamSyncWorker::Request);
    m_thread->start();
}

TeamSyncWorker::~TeamSyncWorker() {
    m_timer.stop();
    m_thread->quit();
    m_thread->wait();
}

void TeamSyncWorker::Start() {
    m_timer.start();
    Request();
}

void TeamSyncWorker::Request() {
    m_runner->Want();
}

QString TeamSyncWorker::StatusText(const ServerResult<SyncReport>& result, int waiting) {
    if (result)
        return QStringLiteral("Rejestr: zsynchronizowano ") +
               result->finished.toLocalTime().toString(QStringLiteral("HH:mm"));
    if (ServerOutOfReach(result.failure()))
        return QStringLiteral("Rejestr: bez połączenia — czeka %1").arg(waiting);
    return QStringLiteral("Rejestr: ") + QString::fromStdString(result.error());
}

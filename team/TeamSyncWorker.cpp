// The sync's thread: the runner lives there, opens the register on it, and
// runs one sync per pending request. It tells the worker through signals of
// its own, so a worker gone (the window closed) hears nothing more.

#include "TeamSyncWorker.h"

#include "LocalRegister.h"
#include "SyncSentences.h"
#include "TeamServer.h"

#include <QMutex>
#include <QThread>

#include <atomic>

class TeamSyncWorker::Runner final : public QObject {
    Q_OBJECT
public:
    explicit Runner(QString path) : m_path(std::move(path)) {}

    // Called from the window's thread: one more sync is wanted.
    void Want() {
        if (m_pending.exchange(true))
            return; // one is queued already; it will see the register as it is then
        QMetaObject::invokeMethod(
            this, [this] { Run(); }, Qt::QueuedConnection);
    }

    void SetPassword(const QString& password) {
        QMutexLocker lock(&m_lock);
        m_password = password;
    }

signals:
    void Status(const QString& text);
    void RegisterChanged();
    void Conflicting(const QList<int>& sites);

private:
    void Run() {
        m_pending = false;
        if (!m_reg) {
            auto opened = LocalRegister::Open(m_path);
            if (!opened) {
                emit Status(QString::fromStdString(opened.error()));
                return;
            }
            m_reg = std::move(opened).value();
        }
        auto link = m_reg->Link();
        if (!link || link->server.isEmpty())
            return; // no server set: nothing to say
        SyncOptions options;
        {
            QMutexLocker lock(&m_lock);
            options.password = m_password;
        }
        options.kept = &m_server;
        // A long pull's course in the status bar, by the same queued signal.
        options.progress = [this](qint64 fetched, qint64 total) {
            emit Status(SyncSentences::Fetching(fetched, total));
        };
        const ServerResult<SyncReport> result = SyncWithServer(*m_reg, options);
        auto after = m_reg->Link();
        emit Status(StatusText(result, after ? after->waiting : link->waiting));
        if (result && (result->received > 0 || result->sent > 0))
            emit RegisterChanged();
        if (result && !result->conflictingSites.empty())
            emit Conflicting(QList<int>(result->conflictingSites.begin(),
                                        result->conflictingSites.end()));
    }

    QString m_path;
    std::unique_ptr<LocalRegister> m_reg;
    KeptServer m_server; // from one sync to the next, on this thread
    std::atomic<bool> m_pending{false};
    QMutex m_lock; // guards the password, set from the window's thread
    QString m_password;
};

TeamSyncWorker::TeamSyncWorker(const QString& registerPath, QObject* parent)
    : QObject(parent), m_thread(new QThread), m_runner(new Runner(registerPath)) {
    m_runner->moveToThread(m_thread);
    // Across threads: queued, and dropped once this worker is gone.
    connect(m_runner, &Runner::Status, this, &TeamSyncWorker::Status);
    connect(m_runner, &Runner::RegisterChanged, this, &TeamSyncWorker::RegisterChanged);
    connect(m_runner, &Runner::Conflicting, this, &TeamSyncWorker::Conflicting);
    // The runner, and the register it opened, end on their own thread.
    connect(m_thread, &QThread::finished, m_runner, &QObject::deleteLater);
    m_timer.setInterval(IntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &TeamSyncWorker::Request);
    m_thread->start();
}

TeamSyncWorker::~TeamSyncWorker() {
    m_timer.stop();
    m_thread->quit();
    if (m_thread->wait(CloseWaitMs)) {
        delete m_thread;
        return;
    }
    // A server slow to answer does not hold the window's closing up: the
    // sync under way finishes by itself, and its thread then ends.
    connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
}

void TeamSyncWorker::SetPassword(const QString& password) {
    m_runner->SetPassword(password);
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
        return SyncSentences::Synced(result->finished);
    if (ServerOutOfReach(result.failure()))
        return SyncSentences::OutOfReach(waiting);
    return SyncSentences::Failed(QString::fromStdString(result.error()));
}

#include "TeamSyncWorker.moc"

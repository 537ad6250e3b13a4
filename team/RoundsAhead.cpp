// Fetching a pull's rounds ahead on a thread of their own.

#include "RoundsAhead.h"

#include "TeamServer.h"

RoundsAhead::RoundsAhead(QString connection, qint64 after, int uploads, std::vector<qint64> skipped)
    : m_connection(std::move(connection)), m_uploads(uploads), m_skipped(std::move(skipped)),
      m_after(after), m_thread([this] { Fetch(); }) {}

RoundsAhead::~RoundsAhead() {
    {
        std::lock_guard hold(m_lock);
        m_stop = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

ServerResult<ServerRound> RoundsAhead::Next() {
    std::unique_lock hold(m_lock);
    m_changed.wait(hold, [this] { return !m_ready.empty(); });
    ServerResult<ServerRound> round = std::move(m_ready.front());
    m_ready.pop_front();
    hold.unlock();
    m_changed.notify_all();
    return round;
}

void RoundsAhead::Fetch() {
    // The connection is this thread's, and ends with it.
    ServerResult<std::unique_ptr<TeamServer>> server = TeamServer::Connect(m_connection);
    for (;;) {
        ServerResult<ServerRound> round = server ? (*server)->Fetch(m_after, m_uploads, m_skipped)
                                                 : ServerResult<ServerRound>(server.failure());
        // The last one to hand over: a failure, or nothing more is new.
        const bool last = !round || round->upTo == m_after;
        if (round)
            m_after = round->upTo;
        std::unique_lock hold(m_lock);
        m_changed.wait(hold, [this] { return m_stop || m_ready.empty(); });
        if (m_stop)
            return;
        m_ready.push_back(std::move(round));
        hold.unlock();
        m_changed.notify_all();
        if (last)
            return;
    }
}

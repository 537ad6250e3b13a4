#pragma once
// The rounds of a long pull fetched one ahead, on a thread and a server
// connection of their own, while the sync's thread stores the round before
// in the register: the server's work and the register's overlap instead of
// taking turns. Rounds come out in the server's order, each after the one
// before it; nothing is stored here, so the register still moves on round
// by round and a pull cut anywhere resumes where its last stored round
// ended.

#include "RowCopies.h"
#include "TeamServerError.h"

#include <QString>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

class RoundsAhead final {
public:
    // Fetches the rounds after upload `after` (as TeamServer::Fetch, with
    // `uploads` and `skipped`) over a new connection to `connection`.
    RoundsAhead(QString connection, qint64 after, int uploads, std::vector<qint64> skipped);
    // Stops fetching (a round under way ends first) and ends the thread.
    ~RoundsAhead();
    RoundsAhead(const RoundsAhead&) = delete;
    RoundsAhead& operator=(const RoundsAhead&) = delete;

    // The next round, waiting for it if need be: an empty round (upTo as
    // the round before) when nothing more is new, or why the server failed.
    ServerResult<ServerRound> Next();

private:
    void Fetch();

    const QString m_connection;
    const int m_uploads;
    const std::vector<qint64> m_skipped;
    qint64 m_after;

    std::mutex m_lock;
    std::condition_variable m_changed;
    // One round waits at most: a round of a big pull is megabytes.
    std::deque<ServerResult<ServerRound>> m_ready;
    bool m_stop = false;
    std::thread m_thread;
};

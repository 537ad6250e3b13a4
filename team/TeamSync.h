#pragma once
// A sync of a laptop's register with the team's server: the outbox goes up
// in batches (each one server transaction; a row leaves the outbox only
// once the server holds it with the same hash), then what the others
// uploaded comes down, upload after upload, in the order the server
// committed them. A server that is new to this register, or restored from
// a backup, gets every row of the register again (it adds what it lacks).
//
// Runs on the calling thread and blocks it while the server works: the
// window runs it on a worker thread (TeamSyncWorker.h), velotar-cli on
// its own. A long pull fetches its next round on a thread and connection
// of its own meanwhile (RoundsAhead.h). A failure leaves the register as consistent as a finished
// sync: what was confirmed is confirmed, the rest is sent next time.

#include "RowCopies.h"
#include "TeamServerError.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class LocalRegister;
class TeamServer;

// A connection to the server kept from one sync to the next (the window's
// worker keeps one): a sync with nothing new then costs a few statements
// rather than a new login. A sync connects anew when none is kept, or one
// for another server or password, and drops it when the server failed.
struct KeptServer {
    QString connection; // as given to TeamServer::Connect
    std::shared_ptr<TeamServer> server;
};

struct SyncOptions {
    // The server to use; empty: the one the register remembers. A server
    // given is remembered once it answered.
    QString server;
    // The password for this sync alone (the window's, from the desktop's
    // keyring); empty: libpq's own ways (~/.pgpass, PGPASSWORD). Never
    // remembered in the register.
    QString password;
    // Rows per upload, and uploads per round of fetching.
    int batchRows = 500;
    int roundUploads = 20;
    // Where the connection is kept between syncs; null: the sync's own.
    KeptServer* kept = nullptr;
    // Told, on the sync's thread, as a pull of several rounds comes down:
    // rows of the server's fetched so far, of those there were to fetch
    // when it began (SyncSentences::Fetching says it). Not called for a
    // pull of one round.
    std::function<void(qint64 fetched, qint64 total)> progress;
};

struct SyncReport {
    QString server; // as remembered, without a password
    int sent = 0;
    int received = 0;
    // A server other than the one this register synced with, or the same
    // one restored from a backup: everything was sent again.
    bool startedOver = false;
    std::vector<SyncNotice> refused;
    std::vector<int> conflictingSites;
    QDateTime finished;
};

ServerResult<SyncReport> SyncWithServer(LocalRegister& reg, const SyncOptions& options);

// What the register does not hold of a server's error: whether it is the
// server's or the line's (worth trying again later) or the register's.
bool ServerOutOfReach(const ServerError& error);

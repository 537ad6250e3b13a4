#pragma once
// What the program says about the sync with the team's server, in one
// place for every face: the window's status bar and its server dialog say
// these very words, and so does velotar-cli sync.

#include <QDateTime>
#include <QString>

namespace SyncSentences {

// The status after a sync that went through: "Rejestr: zsynchronizowano 10:15".
QString Synced(const QDateTime& finished);
// The status while the server is out of reach: "Rejestr: bez połączenia — czeka 2".
QString OutOfReach(int waiting);
// The status after a sync the server refused, with its reason.
QString Failed(const QString& reason);
// The status while a long pull comes down, rows fetched of the rows to
// fetch: "Rejestr: pobieranie 40 000 z 100 000…".
QString Fetching(qint64 fetched, qint64 total);

// When the register last synced, in local time: "02.05.2026 10:15", or
// "nigdy" for a register that has not synced yet.
QString LastSync(const QDateTime& lastSync);

} // namespace SyncSentences

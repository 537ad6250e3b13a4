#pragma once
// Rows of history as they are copied between a register and the team's
// server: every column that the row's content hash covers, in the forms the
// register stores (times as UTC text, UUIDs as 36 lower-case characters), so
// that a copy hashes to the same value wherever it is. The local ids and the
// numbers within a site are left out of the hash: they are each register's
// own (a version's number is the server's once the server has given it).

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct SiteCopy {
    QString uuid;
    QString createdAt;
    QString createdBy;
    QString contentHash;

    QString Hash() const; // what contentHash should be
};

struct RevisionCopy {
    QString uuid;
    QString siteUuid;
    QString parentUuid; // empty for a site's first revision
    // The other revisions a revision that settles conflicting details puts
    // an end to (sorted); empty for any other revision.
    QStringList mergedUuids;
    QString recordedAt;
    QString installer;
    QString name;
    QString address;
    QString sim;
    QString notes;
    bool archived = false;
    int serviceMonths = 12;
    QString contentHash;

    QString Hash() const;
};

struct VersionCopy {
    QString uuid;
    QString siteUuid;
    int number = 0; // the server's number when it came from the server
    QString recordedAt;
    QString installer;
    QString event; // the stored code: a newer Velotar's code is kept as it is
    QString port;
    QString adapterSerial;
    QByteArray zmk;
    QString zmkHash;
    QString moduleImageHash;
    QString check; // JSON text of a failed check, empty: none
    QString contentHash;

    QString Hash() const;
};

// A service visit. The checklist and the configuration check travel as the
// JSON texts the register keeps (VisitRows.h), voltages in tenths of a volt.
struct VisitCopy {
    QString uuid;
    QString siteUuid;
    QString recordedAt;
    QString installer;
    QString date; // "2026-12-13"
    QString kind; // the stored code: a newer Velotar's code is kept as it is
    QString items;
    std::optional<int> supplyDecivolts;
    std::optional<int> batteryDecivolts;
    QString check;
    QString notes;
    QString contentHash;

    QString Hash() const;
};

// Rows waiting in the register's outbox, oldest first: sites before their
// revisions and versions.
struct OutboxBatch {
    std::vector<SiteCopy> sites;
    std::vector<RevisionCopy> revisions;
    std::vector<VersionCopy> versions;
    std::vector<VisitCopy> visits;

    bool Empty() const {
        return sites.empty() && revisions.empty() && versions.empty() && visits.empty();
    }
    std::size_t Size() const {
        return sites.size() + revisions.size() + versions.size() + visits.size();
    }
};

// A row as the server holds it, read back after an upload: its hash, and
// for a version the number the server gave it.
struct ServerMark {
    QString uuid;
    QString contentHash;
    int number = 0;
};

// What the server holds of a batch sent to it, by the rows' UUIDs.
using ServerMarks = std::vector<ServerMark>;

// The rows of the uploads after the last one this register saw, up to and
// including upload `upTo`, whose random token tells a restored server from
// the one this register knew.
struct ServerRound {
    std::vector<SiteCopy> sites;
    std::vector<RevisionCopy> revisions;
    std::vector<VersionCopy> versions;
    std::vector<VisitCopy> visits;
    qint64 upTo = 0;
    QString upToToken;

    std::size_t Size() const {
        return sites.size() + revisions.size() + versions.size() + visits.size();
    }
};

// Something a sync did not take, said in words naming the site and the row.
struct SyncNotice {
    QString uuid;
    QString message;
};

// What a confirmation or a round changed in the register.
struct SyncChanges {
    int sent = 0;     // rows that left the outbox: the server holds them
    int received = 0; // rows added from the server
    std::vector<SyncNotice> refused;
    std::vector<int> conflictingSites; // sites with conflicting details after it
};

// What the register knows of its team's server.
struct TeamLink {
    QString server;       // the connection string, without a password; empty: none
    QString registerUuid; // this register's own identity, which its uploads carry
    QString identity;     // the server's identity, as last seen
    qint64 seen = 0;      // the last upload received
    QString seenToken;
    qint64 lastUpload = 0; // this register's last upload, and its token
    QString lastUploadToken;
    QDateTime lastSync; // invalid: never
    int waiting = 0;    // revisions and versions not yet on the server
    int refused = 0;    // rows the server holds otherwise: never sent again
};

#pragma once
// The team's register on a PostgreSQL server (Qt SQL, QPSQL): the schema
// "velotar" that `server init` creates or upgrades, installers' logins, and
// the two things a laptop does there: upload a batch of its outbox in one
// server transaction, and fetch what was uploaded after the last upload it
// saw. Values go only as bound values of constant statements.
//
// An object lives on the thread that connected it; the window's sync runs
// on a worker thread with a connection of its own.

#include "RowCopies.h"
#include "TeamServerError.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class ServerLink;

class TeamServer final {
public:
    // The schema version this program writes and reads.
    static constexpr int SchemaVersion = 2;

    // Connects as an installer (or the administrator) and checks that the
    // server holds a schema this program knows.
    static ServerResult<std::unique_ptr<TeamServer>> Connect(const QString& connection);

    // As the administrator: creates the schema and the role
    // velotar_installer, or brings an older schema up to date, in one
    // transaction. Refused on a schema of a newer Velotar.
    struct Initialised {
        int fromVersion = 0; // 0: the schema was created
        QString identity;
    };
    static ServerResult<Initialised> Init(const QString& connection);

    ~TeamServer();
    TeamServer(const TeamServer&) = delete;
    TeamServer& operator=(const TeamServer&) = delete;

    // The server's identity, made by `server init`: a server that answers
    // with another one is not the server a register synced with.
    const QString& Identity() const { return m_identity; }

    // Reads the identity and the schema's version again, as Connect does:
    // a connection kept from an earlier sync may outlive a `server init`.
    ServerStatus Recheck();

    // As the administrator: a login role that is an installer. Without a
    // password the login authenticates otherwise (a certificate, peer).
    ServerStatus AddInstaller(const QString& login, const std::optional<QString>& password);

    // One batch of a laptop's outbox in one transaction, rows the server
    // holds already left as they are; then what the server holds under
    // each UUID of the batch.
    struct Uploaded {
        qint64 upload = 0;
        QString token;
        ServerMarks marks;
    };
    ServerResult<Uploaded> Upload(const QString& registerUuid, const OutboxBatch& batch);

    // The token of upload `upload`; empty when the server has no such
    // upload (a server restored from a backup older than it).
    ServerResult<QString> UploadToken(qint64 upload);

    // The rows of up to `uploads` uploads after upload `after`, oldest
    // first, but those of the uploads `skipped` (the ones a laptop has just
    // made, whose every row it holds and has confirmed). An empty round
    // (upTo == after) means nothing is new.
    ServerResult<ServerRound> Fetch(qint64 after, int uploads,
                                    const std::vector<qint64>& skipped = {});

    // How many rows of history the uploads after upload `after`, but the
    // uploads `skipped`, brought.
    ServerResult<qint64> RowsAfter(qint64 after, const std::vector<qint64>& skipped = {});

    // Rows and bytes the schema holds (for the benchmark and the status).
    struct Size {
        qint64 versions = 0;
        qint64 bytes = 0;
    };
    ServerResult<Size> Measure();

private:
    explicit TeamServer(std::unique_ptr<ServerLink> link);

    std::unique_ptr<ServerLink> m_link;
    QString m_identity;
};

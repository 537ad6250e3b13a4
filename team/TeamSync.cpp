// One sync: connect, notice a new or restored server, upload the outbox,
// fetch the others' uploads, note the time.

#include "TeamSync.h"

#include "LocalRegister.h"
#include "RegisterSentences.h"
#include "RoundsAhead.h"
#include "ServerConnection.h"
#include "TeamServer.h"

#include <algorithm>
#include <optional>

using RegisterSentences::Quoted;

namespace {

ServerError Local(const RegisterError& error) {
    return ServerError{ServerFault::Register, error.message};
}

void Add(SyncReport& report, const SyncChanges& changes) {
    report.sent += changes.sent;
    report.received += changes.received;
    // A row refused when it was sent comes back refused when fetched: said once.
    for (const SyncNotice& notice : changes.refused)
        if (std::none_of(report.refused.begin(), report.refused.end(),
                         [&notice](const SyncNotice& said) { return said.uuid == notice.uuid; }))
            report.refused.push_back(notice);
    for (int site : changes.conflictingSites)
        if (std::find(report.conflictingSites.begin(), report.conflictingSites.end(), site) ==
            report.conflictingSites.end())
            report.conflictingSites.push_back(site);
}

// The server is not the one this register last synced with: another
// identity, or it lacks an upload this register saw or made (a backup
// restored from before it).
ServerResult<bool> Forgotten(TeamServer& server, const TeamLink& link) {
    if (link.identity != server.Identity())
        return true;
    for (const auto& [upload, token] :
         {std::pair{link.seen, link.seenToken}, std::pair{link.lastUpload, link.lastUploadToken}}) {
        if (upload == 0)
            continue;
        ServerResult<QString> held = server.UploadToken(upload);
        if (!held)
            return held.failure();
        if (*held != token)
            return true;
    }
    return false;
}

// The kept connection when it is to the same server, rechecked; otherwise
// a new one, kept from now on.
ServerResult<std::shared_ptr<TeamServer>> Connected(const SyncOptions& options,
                                                    const QString& connection) {
    KeptServer* const kept = options.kept;
    if (kept && kept->server && kept->connection == connection) {
        if (ServerStatus known = kept->server->Recheck(); known)
            return kept->server;
        kept->server.reset(); // broken, or the server changed: a new login says how
    }
    ServerResult<std::unique_ptr<TeamServer>> connected = TeamServer::Connect(connection);
    if (!connected)
        return connected.failure();
    std::shared_ptr<TeamServer> server = std::move(connected).value();
    if (kept)
        *kept = KeptServer{connection, server};
    return server;
}

ServerResult<SyncReport> Synced(LocalRegister& reg, const SyncOptions& options);

} // namespace

bool ServerOutOfReach(const ServerError& error) {
    return error.fault == ServerFault::Unreachable;
}

ServerResult<SyncReport> SyncWithServer(LocalRegister& reg, const SyncOptions& options) {
    ServerResult<SyncReport> report = Synced(reg, options);
    // A server that failed mid-way may have left the line or a transaction
    // in any state: the next sync logs in again.
    if (!report && options.kept)
        options.kept->server.reset();
    return report;
}

namespace {

ServerResult<SyncReport> Synced(LocalRegister& reg, const SyncOptions& options) {
    RegisterResult<TeamLink> link = reg.Link();
    if (!link)
        return Local(link.failure());
    const QString given = options.server.trimmed();
    const QString connection = given.isEmpty() ? link->server : given;
    if (connection.isEmpty())
        return ServerFailure(ServerFault::BadConnection,
                             QStringLiteral("Rejestr nie zna serwera zespołu: podaj go raz, "
                                            "„velotar-cli sync --server POŁĄCZENIE”."));
    ServerResult<ServerConnection::Parameters> parameters = ServerConnection::Parse(connection);
    if (!parameters)
        return parameters.failure();
    if (reg.ReadOnly())
        return ServerFailure(ServerFault::Register, reg.ReadOnlyReason());

    const QString login = options.password.isEmpty()
                              ? connection
                              : ServerConnection::WithPassword(*parameters, options.password);
    ServerResult<std::shared_ptr<TeamServer>> connected = Connected(options, login);
    if (!connected)
        return connected.failure();
    TeamServer& server = **connected;

    SyncReport report;
    report.server = ServerConnection::WithoutPassword(*parameters);
    if (report.server != link->server)
        if (RegisterStatus remembered = reg.SetServer(report.server); !remembered)
            return Local(remembered.failure());

    ServerResult<bool> forgotten = Forgotten(server, *link);
    if (!forgotten)
        return forgotten.failure();
    if (*forgotten) {
        if (RegisterStatus again = reg.StartOver(server.Identity()); !again)
            return Local(again.failure());
        // A first sync queues what is queued already: nothing to say.
        report.startedOver = !link->identity.isEmpty();
        link = reg.Link();
        if (!link)
            return Local(link.failure());
    }

    // This sync's own uploads: every row of them is here and confirmed, so
    // fetching them back would change nothing.
    std::vector<qint64> ownUploads;
    for (;;) {
        RegisterResult<OutboxBatch> batch = reg.Outbox(options.batchRows);
        if (!batch)
            return Local(batch.failure());
        if (batch->Empty())
            break;
        ServerResult<TeamServer::Uploaded> uploaded = server.Upload(link->registerUuid, *batch);
        if (!uploaded)
            return uploaded.failure();
        if (RegisterStatus noted = reg.NoteUpload(uploaded->upload, uploaded->token); !noted)
            return Local(noted.failure());
        ownUploads.push_back(uploaded->upload);
        RegisterResult<SyncChanges> confirmed = reg.ConfirmSent(*batch, uploaded->marks);
        if (!confirmed)
            return Local(confirmed.failure());
        Add(report, *confirmed);
        // Every row of a batch is either confirmed or refused; a batch that
        // moved nothing would come back forever.
        if (confirmed->sent == 0 && confirmed->refused.empty())
            return ServerFailure(ServerFault::Failed,
                                 QStringLiteral("Serwer rejestru %1 nie przyjął wysłanych "
                                                "wierszy; spróbuj ponownie później.")
                                     .arg(Quoted(report.server)));
    }

    qint64 seen = link->seen;
    ServerResult<ServerRound> round = server.Fetch(seen, options.roundUploads, ownUploads);
    if (!round)
        return round.failure();
    // A pull of more than one round: the rest are fetched ahead while each
    // is stored, and its course is told. (Rows fetched, of the rows there
    // were to fetch when it began.)
    std::optional<RoundsAhead> ahead;
    qint64 fetched = 0;
    qint64 total = 0;
    if (round->upTo != seen) {
        ServerResult<qint64> rows = server.RowsAfter(seen, ownUploads);
        if (!rows)
            return rows.failure();
        if (*rows > static_cast<qint64>(round->Size())) {
            total = *rows;
            ahead.emplace(login, round->upTo, options.roundUploads, ownUploads);
            if (options.progress)
                options.progress(0, total);
        }
    }
    while (round->upTo != seen) {
        RegisterResult<SyncChanges> received = reg.Receive(*round);
        if (!received)
            return Local(received.failure());
        // Rows of this register that came back only confirm what the
        // upload confirmed already.
        SyncChanges counted = *received;
        counted.sent = 0;
        Add(report, counted);
        seen = round->upTo;
        if (ahead) {
            fetched += static_cast<qint64>(round->Size());
            // Uploads made while the pull runs come down with it.
            total = std::max(total, fetched);
            if (options.progress)
                options.progress(fetched, total);
        }
        round = ahead ? ahead->Next() : server.Fetch(seen, options.roundUploads, ownUploads);
        if (!round)
            return round.failure();
    }

    report.finished = QDateTime::currentDateTimeUtc();
    if (RegisterStatus noted = reg.NoteSynced(report.finished); !noted)
        return Local(noted.failure());
    return report;
}

} // namespace

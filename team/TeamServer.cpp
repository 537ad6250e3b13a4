// The team's server over QPSQL: the connection and the installer's words
// for what libpq and the server say, the schema's creation and upgrade,
// logins, uploads and fetches.

#include "TeamServer.h"

#include "BoundStatement.h"
#include "RegisterSentences.h"
#include "ServerConnection.h"
#include "ServerSchema.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

#include <functional>

using RegisterSentences::Quoted;

namespace {

// The Qt SQL driver name, used both to check that the plugin is installed and to register each
// named connection.
const QString Driver = QStringLiteral("QPSQL");

// How long a connection attempt waits for a server that does not answer,
// unless the connection string says otherwise.
const QString ConnectTimeoutSeconds = QStringLiteral("10");

// Case-insensitive substring test that returns true at the first phrase found in text and false
// when none matches. ConnectFailure uses it to sort libpq's free text into faults.
bool Says(const QString& text, std::initializer_list<const char*> phrases) {
    for (const char* phrase : phrases)
        if (text.contains(QLatin1String(phrase), Qt::CaseInsensitive))
            return true;
    return false;
}

// What libpq said when the connection was not made, in the installer's
// words; libpq's own text follows for the administrator.
ServerError ConnectFailure(const QString& server, const QSqlError& error) {
    // Prefers the server's own text and falls back to the error's combined text when that is
    // blank, so the sentence carries whatever Qt reported.
    const QString detail = error.databaseText().trimmed().isEmpty()
                               ? error.text().trimmed()
                               : error.databaseText().trimmed();
    // libpq's words go inside the sentence, before its full stop.
    const auto said = [&detail](const QString& sentence) {
        // chopped(1) drops the sentence's final full stop before the detail goes in. With detail
        // "timeout  expired", "…rejestru X." becomes "…rejestru X (timeout expired).".
        // simplified() also folds libpq's multi-line text onto one line.
        return sentence.chopped(1) + QStringLiteral(" (%1).").arg(detail.simplified());
    };
    // The order of the tests matters: authentication is tested first, so a text that mentions both
    // a password failure and SSL is reported as WrongPassword.
    if (Says(detail, {"password authentication failed", "no password supplied",
                      "authentication failed", "password is required"}))
        return ServerFailure(
            ServerFault::WrongPassword,
            said(QStringLiteral("Serwer rejestru %1 odrzucił logowanie: złe hasło albo "
                                "brak hasła (~/.pgpass, PGPASSWORD).")
                     .arg(Quoted(server))));
    // Any mention of SSL, a certificate, missing encryption or GSSAPI is reported as the required
    // encrypted connection being refused.
    if (Says(detail, {"SSL", "certificate", "no encryption", "GSSAPI"}))
        return ServerFailure(ServerFault::TlsRefused,
                             said(QStringLiteral("Nie nawiązano szyfrowanego połączenia z serwerem "
                                                 "rejestru %1, a jest wymagane (sslmode).")
                                      .arg(Quoted(server))));
    // Whatever matched neither list above is reported as Unreachable.
    return ServerFailure(
        ServerFault::Unreachable,
        said(QStringLiteral("Brak połączenia z serwerem rejestru %1.").arg(Quoted(server))));
}

} // namespace

// One connection of this thread to the server; statements with bound values.
class ServerLink final {
public:
    // Turns the user's connection text into a libpq option string and opens a uniquely named
    // QSqlDatabase with it. If the open fails, the half-built link is destroyed on return, and its
    // destructor removes the registered connection.
    static ServerResult<std::unique_ptr<ServerLink>> Open(const QString& given) {
        // A parse failure is passed on unchanged, before the driver is checked.
        ServerResult<ServerConnection::Parameters> parsed = ServerConnection::Parse(given);
        if (!parsed)
            return parsed.failure();
        ServerConnection::Parameters parameters = *parsed;
        // Computed before the defaults below are appended, so messages name the server as the user
        // gave it, minus the password.
        const QString shown = ServerConnection::WithoutPassword(parameters);
        // Checked before any connection is registered, so a missing plugin gives an explanatory
        // sentence rather than a driver error.
        if (!QSqlDatabase::isDriverAvailable(Driver))
            return ServerFailure(ServerFault::Unreachable,
                                 QStringLiteral("Brak sterownika PostgreSQL dla Qt (pakiet "
                                                "libqt6sql6-psql): nie można połączyć się z "
                                                "serwerem rejestru."));
        // Defaults are added only when absent, so the connection string wins. For example, "host=a
        // connect_timeout=3" keeps 3 and gains application_name='velotar'.
        if (ServerConnection::Value(parameters, QStringLiteral("connect_timeout")).isEmpty())
            parameters.append({QStringLiteral("connect_timeout"), ConnectTimeoutSeconds});
        if (ServerConnection::Value(parameters, QStringLiteral("application_name")).isEmpty())
            parameters.append({QStringLiteral("application_name"), QStringLiteral("velotar")});
        // Each value is single-quoted, with backslashes and quotes escaped, as libpq's key='value'
        // syntax requires. For example, a password o'k becomes password='o\'k'.
        QStringList options;
        for (const auto& [key, value] : parameters) {
            QString quoted = value;
            // Backslashes are escaped before quotes; in the other order the backslash just added
            // before each quote would be doubled.
            quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
            options << key + QStringLiteral("='") + quoted + u'\'';
        }
        // A fresh UUID gives each link its own entry in Qt's process-wide connection registry, so
        // two links do not share a name.
        const QString name =
            QStringLiteral("velotar-server-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        // Created before the connection is registered so that, if open() fails below, its
        // destructor still closes and removes the named connection.
        std::unique_ptr<ServerLink> self(new ServerLink(name, shown));
        QSqlDatabase db = QSqlDatabase::addDatabase(Driver, name);
        // The options are joined with ';', the separator the QPSQL driver expects.
        db.setConnectOptions(options.join(u';'));
        if (!db.open())
            return ConnectFailure(shown, db.lastError());
        return self;
    }

    // The order of teardown matters. The kept prepared queries go first, then the connection is
    // closed in an inner scope, so no QSqlDatabase handle is alive when removeDatabase runs;
    // otherwise Qt warns that the connection is still in use.
    ~ServerLink() {
        m_statements.Clear();
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }

    // The connection without its password; every error sentence names the server with it.
    const QString& Shown() const { return m_shown; }

    // The last statement failed for want of the schema or its table.
    bool Missing() const { return m_lastCode == u"42P01" || m_lastCode == u"3F000"; }

    // The query that ran the statement, prepared once on this connection
    // and kept; its caller finishes it.
    ServerResult<std::shared_ptr<QSqlQuery>> Execute(const QString& sql,
                                                     const QVariantList& values = {}) {
        // Cleared first so that Missing describes only this statement: a success leaves it empty,
        // and a failure sets it through Failure.
        m_lastCode.clear();
        std::shared_ptr<QSqlQuery> query = m_statements.Run(sql, values);
        // An inactive query means preparing or executing failed. Its lastError carries the
        // SQLSTATE that Failure classifies.
        if (!query->isActive())
            return Failure(query->lastError());
        return query;
    }

    // Runs a statement and hands each result row to row in turn. When row is empty, any returned
    // rows are discarded. An error met while stepping through rows is reported after the rows
    // already read have been handed over.
    ServerStatus Run(const QString& sql, const QVariantList& values = {},
                     const std::function<void(const QSqlQuery&)>& row = {}) {
        ServerResult<std::shared_ptr<QSqlQuery>> query = Execute(sql, values);
        if (!query)
            return query.failure();
        QSqlQuery& result = **query;
        // A default-constructed status counts as success, which is also what `return {}` yields
        // elsewhere.
        ServerStatus read;
        if (row) {
            while (result.next())
                row(result);
            if (result.lastError().isValid())
                read = Failure(result.lastError());
        }
        // finish() runs even after a row error, so the kept query is released and can run again.
        result.finish();
        return read;
    }

    // Returns only the first column of the first row. No row gives an invalid QVariant, which
    // toBool, toInt and isNull read as false, 0 and null.
    ServerResult<QVariant> Value(const QString& sql, const QVariantList& values = {}) {
        ServerResult<std::shared_ptr<QSqlQuery>> query = Execute(sql, values);
        if (!query)
            return query.failure();
        QSqlQuery& result = **query;
        const QVariant value = result.next() ? result.value(0) : QVariant();
        result.finish();
        return value;
    }

    // Runs `work` in one transaction: committed when it succeeds, rolled
    // back otherwise (a broken line rolls it back on the server by itself).
    template <class Work> auto Transaction(Work&& work) -> decltype(work()) {
        using Result = decltype(work());
        // Plain BEGIN and COMMIT on this one connection, so every statement that work runs between
        // them belongs to the transaction.
        if (ServerStatus begun = Run(QStringLiteral("BEGIN")); !begun)
            return Result(begun.failure());
        // Result must test as a bool and be constructible from a failure, as ServerResult and
        // ServerStatus are.
        Result result = work();
        if (!result) {
            // The rollback's own outcome is ignored; the caller sees the work's failure.
            Run(QStringLiteral("ROLLBACK"));
            return result;
        }
        // A failed COMMIT replaces the work's successful result with the commit's failure, so the
        // caller does not keep a result the server did not store.
        if (ServerStatus committed = Run(QStringLiteral("COMMIT")); !committed)
            return Result(committed.failure());
        return result;
    }

    // Classifies a statement error by its SQLSTATE and records the code for Missing. 42501
    // (insufficient privilege) becomes Denied. Classes 08 and 57, and an error with no code,
    // become Unreachable. Any other code becomes Failed, with the code in brackets, e.g.
    // "[23505]", which AddInstaller searches for.
    ServerError Failure(const QSqlError& error) {
        const QString code = error.nativeErrorCode();
        m_lastCode = code;
        const QString detail =
            (error.databaseText().isEmpty() ? error.text() : error.databaseText()).simplified();
        if (code == u"42501")
            return ServerFailure(ServerFault::Denied,
                                 QStringLiteral("Serwer rejestru %1 odmówił: brak uprawnień (%2).")
                                     .arg(Quoted(m_shown), detail));
        if (code.isEmpty() || code.startsWith(QStringLiteral("08")) ||
            code.startsWith(QStringLiteral("57")))
            return ServerFailure(ServerFault::Unreachable,
                                 QStringLiteral("Połączenie z serwerem rejestru %1 zostało "
                                                "przerwane (%2).")
                                     .arg(Quoted(m_shown), detail));
        return ServerFailure(ServerFault::Failed,
                             QStringLiteral("Błąd serwera rejestru %1: %2 [%3].")
                                 .arg(Quoted(m_shown), detail, code));
    }

private:
    // m_statements is built from m_name, so m_name must stay declared before it, since members
    // initialise in declaration order.
    ServerLink(QString name, QString shown)
        : m_name(std::move(name)), m_shown(std::move(shown)), m_statements(m_name) {}

    // The name of this link's entry in Qt's connection registry, needed again at teardown.
    QString m_name;
    QString m_shown;
    // The SQLSTATE of the last failed statement, empty after a success.
    QString m_lastCode;
    BoundStatement::Kept m_statements;
};

namespace {

// The schema's version on the server; 0 when there is none.
ServerResult<int> SchemaVersionOf(ServerLink& link) {
    // to_regclass yields NULL rather than an error when the schema or table is absent. A bare
    // server therefore reads as version 0 instead of raising an error, which would abort Init's
    // transaction.
    ServerResult<QVariant> present =
        link.Value(QStringLiteral("SELECT to_regclass('velotar.server_info') IS NOT NULL"));
    if (!present)
        return present.failure();
    if (!present->toBool())
        return 0;
    ServerResult<QVariant> version = link.Value(
        QStringLiteral("SELECT value FROM velotar.server_info WHERE key = 'schema_version'"));
    if (!version)
        return version.failure();
    // A missing schema_version row gives an invalid value, which reads as 0.
    return version->toInt();
}

// Used when the server's version is above SchemaVersion; neither Connect nor Init goes on with
// such a server.
ServerError Newer(const ServerLink& link, int version) {
    return ServerFailure(ServerFault::NewerSchema,
                         QStringLiteral("Serwer rejestru %1 ma schemat nowszego Velotara (wersja "
                                        "%2, ten program zna wersje do %3): zaktualizuj Velotar.")
                             .arg(Quoted(link.Shown()), QString::number(version),
                                  QString::number(TeamServer::SchemaVersion)));
}

// The UUIDs of a batch as one bound value: a PostgreSQL array literal.
// (They are the register's own 36-character texts, so need no quoting.)
template <class Rows> QString UuidArray(const Rows& rows) {
    // Rows with uuids a and b give "{a,b}", bound as one text and cast to uuid[] in the query.
    QStringList uuids;
    for (const auto& row : rows)
        uuids << row.uuid;
    return u'{' + uuids.join(u',') + u'}';
}

// Upload numbers as one bound value: a PostgreSQL array literal.
QString UploadArray(const std::vector<qint64>& uploads) {
    // {5, 9} gives "{5,9}". An empty vector gives "{}", and `upload <> ALL` over an empty array is
    // true, so nothing is skipped.
    QStringList numbers;
    for (qint64 upload : uploads)
        numbers << QString::number(upload);
    return u'{' + numbers.join(u',') + u'}';
}

// An empty text goes up as a typed SQL NULL, a null QString variant.
QVariant TextOrNull(const QString& text) {
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

// The opposite choice: a null QString goes up as the empty text '' rather than NULL.
QVariant Text(const QString& text) {
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

// A SQL NULL reads back as a null QString, matching TextOrNull on the way up.
QString TextOf(const QSqlQuery& row, int column) {
    return row.isNull(column) ? QString() : row.value(column).toString();
}

// Each table's columns once, in the order the copies read them (SiteOf,
// RevisionOf, VersionOf) and the uploads bind them.
const QString SiteColumns = QStringLiteral("uuid, created_at, created_by, content_hash");
// merged_uuids is one space-separated text: Upload joins mergedUuids with spaces, and RevisionOf
// splits it again.
const QString RevisionColumns =
    QStringLiteral("uuid, site_uuid, parent_uuid, merged_uuids, recorded_at, installer, name, "
                   "address, sim, notes, archived, content_hash, service_months");
// Upload inserts 0 for number and reads the stored value back with the marks. Fetch reads it
// through this list.
const QString VersionColumns =
    QStringLiteral("uuid, site_uuid, number, recorded_at, installer, event, port, adapter_serial, "
                   "zmk, zmk_hash, module_image_hash, check_result, content_hash");
// supply_decivolts and battery_decivolts may be NULL; VisitOf reads them through NumberOrNone.
const QString VisitColumns =
    QStringLiteral("uuid, site_uuid, recorded_at, installer, visit_date, kind, items, "
                   "supply_decivolts, battery_decivolts, check_result, notes, content_hash");

// Reads columns by position, in SiteColumns' order, so reordering that constant means reordering
// these indices.
SiteCopy SiteOf(const QSqlQuery& row) {
    return {TextOf(row, 0), TextOf(row, 1), TextOf(row, 2), TextOf(row, 3)};
}

RevisionCopy RevisionOf(const QSqlQuery& row) {
    RevisionCopy r;
    r.uuid = TextOf(row, 0);
    r.siteUuid = TextOf(row, 1);
    r.parentUuid = TextOf(row, 2);
    // "a b" gives [a, b]; NULL or an empty text gives an empty list.
    r.mergedUuids = TextOf(row, 3).split(u' ', Qt::SkipEmptyParts);
    r.recordedAt = TextOf(row, 4);
    r.installer = TextOf(row, 5);
    r.name = TextOf(row, 6);
    r.address = TextOf(row, 7);
    r.sim = TextOf(row, 8);
    r.notes = TextOf(row, 9);
    // Read with toBool and toInt, so a NULL here comes back as false or 0.
    r.archived = row.value(10).toBool();
    r.contentHash = TextOf(row, 11);
    r.serviceMonths = row.value(12).toInt();
    return r;
}

VersionCopy VersionOf(const QSqlQuery& row) {
    VersionCopy v;
    v.uuid = TextOf(row, 0);
    v.siteUuid = TextOf(row, 1);
    v.number = row.value(2).toInt();
    v.recordedAt = TextOf(row, 3);
    v.installer = TextOf(row, 4);
    v.event = TextOf(row, 5);
    v.port = TextOf(row, 6);
    v.adapterSerial = TextOf(row, 7);
    // The zmk column is read as raw bytes, not text.
    v.zmk = row.value(8).toByteArray();
    v.zmkHash = TextOf(row, 9);
    v.moduleImageHash = TextOf(row, 10);
    v.check = TextOf(row, 11);
    v.contentHash = TextOf(row, 12);
    return v;
}

// Keeps NULL apart from 0, so an unmeasured voltage stays unmeasured rather than reading as 0.
std::optional<int> NumberOrNone(const QSqlQuery& row, int column) {
    return row.isNull(column) ? std::nullopt : std::optional<int>(row.value(column).toInt());
}

QVariant NumberOrNull(const std::optional<int>& number) {
    // No value binds a typed integer NULL.
    return number ? QVariant(*number) : QVariant(QMetaType(QMetaType::Int));
}

VisitCopy VisitOf(const QSqlQuery& row) {
    VisitCopy w;
    w.uuid = TextOf(row, 0);
    w.siteUuid = TextOf(row, 1);
    w.recordedAt = TextOf(row, 2);
    w.installer = TextOf(row, 3);
    w.date = TextOf(row, 4);
    w.kind = TextOf(row, 5);
    w.items = TextOf(row, 6);
    w.supplyDecivolts = NumberOrNone(row, 7);
    w.batteryDecivolts = NumberOrNone(row, 8);
    w.check = TextOf(row, 9);
    w.notes = TextOf(row, 10);
    w.contentHash = TextOf(row, 11);
    return w;
}

} // namespace

// Takes ownership of the link; the connection lives as long as this TeamServer.
TeamServer::TeamServer(std::unique_ptr<ServerLink> link) : m_link(std::move(link)) {}

// Defined here, where ServerLink is complete, as std::unique_ptr's deleter requires.
TeamServer::~TeamServer() = default;

// Succeeds only when the link opens and Recheck finds exactly SchemaVersion. On a failure, server
// and its link are destroyed on return.
ServerResult<std::unique_ptr<TeamServer>> TeamServer::Connect(const QString& connection) {
    ServerResult<std::unique_ptr<ServerLink>> link = ServerLink::Open(connection);
    if (!link)
        return link.failure();
    std::unique_ptr<TeamServer> server(new TeamServer(std::move(link).value()));
    if (ServerStatus known = server->Recheck(); !known)
        return known.failure();
    return server;
}

// Reads identity and version in one query. A missing schema or table (42P01 or 3F000, through
// Missing) is not passed on as an error: version stays 0 and NoSchema is returned. Other errors
// are passed on.
ServerStatus TeamServer::Recheck() {
    ServerLink& db = *m_link;
    // One round trip: a sync with nothing new is mostly the connection.
    int version = 0;
    QString identity;
    ServerStatus read = db.Run(QStringLiteral("SELECT key, value FROM velotar.server_info "
                                              "WHERE key IN ('schema_version', 'identity')"),
                               {}, [&](const QSqlQuery& row) {
                                   if (row.value(0).toString() == u"identity")
                                       identity = row.value(1).toString();
                                   else
                                       version = row.value(1).toInt();
                               });
    if (!read && !db.Missing())
        return read.failure();
    // Set before the version checks, so the identity is known even when the schema is too old or
    // too new. It is empty when the row is absent.
    m_identity = identity;
    if (version == 0)
        return ServerFailure(
            ServerFault::NoSchema,
            QStringLiteral("Na serwerze %1 nie ma rejestru Velotara: administrator "
                           "tworzy go poleceniem „velotar-cli server init”.")
                .arg(Quoted(db.Shown())));
    if (version > SchemaVersion)
        return Newer(db, version);
    // Rows this program sends (visits) would have no table there.
    if (version < SchemaVersion)
        return ServerFailure(
            ServerFault::NoSchema,
            QStringLiteral("Rejestr na serwerze %1 ma schemat starszego Velotara (wersja %2): "
                           "administrator aktualizuje go poleceniem „velotar-cli server init”.")
                .arg(Quoted(db.Shown()), QString::number(version)));
    return {};
}

// Opens a bare link rather than a TeamServer, because Connect's Recheck would refuse a server
// without the current schema. All steps run in one transaction, so a failing step leaves the
// server at its previous version. The result carries the version found before the upgrade (0 on a
// fresh server) and the identity.
ServerResult<TeamServer::Initialised> TeamServer::Init(const QString& connection) {
    ServerResult<std::unique_ptr<ServerLink>> opened = ServerLink::Open(connection);
    if (!opened)
        return opened.failure();
    ServerLink& db = **opened;
    // pg_advisory_xact_lock is released by the commit or rollback. Its key differs from
    // UploadLock's.
    return db.Transaction([&]() -> ServerResult<Initialised> {
        // Two administrators starting `server init` at once: one waits.
        if (ServerStatus locked = db.Run(QStringLiteral("SELECT pg_advisory_xact_lock(?)"),
                                         {ServerSchema::UploadLock + 1});
            !locked)
            return locked.failure();
        // Read under the lock, so a second init sees the version the first one committed.
        ServerResult<int> version = SchemaVersionOf(db);
        if (!version)
            return version.failure();
        if (*version > SchemaVersion)
            return Newer(db, *version);
        // Runs each step above the found version. With version 2 and SchemaVersion 4, Step(3) then
        // Step(4) run; with the versions equal, none run and only the version row is written.
        for (int step = *version + 1; step <= SchemaVersion; ++step)
            for (const QString& statement : ServerSchema::Step(step))
                if (ServerStatus done = db.Run(statement); !done)
                    return done.failure();
        // The upsert inserts the row on a fresh server and overwrites it on an upgrade.
        if (ServerStatus noted = db.Run(
                QStringLiteral("INSERT INTO velotar.server_info (key, value) "
                               "VALUES ('schema_version', ?) ON CONFLICT (key) DO UPDATE SET "
                               "value = EXCLUDED.value"),
                {QString::number(SchemaVersion)});
            !noted)
            return noted.failure();
        // Read after the steps, in the same transaction, so it reflects any row the steps wrote.
        ServerResult<QVariant> identity = db.Value(
            QStringLiteral("SELECT value FROM velotar.server_info WHERE key = 'identity'"));
        if (!identity)
            return identity.failure();
        return Initialised{*version, identity->toString()};
    });
}

// An empty or blank login is refused before the server is asked. A missing password binds a typed
// NULL.
ServerStatus TeamServer::AddInstaller(const QString& login,
                                      const std::optional<QString>& password) {
    if (login.trimmed().isEmpty())
        return ServerFailure(ServerFault::BadConnection,
                             QStringLiteral("Nie podano nazwy logowania instalatora."));
    ServerResult<std::shared_ptr<QSqlQuery>> added = m_link->Execute(
        QStringLiteral("SELECT velotar.add_installer(?, ?)"),
        {login, password ? QVariant(*password) : QVariant(QMetaType(QMetaType::QString))});
    if (!added) {
        // SQLSTATE 42710 (duplicate object) is found in the error's text, where Failure puts the
        // code in brackets. It is reported as an existing role that is not an installer, left
        // unchanged.
        if (added.failure().fault == ServerFault::Failed &&
            QString::fromStdString(added.error()).contains(QLatin1String("42710")))
            return ServerFailure(ServerFault::Denied,
                                 QStringLiteral("Rola %1 już istnieje na serwerze i nie jest "
                                                "instalatorem Velotara: nie zmieniono jej.")
                                     .arg(Quoted(login)));
        return added.failure();
    }
    (*added)->finish();
    return {};
}

// Every insert and the read-back of marks share one transaction, so either the whole batch lands
// under one upload number or nothing does. Rows already on the server are kept (ON CONFLICT DO
// NOTHING), so sending a batch again adds nothing for those UUIDs.
ServerResult<TeamServer::Uploaded> TeamServer::Upload(const QString& registerUuid,
                                                      const OutboxBatch& batch) {
    ServerLink& db = *m_link;
    return db.Transaction([&]() -> ServerResult<Uploaded> {
        Uploaded uploaded;
        // The upload's row first: its trigger puts this upload in line.
        ServerStatus begun =
            db.Run(QStringLiteral("INSERT INTO velotar.uploads (register) VALUES (CAST(? AS uuid)) "
                                  "RETURNING id, token"),
                   {registerUuid}, [&uploaded](const QSqlQuery& row) {
                       // The upload's number and token as the server assigned them through
                       // RETURNING.
                       uploaded.upload = row.value(0).toLongLong();
                       uploaded.token = row.value(1).toString();
                   });
        if (!begun)
            return begun.failure();
        // Sites go in before revisions, versions and visits, the rows that name a site by
        // site_uuid.
        for (const SiteCopy& s : batch.sites)
            if (ServerStatus done = db.Run(
                    QStringLiteral("INSERT INTO velotar.sites (") + SiteColumns +
                        QStringLiteral(") VALUES (CAST(? AS uuid), ?, ?, ?) "
                                       "ON CONFLICT (uuid) DO NOTHING"),
                    {s.uuid, Text(s.createdAt), Text(s.createdBy), s.contentHash});
                !done)
                return done.failure();
        // mergedUuids is joined with spaces; an empty list becomes NULL through TextOrNull.
        for (const RevisionCopy& r : batch.revisions)
            if (ServerStatus done = db.Run(
                    QStringLiteral("INSERT INTO velotar.site_revisions (") + RevisionColumns +
                        QStringLiteral(") VALUES (CAST(? AS uuid), CAST(? AS uuid), "
                                       "CAST(? AS uuid), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                                       "ON CONFLICT (uuid) DO NOTHING"),
                    {r.uuid, r.siteUuid, TextOrNull(r.parentUuid),
                     TextOrNull(r.mergedUuids.join(u' ')), Text(r.recordedAt), Text(r.installer),
                     Text(r.name), Text(r.address), Text(r.sim), Text(r.notes), r.archived,
                     r.contentHash, r.serviceMonths});
                !done)
                return done.failure();
        // number is inserted as 0; the marks below return what the server stored.
        for (const VersionCopy& v : batch.versions)
            if (ServerStatus done = db.Run(
                    QStringLiteral("INSERT INTO velotar.versions (") + VersionColumns +
                        QStringLiteral(") VALUES (CAST(? AS uuid), CAST(? AS uuid), 0, ?, ?, ?, "
                                       "?, ?, ?, ?, ?, ?, ?) ON CONFLICT (uuid) DO NOTHING"),
                    {v.uuid, v.siteUuid, Text(v.recordedAt), Text(v.installer), Text(v.event),
                     TextOrNull(v.port), TextOrNull(v.adapterSerial), v.zmk, v.zmkHash,
                     TextOrNull(v.moduleImageHash), TextOrNull(v.check), v.contentHash});
                !done)
                return done.failure();
        // The visit voltages bind through NumberOrNull, so an unmeasured value goes up as NULL.
        for (const VisitCopy& w : batch.visits)
            if (ServerStatus done = db.Run(
                    QStringLiteral("INSERT INTO velotar.visits (") + VisitColumns +
                        QStringLiteral(") VALUES (CAST(? AS uuid), CAST(? AS uuid), ?, ?, ?, ?, ?, "
                                       "?, ?, ?, ?, ?) ON CONFLICT (uuid) DO NOTHING"),
                    {w.uuid, w.siteUuid, Text(w.recordedAt), Text(w.installer), Text(w.date),
                     Text(w.kind), Text(w.items), NumberOrNull(w.supplyDecivolts),
                     NumberOrNull(w.batteryDecivolts), Text(w.check), Text(w.notes),
                     w.contentHash});
                !done)
                return done.failure();
        // What the server holds under each UUID now: the rows just added or
        // the ones that were there before, whatever their content.
        const auto marks = [&](const QString& table, const QString& number,
                               const QString& uuids) -> ServerStatus {
            // Table and column are spliced in with arg() and take only the fixed names passed
            // below. For versions this reads uuid, content_hash and number; the other tables
            // select the literal 0 as the number.
            return db.Run(QStringLiteral("SELECT uuid, content_hash, %1 FROM velotar.%2 "
                                         "WHERE uuid = ANY (CAST(? AS uuid[]))")
                              .arg(number, table),
                          {uuids}, [&uploaded](const QSqlQuery& row) {
                              uploaded.marks.push_back({row.value(0).toString(),
                                                        row.value(1).toString(),
                                                        row.value(2).toInt()});
                          });
        };
        // Empty lists are skipped, so no query runs with an empty array.
        if (!batch.sites.empty())
            if (ServerStatus done =
                    marks(QStringLiteral("sites"), QStringLiteral("0"), UuidArray(batch.sites));
                !done)
                return done.failure();
        if (!batch.revisions.empty())
            if (ServerStatus done = marks(QStringLiteral("site_revisions"), QStringLiteral("0"),
                                          UuidArray(batch.revisions));
                !done)
                return done.failure();
        if (!batch.versions.empty())
            if (ServerStatus done = marks(QStringLiteral("versions"), QStringLiteral("number"),
                                          UuidArray(batch.versions));
                !done)
                return done.failure();
        if (!batch.visits.empty())
            if (ServerStatus done =
                    marks(QStringLiteral("visits"), QStringLiteral("0"), UuidArray(batch.visits));
                !done)
                return done.failure();
        return uploaded;
    });
}

// An unknown upload number gives no row, and a NULL token gives a null value; both come back as a
// null QString.
ServerResult<QString> TeamServer::UploadToken(qint64 upload) {
    ServerResult<QVariant> token =
        m_link->Value(QStringLiteral("SELECT token FROM velotar.uploads WHERE id = ?"), {upload});
    if (!token)
        return token.failure();
    return token->isNull() ? QString() : token->toString();
}

// Takes up to `uploads` upload rows above after; round.upTo becomes the highest number read, with
// its token. Then it reads the four tables' rows in (after, upTo], minus skipped, ordered by
// upload and uuid. With after=10, uploads=3, uploads 11, 12 and 14 present, and skipped {12}, upTo
// is 14 and rows of 11 and 14 come down.
ServerResult<ServerRound> TeamServer::Fetch(qint64 after, int uploads,
                                            const std::vector<qint64>& skipped) {
    ServerLink& db = *m_link;
    ServerRound round;
    round.upTo = after;
    // Uploads commit in the order of their numbers (ServerSchema.cpp): the
    // uploads visible now above `after` are whole, and none below them
    // can appear later.
    ServerStatus read = db.Run(
        QStringLiteral("SELECT id, token FROM velotar.uploads WHERE id > ? ORDER BY id LIMIT ?"),
        {after, uploads}, [&round](const QSqlQuery& row) {
            // ORDER BY id makes the last row handed over the highest, so upTo ends on it.
            round.upTo = row.value(0).toLongLong();
            round.upToToken = row.value(1).toString();
        });
    if (!read)
        return read.failure();
    // No new upload: the round keeps upTo == after and carries no rows.
    if (round.upTo == after)
        return round;
    // The same three bound values serve all four selects.
    const QVariantList range{after, round.upTo, UploadArray(skipped)};
    const QString where = QStringLiteral(" WHERE upload > ? AND upload <= ? AND upload <> ALL "
                                         "(CAST(? AS bigint[])) ORDER BY upload, uuid");
    read = db.Run(QStringLiteral("SELECT ") + SiteColumns + QStringLiteral(" FROM velotar.sites") +
                      where,
                  range, [&round](const QSqlQuery& row) { round.sites.push_back(SiteOf(row)); });
    // Each read runs only if the one before succeeded, so the first failure is returned.
    if (read)
        read = db.Run(
            QStringLiteral("SELECT ") + RevisionColumns +
                QStringLiteral(" FROM velotar.site_revisions") + where,
            range, [&round](const QSqlQuery& row) { round.revisions.push_back(RevisionOf(row)); });
    if (read)
        read = db.Run(QStringLiteral("SELECT ") + VersionColumns +
                          QStringLiteral(" FROM velotar.versions") + where,
                      range,
                      [&round](const QSqlQuery& row) { round.versions.push_back(VersionOf(row)); });
    if (read)
        read =
            db.Run(QStringLiteral("SELECT ") + VisitColumns +
                       QStringLiteral(" FROM velotar.visits") + where,
                   range, [&round](const QSqlQuery& row) { round.visits.push_back(VisitOf(row)); });
    if (!read)
        return read.failure();
    return round;
}

// One statement adds four subquery counts. Two values are appended per table for its two
// placeholders, eight in all, in the placeholders' order. Unlike Fetch, there is no upper bound
// and no batch limit.
ServerResult<qint64> TeamServer::RowsAfter(qint64 after, const std::vector<qint64>& skipped) {
    QStringList counts;
    QVariantList values;
    for (const char* table : {"sites", "site_revisions", "versions", "visits"}) {
        counts << QStringLiteral("(SELECT COUNT(*) FROM velotar.%1 WHERE upload > ? AND "
                                 "upload <> ALL (CAST(? AS bigint[])))")
                      .arg(QLatin1String(table));
        values << after << UploadArray(skipped);
    }
    ServerResult<QVariant> rows =
        m_link->Value(QStringLiteral("SELECT ") + counts.join(QStringLiteral(" + ")), values);
    if (!rows)
        return rows.failure();
    return rows->toLongLong();
}

// Counts versions and sums pg_total_relation_size, which includes indexes and TOAST, over
// velotar's tables and materialised views. An empty sum is NULL, which toLongLong reads as 0.
ServerResult<TeamServer::Size> TeamServer::Measure() {
    Size size;
    ServerStatus read =
        m_link->Run(QStringLiteral("SELECT (SELECT COUNT(*) FROM velotar.versions), "
                                   "(SELECT SUM(pg_total_relation_size(c.oid)) FROM pg_class c "
                                   "JOIN pg_namespace n ON n.oid = c.relnamespace "
                                   "WHERE n.nspname = 'velotar' AND c.relkind IN ('r', 'm'))"),
                    {}, [&size](const QSqlQuery& row) {
                        size.versions = row.value(0).toLongLong();
                        size.bytes = row.value(1).toLongLong();
                    });
    if (!read)
        return read.failure();
    return size;
}

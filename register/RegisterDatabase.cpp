// The register's connection: opening, statements, transactions and the
// installer's words for SQLite's failures.

#include "RegisterDatabase.h"

#include "BoundStatement.h"
#include "RegisterSentences.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QUrl>
#include <QUuid>

namespace {

// SQLite's primary result codes that the register tells apart.
enum SqliteCode {
    // Failure compares against these after masking the native code with 0xff, so an extended code
    // maps to its primary one: 266 & 0xff gives 10, an I/O error.
    SqliteError = 1,
    SqliteBusy = 5,
    SqliteLocked = 6,
    SqliteReadOnly = 8,
    SqliteIoError = 10,
    SqliteCorrupt = 11,
    SqliteFull = 13,
    SqliteCantOpen = 14,
    SqliteNotADatabase = 26,
};

const QString Driver = QStringLiteral("QSQLITE");

using RegisterSentences::Quoted;

// The files the connections of this process have open, each with how many
// connections hold it (the window's and its sync thread's, say).
struct OpenFiles {
    QMutex lock;
    QHash<QString, int> connections;
};
// A function-local static, built on first use; every access to connections goes through lock.
OpenFiles& Opened() {
    static OpenFiles files;
    return files;
}

// canonicalFilePath is empty for a file that does not exist yet, so the absolute path is used
// instead. This lets two spellings of an existing file share one key.
QString FileKey(const QString& path) {
    const QFileInfo file(path);
    const QString canonical = file.canonicalFilePath();
    return canonical.isEmpty() ? file.absoluteFilePath() : canonical;
}

} // namespace

// Each object adds one to its file's count; the destructor takes it back.
RegisterDatabase::RegisterDatabase(QString path, QString connection)
    : m_path(std::move(path)), m_connection(std::move(connection)), m_fileKey(FileKey(m_path)),
      m_statements(m_connection) {
    QMutexLocker hold(&Opened().lock);
    ++Opened().connections[m_fileKey];
}

// The kept statements are cleared and the handle is closed in an inner scope first, because Qt's
// removeDatabase expects no QSqlDatabase or query still using the connection.
RegisterDatabase::~RegisterDatabase() {
    m_statements.Clear();
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
    QMutexLocker hold(&Opened().lock);
    // The key is removed at zero, so OpenInThisProcess sees an absent file as 0 through value().
    if (--Opened().connections[m_fileKey] <= 0)
        Opened().connections.remove(m_fileKey);
}

bool RegisterDatabase::OpenInThisProcess(const QString& path) {
    QMutexLocker hold(&Opened().lock);
    return Opened().connections.value(FileKey(path)) > 0;
}

RegisterResult<std::unique_ptr<RegisterDatabase>>
RegisterDatabase::Open(const QString& path, Access access, bool durable) {
    if (!QSqlDatabase::isDriverAvailable(Driver))
        return RegisterFailure(RegisterFault::WriteFailed,
                               QStringLiteral("Nie można otworzyć rejestru %1: brak sterownika "
                                              "SQLite dla Qt (pakiet libqt6sql6-sqlite).")
                                   .arg(Quoted(path)));
    // A fresh name for each object lets several connections to the same file coexist in Qt's
    // connection registry.
    const QString connection =
        QStringLiteral("velotar-register-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The object exists before addDatabase, so any early return below has its destructor remove
    // the connection and undo the count.
    std::unique_ptr<RegisterDatabase> self(new RegisterDatabase(path, connection));
    QSqlDatabase db = QSqlDatabase::addDatabase(Driver, connection);
    db.setDatabaseName(path);
    // SQLite waits this long for another connection's lock before reporting busy.
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs);
    if (access == Access::ReadOnly) {
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
        // Reading a register needs the files of its write-ahead log beside
        // it. In a folder nobody may write they cannot be made, and where
        // they are missing nobody writes the register either: it is read as
        // a file that does not change.
        const QFileInfo file(path);
        if (!QFileInfo(file.absolutePath()).isWritable() && !QFileInfo::exists(path + "-wal") &&
            !QFileInfo::exists(path + "-shm")) {
            // The URI form with immutable=1 has SQLite treat the file as unchanging, so it needs
            // no -wal or -shm files; QSQLITE_OPEN_URI makes the name be read as a URI.
            db.setDatabaseName(
                QUrl::fromLocalFile(file.absoluteFilePath()).toString(QUrl::FullyEncoded) +
                QStringLiteral("?immutable=1"));
            options += QStringLiteral(";QSQLITE_OPEN_URI");
        }
    }
    db.setConnectOptions(options);
    // m_writing is still false here, so an open failure is worded as a read failure.
    if (!db.open())
        return self->Failure(db.lastError());

    // Foreign keys are enforced per connection, so they are switched on for every open, including
    // read-only ones.
    QStringList pragmas{QStringLiteral("PRAGMA foreign_keys = ON")};
    if (access == Access::ReadWrite) {
        // Readers never wait for a writer, and a writer for readers.
        pragmas << QStringLiteral("PRAGMA journal_mode = WAL")
                << (durable ? QStringLiteral("PRAGMA synchronous = FULL")
                            : QStringLiteral("PRAGMA synchronous = NORMAL"));
    }
    for (const QString& pragma : pragmas)
        if (RegisterStatus set = self->Run(pragma); !set)
            return set.failure();
    return self;
}

RegisterResult<std::shared_ptr<QSqlQuery>> RegisterDatabase::Execute(const QString& sql,
                                                                     const QVariantList& values) {
    std::shared_ptr<QSqlQuery> query = m_statements.Run(sql, values);
    // An inactive query means preparing or executing failed; its error is translated like any
    // other.
    if (!query->isActive())
        return Failure(query->lastError());
    return query;
}

namespace {

// Ends the reading of a kept query however its reader leaves: a statement
// left half read would hold the file's read lock.
struct Finished {
    QSqlQuery& query;
    ~Finished() { query.finish(); }
};

} // namespace

// Without a row callback the statement is only executed. With one, stepping errors appear only
// after next() returns false, so lastError is checked after the loop.
RegisterStatus RegisterDatabase::Run(const QString& sql, const QVariantList& values,
                                     const std::function<void(const QSqlQuery&)>& row) {
    RegisterResult<std::shared_ptr<QSqlQuery>> executed = Execute(sql, values);
    if (!executed)
        return executed.failure();
    QSqlQuery& query = **executed;
    Finished finished{query};
    if (row) {
        while (query.next())
            row(query);
        if (query.lastError().isValid())
            return Failure(query.lastError());
    }
    return {};
}

// Returns the first column of the first row. With no row, a valid lastError makes it a failure;
// otherwise it gives a null QVariant.
RegisterResult<QVariant> RegisterDatabase::Value(const QString& sql, const QVariantList& values) {
    RegisterResult<std::shared_ptr<QSqlQuery>> executed = Execute(sql, values);
    if (!executed)
        return executed.failure();
    QSqlQuery& query = **executed;
    Finished finished{query};
    if (query.next())
        return query.value(0);
    if (query.lastError().isValid())
        return Failure(query.lastError());
    return QVariant();
}

RegisterResult<qint64> RegisterDatabase::Insert(const QString& sql, const QVariantList& values) {
    RegisterResult<std::shared_ptr<QSqlQuery>> executed = Execute(sql, values);
    if (!executed)
        return executed.failure();
    Finished finished{**executed};
    return (*executed)->lastInsertId().toLongLong();
}

// m_writing is set before the statement runs, so a failure to begin is worded as a write failure.
// BEGIN IMMEDIATE takes the write lock at the start, so a busy register is reported here rather
// than partway through a write.
RegisterStatus RegisterDatabase::Begin() {
    m_writing = true;
    RegisterStatus begun = Run(QStringLiteral("BEGIN IMMEDIATE"));
    if (!begun)
        m_writing = false;
    return begun;
}

RegisterStatus RegisterDatabase::Commit() {
    // A failed commit leaves m_writing set; Rollback is what clears it.
    RegisterStatus committed = Run(QStringLiteral("COMMIT"));
    if (committed)
        m_writing = false;
    return committed;
}

void RegisterDatabase::Rollback() {
    // A failed write may have ended the transaction already; then there is
    // nothing to roll back and SQLite says so, which changes nothing.
    Run(QStringLiteral("ROLLBACK"));
    m_writing = false;
}

RegisterError RegisterDatabase::Failure(const QSqlError& error) const {
    // The primary code picks the fault and the wording; detail prefers SQLite's own text over
    // Qt's.
    const int code = error.nativeErrorCode().toInt() & 0xff;
    const QString detail = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    const QString file = Quoted(m_path);
    const QString prefix = m_writing ? QStringLiteral("Nie zapisano w rejestrze %1: ").arg(file)
                                     : QStringLiteral("Nie można odczytać rejestru %1: ").arg(file);
    switch (code) {
    case SqliteBusy:
    case SqliteLocked:
        // The seconds come from integer division: 5000 ms shows as 5 s, and 2500 ms as 2 s.
        return RegisterFailure(
            RegisterFault::Busy,
            prefix +
                QStringLiteral("inny program używa go dłużej niż %1 s.").arg(BusyTimeoutMs / 1000));
    case SqliteFull:
        return RegisterFailure(RegisterFault::WriteFailed,
                               prefix + QStringLiteral("brak miejsca na dysku."));
    case SqliteReadOnly:
        return RegisterFailure(RegisterFault::WriteFailed,
                               prefix + QStringLiteral("brak prawa zapisu do pliku lub folderu."));
    case SqliteIoError:
    case SqliteCantOpen:
        return RegisterFailure(RegisterFault::WriteFailed,
                               prefix + QStringLiteral("błąd dysku (%1).").arg(detail));
    case SqliteCorrupt:
    case SqliteNotADatabase:
    // A generic SQL error is treated as damage, together with corrupt files and files that are not
    // databases.
    case SqliteError:
        return RegisterFailure(RegisterFault::Damaged, RegisterSentences::Damaged(m_path, detail));
    default:
        // Other codes count as a write failure during a write, and as damage otherwise.
        return RegisterFailure(m_writing ? RegisterFault::WriteFailed : RegisterFault::Damaged,
                               prefix + detail + u'.');
    }
}

#pragma once
// One connection to a register's SQLite file through Qt SQL (QSQLITE). Every
// statement takes its values bound, never written into its text; every
// write runs in one BEGIN IMMEDIATE transaction, which waits for another
// program's write to end (up to the busy time-out) instead of failing; and
// every failure comes back as a RegisterError naming the file. A connection
// belongs to the thread that opened it.

#include "BoundStatement.h"
#include "RegisterError.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class QSqlError;

class RegisterDatabase final {
public:
    enum class Access { ReadOnly, ReadWrite };

    // How long a write waits for another program's write to end.
    static constexpr int BusyTimeoutMs = 15000;

    // Opens the file as it is. A read-only connection writes nothing, ever;
    // a read-write one turns write-ahead logging on. `durable`: each commit
    // reaches the disk before it returns; without it (a register built in
    // bulk) a crash may lose the last commits but never damages the file.
    static RegisterResult<std::unique_ptr<RegisterDatabase>>
    Open(const QString& path, Access access, bool durable = true);
    ~RegisterDatabase();
    RegisterDatabase(const RegisterDatabase&) = delete;
    RegisterDatabase& operator=(const RegisterDatabase&) = delete;

    const QString& Path() const { return m_path; }

    // Whether a connection of this process has the file at path open.
    // Reading the file outside SQLite is then unsafe: closing any descriptor
    // of a file drops every lock the process holds on it, SQLite's too, and
    // another program (velotar-cli beside the window) would take the
    // register for unused and fold its write-ahead log away under the
    // connections still open here.
    static bool OpenInThisProcess(const QString& path);

    // Runs one statement; `row`, when given, sees each row of its result.
    RegisterStatus Run(const QString& sql, const QVariantList& values = {},
                       const std::function<void(const QSqlQuery&)>& row = {});
    // The first column of the first row; a null value when there is no row.
    RegisterResult<QVariant> Value(const QString& sql, const QVariantList& values = {});
    // Runs an INSERT and gives the new row's id.
    RegisterResult<qint64> Insert(const QString& sql, const QVariantList& values);

    // Runs `work` (returning a RegisterResult or a RegisterStatus) in one
    // BEGIN IMMEDIATE transaction: committed when it succeeds, rolled back
    // when it fails or throws.
    template <class Work> auto Write(Work&& work) -> decltype(work());

    // A failed statement's error as the installer reads it.
    RegisterError Failure(const QSqlError& error) const;

private:
    RegisterDatabase(QString path, QString connection);
    RegisterStatus Begin();
    RegisterStatus Commit();
    void Rollback();
    // The query that ran the statement; its caller finishes it (Finished).
    RegisterResult<std::shared_ptr<QSqlQuery>> Execute(const QString& sql,
                                                       const QVariantList& values);

    QString m_path;
    QString m_connection;
    QString m_fileKey; // the file as OpenInThisProcess knows it
    BoundStatement::Kept m_statements;
    bool m_writing = false;
};

template <class Work> auto RegisterDatabase::Write(Work&& work) -> decltype(work()) {
    using Result = decltype(work());
    if (RegisterStatus begun = Begin(); !begun)
        return Result(begun.failure());
    struct Guard {
        RegisterDatabase& db;
        bool done = false;
        ~Guard() {
            if (!done)
                db.Rollback();
        }
    } guard{*this};
    Result result = work();
    if (!result)
        return result; // the guard rolls back
    if (RegisterStatus committed = Commit(); !committed)
        return Result(committed.failure());
    guard.done = true;
    return result;
}

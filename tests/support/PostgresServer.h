#pragma once
// A PostgreSQL server of the tests' own: a fresh cluster in a temporary
// folder (initdb, then pg_ctl), listening on a Unix socket in that folder
// and on 127.0.0.1 only, with password logins (SCRAM) for every role. Run
// as the postgres account when the tests run as root. One per test program;
// each test takes a database of its own.

#include <QString>
#include <QTemporaryDir>

#include <memory>

class PostgresServer final {
public:
    // The folder of the installed server versions, in place of
    // /usr/lib/postgresql.
    static constexpr const char* VersionsVariable = "VELOTAR_POSTGRES_VERSIONS";

    // Empty when the server runs; otherwise why it does not (no PostgreSQL
    // binaries: the caller skips).
    QString Start();
    void Stop();
    ~PostgresServer();

    // Every process of the cluster killed at once, as a power cut would.
    void KillHard();

    const QString& SocketFolder() const { return m_folder; }
    int Port() const { return m_port; }
    static QString AdminLogin() { return QStringLiteral("velotar_admin"); }
    static QString AdminPassword() { return QStringLiteral("admin-haslo"); }

    // A connection string (no password: ~/.pgpass of the tests holds them)
    // to a database as a login, over the socket, or over TCP with sslmode.
    QString Socket(const QString& database, const QString& login = AdminLogin()) const;
    QString Tcp(const QString& database, const QString& login, const QString& sslmode) const;

    // A new empty database.
    QString CreateDatabase(const QString& name);
    // Runs one statement as the administrator; an empty string when it
    // succeeded, else the server's error.
    QString Admin(const QString& database, const QString& sql) const;
    // The first column of the first row as the administrator.
    QString AdminValue(const QString& database, const QString& sql) const;

    // Adds a line to the password file the tests point libpq to.
    void RememberPassword(const QString& login, const QString& password);

private:
    QString Run(const QStringList& command) const;
    QString BinDir() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
    QString m_data;
    QString m_passFile;
    int m_port = 0;
    bool m_asPostgres = false;
    bool m_running = false;
};

// The tests' PostgreSQL cluster: made, started, killed and asked through
// its own programs and a QPSQL connection of the tests' own.

#include "PostgresServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A TCP port on 127.0.0.1 that nothing listens on now.
int FreePort() {
    // Binding to port 0 on the loopback address lets the kernel pick an unused port, which
    // getsockname then reads back; 0 is returned when either call fails.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    ::close(s);
    // The socket is closed before the server starts, so another process may take the port in
    // between; Start tries again with a new port when a start fails.
    return port;
}

} // namespace

QString PostgresServer::BinDir() const {
    // The newest installed server (Debian keeps each in its own folder). A
    // test of the tests themselves names a folder with no server in it.
    const QString folder = qEnvironmentVariable(VersionsVariable);
    QDir versions(folder.isEmpty() ? QStringLiteral("/usr/lib/postgresql") : folder);
    QStringList found = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Folder names sort by numeric value, highest first, so 16 comes before 9 where a text sort
    // would put it after; a name that is not a number reads as 0 and sorts last.
    std::sort(found.begin(), found.end(),
              [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
    for (const QString& version : found) {
        const QString bin = versions.filePath(version + QStringLiteral("/bin"));
        // Only a folder whose bin holds initdb counts as a server; the result is empty when none
        // does.
        if (QFile::exists(bin + QStringLiteral("/initdb")))
            return bin;
    }
    return {};
}

QString PostgresServer::Run(const QStringList& command) const {
    QStringList args = command;
    QString program = args.takeFirst();
    if (m_asPostgres) {
        // As root, the program runs as the postgres account through runuser, since the PostgreSQL
        // server programs refuse to run as root.
        args = QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"),
                           program} +
               args;
        program = QStringLiteral("runuser");
    }
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The inherited environment is kept, with LC_ALL set to C so initdb gives the cluster the C
    // locale.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(m_folder);
    process.start(program, args);
    // Empty on success; otherwise the command line followed by what the program wrote to standard
    // error and output, also when it ran past 120 seconds or crashed.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return program + u' ' + args.join(u' ') + QStringLiteral(": ") +
               QString::fromLocal8Bit(process.readAllStandardError() +
                                      process.readAllStandardOutput());
    return {};
}

QString PostgresServer::Start() {
    const QString bin = BinDir();
    if (bin.isEmpty())
        return QStringLiteral(
            "PostgreSQL server programs not installed (/usr/lib/postgresql/*/bin)");
    // Whether the effective user is root decides how Run starts each program.
    m_asPostgres = ::geteuid() == 0;
    // A short path: a Unix socket's path has room for about 100 bytes.
    m_dir = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/vpg-XXXXXX"));
    m_folder = m_dir->path();
    m_data = m_folder + QStringLiteral("/data");
    m_passFile = m_folder + QStringLiteral("/pgpass");
    const QString pwFile = m_folder + QStringLiteral("/admin-password");
    {
        QFile pw(pwFile);
        pw.open(QIODevice::WriteOnly);
        // The admin password goes to a file for initdb's --pwfile.
        pw.write(AdminPassword().toUtf8() + '\n');
    }
    // Full rights for the owner plus read and enter for others, so the postgres account can reach
    // the folder and its socket when the tests run as root.
    QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                        QFileDevice::ExeOther);
    // The cluster's files belong to the account that runs the server.
    if (m_asPostgres && QProcess::execute(QStringLiteral("chown"),
                                          {QStringLiteral("postgres"), m_folder, pwFile}) != 0)
        return QStringLiteral("chown postgres %1 failed").arg(m_folder);
    // initdb makes the cluster with the admin login, its password and scram-sha-256, so every
    // connection must give a password; --no-sync skips flushing the new files to disk.
    if (QString e = Run({bin + QStringLiteral("/initdb"), QStringLiteral("-D"), m_data,
                         QStringLiteral("-U"), AdminLogin(), QStringLiteral("--pwfile=") + pwFile,
                         QStringLiteral("--auth=scram-sha-256"), QStringLiteral("-E"),
                         QStringLiteral("UTF8"), QStringLiteral("--no-sync")});
        !e.isEmpty())
        return e;
    // The password goes into the pgpass file and PGPASSFILE points libpq there, so connections
    // from this process and from the programs it starts log in without asking.
    RememberPassword(AdminLogin(), AdminPassword());
    qputenv("PGPASSFILE", m_passFile.toLocal8Bit());
    // Up to five starts, each on a freshly picked port, since the one FreePort found may be taken
    // before the server binds it; the fifth failure's message is returned.
    for (int attempt = 0; attempt < 5 && !m_running; ++attempt) {
        m_port = FreePort();
        // The socket goes into the cluster's folder with -k, TCP listens only on loopback, and
        // fsync is off.
        const QString options =
            QStringLiteral("-k %1 -p %2 -c listen_addresses=127.0.0.1 -c fsync=off "
                           "-c max_connections=60")
                .arg(m_folder)
                .arg(m_port);
        const QString e =
            Run({bin + QStringLiteral("/pg_ctl"), QStringLiteral("-D"), m_data,
                 QStringLiteral("-l"), m_folder + QStringLiteral("/log"), QStringLiteral("-o"),
                 options, QStringLiteral("-w"), QStringLiteral("start")});
        m_running = e.isEmpty();
        if (!m_running && attempt == 4)
            return e;
    }
    return {};
}

void PostgresServer::Stop() {
    if (!m_running)
        return;
    // Immediate mode stops the server without a checkpoint; nothing here starts it again
    // afterwards.
    Run({BinDir() + QStringLiteral("/pg_ctl"), QStringLiteral("-D"), m_data, QStringLiteral("-m"),
         QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")});
    m_running = false;
}

// Stop runs before the members are destroyed, so the server is down before its temporary folder
// goes.
PostgresServer::~PostgresServer() {
    Stop();
}

void PostgresServer::KillHard() {
    QFile pidFile(m_data + QStringLiteral("/postmaster.pid"));
    if (!pidFile.open(QIODevice::ReadOnly))
        return;
    // The first line of postmaster.pid holds the postmaster's process id; without the file there
    // is nothing to kill and the method returns.
    const pid_t postmaster = static_cast<pid_t>(pidFile.readLine().trimmed().toInt());
    // The postmaster's children (backends, writers) die with it.
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const pid_t pid = static_cast<pid_t>(entry.toInt(&number));
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // In /proc/<pid>/stat the command name sits in parentheses and may itself hold ')', so
        // fields are taken after the last one: fields[0] is the state and fields[1] the parent's
        // id.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1].toInt() == postmaster)
            ::kill(pid, SIGKILL);
    }
    ::kill(postmaster, SIGKILL);
    m_running = false;
    // Started again on the same port, from what its files hold.
    const QString options = QStringLiteral("-k %1 -p %2 -c listen_addresses=127.0.0.1 -c fsync=off "
                                           "-c max_connections=60")
                                .arg(m_folder)
                                .arg(m_port);
    // Up to 50 start attempts on the same port and folder; if all fail, m_running stays false.
    for (int attempt = 0; attempt < 50 && !m_running; ++attempt)
        m_running =
            Run({BinDir() + QStringLiteral("/pg_ctl"), QStringLiteral("-D"), m_data,
                 QStringLiteral("-l"), m_folder + QStringLiteral("/log"), QStringLiteral("-o"),
                 options, QStringLiteral("-w"), QStringLiteral("start")})
                .isEmpty();
}

// A libpq key=value string whose host is the cluster's folder, so the client connects through the
// Unix socket there rather than TCP.
QString PostgresServer::Socket(const QString& database, const QString& login) const {
    return QStringLiteral("host=%1 port=%2 dbname=%3 user=%4")
        .arg(m_folder)
        .arg(m_port)
        .arg(database, login);
}

QString PostgresServer::Tcp(const QString& database, const QString& login,
                            const QString& sslmode) const {
    // The same server as a URI over TCP to the loopback address, with sslmode passed through as
    // given.
    return QStringLiteral("postgresql://%1@127.0.0.1:%2/%3?sslmode=%4")
        .arg(login)
        .arg(m_port)
        .arg(database, sslmode);
}

void PostgresServer::RememberPassword(const QString& login, const QString& password) {
    QFile file(m_passFile);
    file.open(QIODevice::Append);
    // Each line matches any host, port and database for this login, in pgpass's
    // host:port:database:user:password form; lines accumulate across calls.
    file.write(QStringLiteral("*:*:*:%1:%2\n").arg(login, password).toUtf8());
    file.close();
    // libpq ignores a pgpass file that group or others can read, so it is narrowed to the owner
    // after writing.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString PostgresServer::CreateDatabase(const QString& name) {
    // Runs through the postgres maintenance database; FILE_COPY copies the template's files
    // instead of writing them through the log. Returns Admin's error text, empty on success.
    return Admin(QStringLiteral("postgres"),
                 QStringLiteral("CREATE DATABASE \"%1\" STRATEGY FILE_COPY").arg(name));
}

QString PostgresServer::Admin(const QString& database, const QString& sql) const {
    // A unique connection name keeps this connection apart from any other in Qt's registry.
    const QString connection = QUuid::createUuid().toString();
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        // QPSQL takes its options separated by semicolons, so the spaces of Socket's string are
        // swapped; Socket's default login is used.
        db.setConnectOptions(Socket(database).replace(u' ', u';'));
        if (!db.open()) {
            error = db.lastError().text();
        } else {
            QSqlQuery query(db);
            if (!query.exec(sql))
                error = query.lastError().text();
        }
        db.close();
    }
    // The database object is destroyed at the block's end before the connection is removed, as Qt
    // requires that no handle to it remains.
    QSqlDatabase::removeDatabase(connection);
    // Empty when the connection and the statement both succeed.
    return error;
}

QString PostgresServer::AdminValue(const QString& database, const QString& sql) const {
    const QString connection = QUuid::createUuid().toString();
    QString value;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        db.setConnectOptions(Socket(database).replace(u' ', u';'));
        if (db.open()) {
            QSqlQuery query(db);
            // Only the first column of the first row is read; a query with no rows also gives the
            // error prefix, followed by an empty error text.
            if (query.exec(sql) && query.next())
                value = query.value(0).toString();
            else
                value = QStringLiteral("error: ") + query.lastError().text();
        } else {
            value = QStringLiteral("error: ") + db.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return value;
}

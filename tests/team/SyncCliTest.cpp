// velotar-cli's server and sync commands as an installer runs them.

#include "TeamFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {

// exit stays -1 unless the process ended with a normal exit, so a crash never reads as a success
// or a specific failure code.
struct CliRun {
    int exit = -1;
    QString out;
    QString err;
};

// Writes input to the CLI's stdin and closes it, so a command that reads stdin (such as
// --password-stdin) sees the end of its input. It then waits at most 120000 ms and collects both
// output streams as UTF-8.
CliRun Cli(const QStringList& args, const QByteArray& input = {}) {
    QProcess process;
    process.start(QStringLiteral(VELOTAR_CLI), args);
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

TEST_F(TeamTest, CliSetsUpAnInstallerWhoSyncsAndResolves) {
    // server init runs against the admin connection, and its output must report the schema as up
    // to date.
    const CliRun init = Cli({QStringLiteral("server"), QStringLiteral("init"),
                             QStringLiteral("--server"), AdminServer()});
    EXPECT_EQ(init.exit, 0) << init.err.toStdString();
    EXPECT_TRUE(init.out.contains(QStringLiteral("jest aktualny"))) << init.out.toStdString();
    // The password goes on stdin with a trailing newline, not on the command line.
    const CliRun added =
        Cli({QStringLiteral("server"), QStringLiteral("add-installer"), QStringLiteral("ola"),
             QStringLiteral("--password-stdin"), QStringLiteral("--server"), AdminServer()},
            "ola-haslo\n");
    ASSERT_EQ(added.exit, 0) << added.err.toStdString();
    // Connection strings carry no password, so the later syncs as ola work only once her password
    // is in the tests' password file.
    Cluster()->RememberPassword(QStringLiteral("ola"), QStringLiteral("ola-haslo"));

    Laptop ola(QStringLiteral("Ola"));
    Laptop jan(QStringLiteral("Jan"));
    ola.AddSite(QStringLiteral("Kowalscy"), QStringLiteral("ul. Polna 1"));
    const QStringList olaRegister{QStringLiteral("--register"), ola.Path()};
    // The first sync names the server explicitly. The later syncs on ola's register rely on it
    // being remembered.
    const CliRun first = Cli(QStringList{QStringLiteral("sync"), QStringLiteral("--server"),
                                         InstallerServer(QStringLiteral("ola"))} +
                             olaRegister);
    ASSERT_EQ(first.exit, 0) << first.err.toStdString();
    EXPECT_TRUE(first.out.contains(QStringLiteral("Rejestr: zsynchronizowano")));
    // Jan fetches site 1, then both laptops change its address. Jan syncs first, so ola's next
    // sync meets the conflicting revision.
    ASSERT_DONE(jan.Sync(InstallerServer()));
    ASSERT_DONE(jan.reg->EditSite(1, {.address = QStringLiteral("ul. Polna 3")}));
    ASSERT_DONE(ola.reg->EditSite(1, {.address = QStringLiteral("ul. Leśna 5")}));
    ASSERT_DONE(jan.Sync());

    // Remembered: sync without --server; the conflict is shown in words.
    const CliRun second = Cli(QStringList{QStringLiteral("sync")} + olaRegister);
    ASSERT_EQ(second.exit, 0) << second.err.toStdString();
    EXPECT_TRUE(second.out.contains(QStringLiteral("Obiekt 1 (Kowalscy): sprzeczne dane")))
        << second.out.toStdString();
    EXPECT_TRUE(second.out.contains(QStringLiteral("adres „ul. Polna 3”")));
    EXPECT_TRUE(second.out.contains(QStringLiteral("adres „ul. Leśna 5”")));

    // After the conflicting sync nothing waits to be sent and one site is marked conflicting. The
    // remembered server, as shown, must not contain a password.
    const CliRun status = Cli(
        QStringList{QStringLiteral("sync"), QStringLiteral("--status"), QStringLiteral("--json")} +
        olaRegister);
    ASSERT_EQ(status.exit, 0);
    const QJsonObject doc = QJsonDocument::fromJson(status.out.toUtf8()).object();
    EXPECT_EQ(doc.value(QStringLiteral("waiting")).toInt(-1), 0);
    EXPECT_EQ(doc.value(QStringLiteral("conflicting_sites")).toArray().size(), 1);
    EXPECT_FALSE(doc.value(QStringLiteral("server")).toString().contains(u"password"));

    // resolve with only the site's name does not choose; it exits with 1.
    const CliRun shown =
        Cli(QStringList{QStringLiteral("resolve"), QStringLiteral("Kowalscy")} + olaRegister);
    EXPECT_EQ(shown.exit, 1);
    // The revision holding jan's address is picked by value, since the order of the two revisions
    // is not relied on.
    auto conflict = ola.reg->Conflict(1);
    ASSERT_DONE(conflict);
    ASSERT_EQ(conflict->revisions.size(), 2u);
    const SiteRevision& polna = conflict->revisions[0].details.address == u"ul. Polna 3"
                                    ? conflict->revisions[0]
                                    : conflict->revisions[1];
    // Keeping jan's revision by its number, then syncing both laptops, must leave jan with a site
    // that is no longer conflicting and holds ul. Polna 3.
    const CliRun kept = Cli(
        QStringList{QStringLiteral("resolve"), QStringLiteral("1"), QString::number(polna.number)} +
        olaRegister);
    ASSERT_EQ(kept.exit, 0) << kept.err.toStdString();
    ASSERT_EQ(Cli(QStringList{QStringLiteral("sync")} + olaRegister).exit, 0);
    ASSERT_DONE(jan.Sync());
    auto site = jan.reg->Site(1);
    ASSERT_DONE(site);
    EXPECT_FALSE(site->summary.conflicting);
    EXPECT_EQ(site->summary.details.address, QStringLiteral("ul. Polna 3"));
}

// Two laptops changed the address of one site apart, both from „ul. Polna 1”.
// Wherever velotar-cli shows the site it says the conflict with both
// values, as sync does; each revision's change reads against the revision
// it was made on, never as a chain through the other laptop's.
TEST_F(TeamTest, CliShowsDetailsEditedApartAsConflicting) {
    Laptop jan(QStringLiteral("Jan Nowak"));
    Laptop ewa(QStringLiteral("Ewa Lis"));
    const int site = jan.AddSite(QStringLiteral("Kowalscy"), QStringLiteral("ul. Polna 1"));
    // A second site that is never edited; the site list case checks that it is not shown as
    // conflicting.
    jan.AddSite(QStringLiteral("Szkoła nr 3"), QStringLiteral("ul. Długa 2"));
    // Each laptop syncs under its own installer login, jan or ewa.
    ASSERT_DONE(jan.Sync(InstallerServer(QStringLiteral("jan"))));
    ASSERT_DONE(ewa.Sync(InstallerServer(QStringLiteral("ewa"))));
    // Ewa's number for the site is looked up by name rather than assumed equal to jan's.
    auto ewasSite = ewa.reg->FindSite(QStringLiteral("Kowalscy"));
    ASSERT_DONE(ewasSite);
    ASSERT_DONE(jan.reg->EditSite(site, {.address = QStringLiteral("ul. Polna 2")}));
    ASSERT_DONE(ewa.reg->EditSite(ewasSite->number, {.address = QStringLiteral("ul. Leśna 7")}));
    // Jan syncs before ewa, so the conflict lands in ewa's register, which every case below reads.
    ASSERT_DONE(jan.Sync());
    ASSERT_DONE(ewa.Sync());
    ASSERT_TRUE(ewa.reg->Site(ewasSite->number)->summary.conflicting);
    const QString number = QString::number(ewasSite->number);

    // holds lists texts the output must contain; lacks lists texts it must not contain.
    struct Shown {
        const char* name;
        QStringList args;
        QStringList holds;
        QStringList lacks;
    };
    const QString conflicting = QStringLiteral("Obiekt %1 (Kowalscy): sprzeczne dane").arg(number);
    const QString choose = QStringLiteral("Wybierz: velotar-cli resolve %1 REWIZJA").arg(number);
    const Shown cases[] = {
        {"site show",
         {QStringLiteral("site"), QStringLiteral("show"), number},
         {conflicting, QStringLiteral("adres „ul. Polna 2”"), QStringLiteral("adres „ul. Leśna 7”"),
          choose, QStringLiteral("adres: „ul. Polna 1” → „ul. Polna 2”"),
          QStringLiteral("adres: „ul. Polna 1” → „ul. Leśna 7”")},
         {QStringLiteral("„ul. Polna 2” → „ul. Leśna 7”"),
          QStringLiteral("„ul. Leśna 7” → „ul. Polna 2”")}},
        {"site list",
         {QStringLiteral("site"), QStringLiteral("list")},
         {QStringLiteral("Kowalscy (sprzeczne dane)"), conflicting,
          QStringLiteral("adres „ul. Polna 2”"), QStringLiteral("adres „ul. Leśna 7”"), choose},
         {QStringLiteral("Szkoła nr 3 (sprzeczne dane)"),
          QStringLiteral("(Szkoła nr 3): sprzeczne dane")}},
        {"sync",
         {QStringLiteral("sync")},
         {conflicting, QStringLiteral("adres „ul. Polna 2”"), QStringLiteral("adres „ul. Leśna 7”"),
          choose},
         {}},
    };
    // Every case runs against ewa's register, and SCOPED_TRACE names the case in any failure.
    for (const Shown& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run = Cli(c.args + QStringList{QStringLiteral("--register"), ewa.Path()});
        EXPECT_EQ(run.exit, 0) << run.err.toStdString();
        for (const QString& text : c.holds)
            EXPECT_TRUE(run.out.contains(text))
                << "lacks " << text.toStdString() << " in:\n" << run.out.toStdString();
        for (const QString& text : c.lacks)
            EXPECT_FALSE(run.out.contains(text))
                << "holds " << text.toStdString() << " in:\n" << run.out.toStdString();
    }
}

// Each failure of the server: exit 3, the installer's message, and the
// register as it was (no server remembered, the record still waiting).
struct CliFailure {
    const char* name;
    const char* message;
};

class CliServerFailures : public TeamTest, public ::testing::WithParamInterface<CliFailure> {};

TEST_P(CliServerFailures, ExitThreeWithTheInstallersMessage) {
    const std::string name = GetParam().name;
    QString server = InstallerServer();
    // Unreachable points at port 1 on localhost. WrongPassword appends a password to the
    // connection string in place of the password file. TlsRefused connects over TCP with
    // sslmode=require. NewerSchema keeps the normal server but raises the schema_version stored on
    // it.
    if (name == "Unreachable")
        server = QStringLiteral("postgresql://jan@127.0.0.1:1/%1").arg(m_database);
    else if (name == "WrongPassword")
        server += QStringLiteral(" password=zle");
    else if (name == "TlsRefused")
        server = Cluster()->Tcp(m_database, QStringLiteral("jan"), QStringLiteral("require"));
    else if (name == "NewerSchema")
        ASSERT_EQ(Cluster()->Admin(m_database, QStringLiteral("UPDATE velotar.server_info SET "
                                                              "value = '3' WHERE key = "
                                                              "'schema_version'")),
                  QString());
    // One new site leaves exactly one record waiting, which the status check below expects to
    // survive the failed sync.
    Laptop laptop(QStringLiteral("Jan"));
    laptop.AddSite(QStringLiteral("Kowalscy"));
    const QStringList reg{QStringLiteral("--register"), laptop.Path()};

    const CliRun run =
        Cli(QStringList{QStringLiteral("sync"), QStringLiteral("--server"), server} + reg);
    EXPECT_EQ(run.exit, 3);
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(GetParam().message))) << run.err.toStdString();
    // After the failure no server is remembered, the record still waits and there has been no last
    // sync.
    const CliRun status = Cli(
        QStringList{QStringLiteral("sync"), QStringLiteral("--status"), QStringLiteral("--json")} +
        reg);
    const QJsonObject doc = QJsonDocument::fromJson(status.out.toUtf8()).object();
    EXPECT_EQ(doc.value(QStringLiteral("server")).toString(), QString());
    EXPECT_EQ(doc.value(QStringLiteral("waiting")).toInt(), 1);
    EXPECT_TRUE(doc.value(QStringLiteral("last_sync")).isNull());
    // Recording on the same register still works after the failed sync.
    laptop.Record(1, "siren_time=9"); // and the register works on
}

// Each name here must match a branch of the test body exactly; any other name falls through to the
// plain installer server.
INSTANTIATE_TEST_SUITE_P(
    Team, CliServerFailures,
    ::testing::Values(CliFailure{"Unreachable", "Brak połączenia z serwerem rejestru"},
                      CliFailure{"WrongPassword", "odrzucił logowanie: złe hasło albo brak hasła"},
                      CliFailure{"TlsRefused",
                                 "Nie nawiązano szyfrowanego połączenia z serwerem rejestru"},
                      CliFailure{"NewerSchema", "ma schemat nowszego Velotara (wersja 3"}),
    [](const auto& info) { return std::string(info.param.name); });

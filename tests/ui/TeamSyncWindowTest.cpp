// The register's team server in the window, as the installer sets it up:
// the server's dialog under "Obiekty", the password kept in the desktop's
// keyring (a keyring of the test run's own), the sync's state in the
// status bar, and a colleague's sites arriving when the window starts.
// Against a PostgreSQL cluster of the test program's own; the installer
// ola has her password only in the keyring, jan (the colleague) in the
// tests' password file.

#include "ClusterEnvironment.h"
#include "RegisterFixture.h"
#include "ServerPasswords.h"
#include "TeamServer.h"
#include "TeamServerDialog.h"
#include "ConflictDialog.h"
#include "TeamSync.h"
#include "TeamSyncPart.h"

#include <QDirIterator>
#include <QLineEdit>
#include <QListWidget>

namespace {

// The cluster, started once for the test program (whose main is the
// widget tests' own).
[[maybe_unused]] auto* const g_environment =
    ::testing::AddGlobalTestEnvironment(new TestCluster::Environment);

// Returns the cluster that TestCluster::Server() gives. SetUp treats a null result as "no server"
// and skips the test, so the helpers below assume it is non-null once SetUp has passed.
PostgresServer* Cluster() {
    return TestCluster::Server();
}

// Ola's password lives only here and in the keyring. The tests search the program's settings, its
// data and the register files for this exact text to show it was never written there.
const QString OlaPassword = QStringLiteral("ola-tajne-haslo");
// Prefix of the status line after a successful sync. WaitForStatus matches it with startsWith, so
// whatever follows it is not compared.
const QString Synced = QStringLiteral("Rejestr: zsynchronizowano ");

// Each test gets a database of its own on the shared cluster, initialised by TeamServer::Init and
// holding the installers ola and jan. RegisterTest::SetUp runs last, so the register and window it
// builds meet a server that is already prepared.
class TeamWindowTest : public RegisterTest {
protected:
    void SetUp() override {
        if (!Cluster())
            GTEST_SKIP() << "no PostgreSQL server for the tests: "
                         << TestCluster::Missing().toStdString();
        // The counter is static across every test of the fixture in this process. The databases
        // are therefore okno_1, okno_2 and so on, and never collide on the one cluster started for
        // the whole program.
        static int counter = 0;
        m_database = QStringLiteral("okno_%1").arg(++counter);
        // CreateDatabase answers with an empty string on success and with an error text otherwise;
        // the assertion prints that text.
        ASSERT_EQ(Cluster()->CreateDatabase(m_database), QString());
        // Init and Connect give a value that is true when it worked, and an error() text that
        // becomes the failure message otherwise.
        auto init = TeamServer::Init(Cluster()->Socket(m_database));
        ASSERT_TRUE(init) << init.error();
        auto admin = TeamServer::Connect(Cluster()->Socket(m_database));
        ASSERT_TRUE(admin) << admin.error();
        ASSERT_TRUE((*admin)->AddInstaller(QStringLiteral("ola"), OlaPassword));
        ASSERT_TRUE((*admin)->AddInstaller(QStringLiteral("jan"), QStringLiteral("jan-haslo")));
        // Only jan goes into the tests' password file. Ola's connections can therefore succeed
        // only with a password from the keyring or the dialog.
        Cluster()->RememberPassword(QStringLiteral("jan"), QStringLiteral("jan-haslo"));
        RegisterTest::SetUp();
    }

    // Builds the connection text for this test's database, logged in as login (ola unless given).
    QString Server(const QString& login = QStringLiteral("ola")) const {
        return Cluster()->Socket(m_database, login);
    }
    // Counts the rows of velotar.versions through the admin connection, as text. "0" means nothing
    // has reached the server, and each synced version adds one.
    QString ServerVersions() const {
        return Cluster()->AdminValue(m_database,
                                     QStringLiteral("SELECT COUNT(*) FROM velotar.versions"));
    }
    TTeamSyncPart& Sync() const { return PartOf<TTeamSyncPart>(*window); }

    // The sync's line in the status bar, in full; empty while it is hidden.
    QString SyncStatus() const {
        // The label is looked up by name on every call because it may not exist yet. The full line
        // is read from its tooltip, not from its text.
        auto* label = window->findChild<QLabel*>(QStringLiteral("RegisterSync"));
        return label && label->isVisible() ? label->toolTip() : QString();
    }
    bool WaitForStatus(const QString& start) const {
        // Polls for up to 60 s because the sync runs against a real server. False on timeout lets
        // callers print the current status.
        return QTest::qWaitFor([&] { return SyncStatus().startsWith(start); }, 60000);
    }

    // "Serwer rejestru zespołu…" from the menu, and act on the dialog once
    // it shows (after the keyring has answered, when a server is set).
    bool InServerDialog(const std::function<void(TTeamServerDialog&)>& act) {
        // A zero-interval timer checks on every event-loop pass for the active modal widget. A
        // single check would not do, because the dialog appears only later, after the keyring has
        // answered when a server is set.
        bool acted = false;
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<TTeamServerDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            // The timer is stopped before act runs, so a nested event loop inside act cannot fire
            // this handler a second time.
            poll.stop();
            acted = true;
            act(*dialog);
            // If act left the dialog open, rejecting it closes the dialog so the test cannot hang
            // on it.
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the dialog was left open";
                dialog->reject();
            }
        });
        // The timer is started before the action is triggered, so it is already running in
        // whatever event loop the dialog opens.
        poll.start();
        Sync().ServerSettings->trigger();
        // Waits up to 30 s. False means no dialog of this type ever became visible.
        return QTest::qWaitFor([&] { return acted; }, 30000);
    }
    void SetServer(const QString& connection, const QString& password) {
        // An ASSERT inside this void helper only returns from the helper; the failure is still
        // recorded, but the calling test goes on.
        ASSERT_TRUE(InServerDialog([&](TTeamServerDialog& dialog) {
            dialog.ConnectionField()->setText(connection);
            dialog.PasswordField()->setText(password);
            Click(dialog.SaveButton());
        }));
    }

    // What the keyring holds for the server the register remembers.
    QString KeptPassword() {
        // Uses the server that the register remembers. If Link fails, the expectation fails and
        // the keyring is asked for an empty server.
        auto link = Reg().Link();
        EXPECT_TRUE(link) << link.error();
        return KeptPassword(link ? link->server : QString());
    }
    // Read answers asynchronously from the event loop with either a password or an error text. Any
    // error fails the expectation. An empty password with no error is what a forgotten password
    // looks like.
    static QString KeptPassword(const QString& server) {
        bool answered = false;
        QString kept;
        QObject context;
        ServerPasswords::Read(server, &context, [&](const QString& password, const QString& error) {
            EXPECT_EQ(error, QString());
            kept = password;
            answered = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }, 30000));
        return kept;
    }
    // Stores the password directly, as the dialog would, so that a window created afterwards finds
    // it in the keyring without the dialog.
    static void KeepPassword(const QString& server, const QString& password) {
        bool answered = false;
        QObject context;
        ServerPasswords::Write(server, password, &context, [&](const QString& error) {
            EXPECT_EQ(error, QString());
            answered = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }, 30000));
    }

    // The files of this test that hold the text: the program's settings
    // and data, the register with its journal.
    QStringList FilesHolding(const QString& text) const {
        // The two XDG folders are the tests' own configuration and data homes, and dir holds the
        // register. Every file under them is searched recursively for the UTF-8 bytes of the text,
        // including binary ones such as the database and its journal.
        QStringList folders{qEnvironmentVariable("XDG_CONFIG_HOME"),
                            qEnvironmentVariable("XDG_DATA_HOME"), dir.path()};
        QStringList found;
        for (const QString& folder : folders)
            for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
                QFile file(it.next());
                if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text.toUtf8()))
                    found << file.fileName();
            }
        return found;
    }

    // The name of this test's database, set in SetUp and used by Server and ServerVersions.
    QString m_database;
};

TEST_F(TeamWindowTest, ServerGivenInTheWindowSyncsAndItsPasswordStaysInTheKeyring) {
    const SiteSummary site = AddSite(QStringLiteral("Kowalscy"), SiteConfiguration("1234"));
    // Syncing on demand stays disabled while no server is set.
    EXPECT_FALSE(Sync().SyncNow->isEnabled());
    SetServer(Server(), OlaPassword);

    ASSERT_TRUE(WaitForStatus(Synced)) << SyncStatus().toStdString();
    // The one site added before the server was set goes up as the first version.
    EXPECT_EQ(ServerVersions(), QStringLiteral("1"));
    EXPECT_TRUE(Sync().SyncNow->isEnabled());
    EXPECT_EQ(Reg().Link()->server, Server());
    // KeptPassword looks the password up under the server that Link reports, so it also shows that
    // the keyring entry and the register use the same server text.
    EXPECT_EQ(KeptPassword(), OlaPassword);
    EXPECT_EQ(FilesHolding(OlaPassword), QStringList());

    // A version recorded in the window goes up without being asked.
    MakeCurrent(site.number);
    // Only a version is recorded; no sync is triggered. The count reaching "2" therefore shows
    // that the window sent it by itself.
    Part().RecordInRegister->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ServerVersions() == u"2"; }, 60000))
        << SyncStatus().toStdString();
}

TEST_F(TeamWindowTest, AtStartTheWindowSyncsAndShowsWhatAColleagueRecorded) {
    // Jan recorded Zielińscy on his laptop and synced.
    QTemporaryDir janFolder;
    auto jan = LocalRegister::Open(janFolder.filePath(QStringLiteral("rejestr.sqlite")));
    ASSERT_TRUE(jan) << jan.error();
    ASSERT_TRUE((*jan)->AddSite({QStringLiteral("Zielińscy"), {}, {}, {}}));
    SyncOptions janServer;
    janServer.server = Server(QStringLiteral("jan"));
    // Only the server is given, with no password; per the file's setup, jan's password comes from
    // the tests' password file.
    auto janSync = SyncWithServer(**jan, janServer);
    ASSERT_TRUE(janSync) << janSync.error();

    // Ola's register knows the server and her keyring the password; her
    // window starts.
    AddSite(QStringLiteral("Kowalscy"), SiteConfiguration("1234"));
    ASSERT_TRUE(Reg().SetServer(Server()));
    KeepPassword(Server(), OlaPassword);
    // The old window is destroyed before the new one is created, so the sync awaited below is the
    // new window's start-up sync.
    window.reset();
    window = CreateProgramWindows();
    window->show();

    ASSERT_TRUE(WaitForStatus(Synced)) << SyncStatus().toStdString();
    TRegisterWindow& list = OpenRegisterWindow();
    // Column 0 of the sites list holds Ola's own site and Jan's, which arrived through the sync.
    EXPECT_EQ(Cells(list.Sites(), 0),
              (QStringList{QStringLiteral("Kowalscy"), QStringLiteral("Zielińscy")}));
    EXPECT_EQ(ServerVersions(), QStringLiteral("1"));
}

// The first case points at port 1 on the local machine, where nothing answers. The second case
// uses the right server with a wrong password. Each must leave its own status-bar message while
// recording still works locally.
TEST_F(TeamWindowTest, AServerThatFailsIsToldInTheStatusBarAndTheRegisterWorksOn) {
    AddSite(QStringLiteral("Kowalscy"), SiteConfiguration("1234"));
    const struct {
        QString connection;
        QString password;
        QString status;
    } cases[] = {
        {QStringLiteral("host=127.0.0.1 port=1 dbname=velotar user=ola"), OlaPassword,
         QStringLiteral("Rejestr: bez połączenia — czeka 2")},
        {Server(), QStringLiteral("zle-haslo"),
         QStringLiteral("Rejestr: Serwer rejestru „%1” odrzucił logowanie").arg(Server())},
    };
    // AddSite recorded version 1 of Kowalscy, so the two cases record versions 2 and 3.
    int version = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.connection.toStdString());
        SetServer(c.connection, c.password);
        EXPECT_TRUE(WaitForStatus(c.status)) << SyncStatus().toStdString();
        // Programming and recording never wait for the server.
        MakeCurrent(1);
        Part().RecordInRegister->trigger();
        EXPECT_TRUE(WaitForLogStarting(
            QStringLiteral("Zapisano w rejestrze: wersja %1 obiektu Kowalscy").arg(version++)))
            << Log().join(u'|').toStdString();
    }
    // Neither server setting ever connected, so no version reached the server.
    EXPECT_EQ(ServerVersions(), QStringLiteral("0"));
}

TEST_F(TeamWindowTest, APasswordInTheConnectionGoesToTheKeyringAndDisconnectingForgetsIt) {
    AddSite(QStringLiteral("Kowalscy"), SiteConfiguration("1234"));
    // The password field is left empty; the password comes only inside the connection text, which
    // is stored without it.
    SetServer(Server() + QStringLiteral(" password=") + OlaPassword, {});
    ASSERT_TRUE(WaitForStatus(Synced)) << SyncStatus().toStdString();
    EXPECT_EQ(Reg().Link()->server, Server());
    EXPECT_EQ(KeptPassword(), OlaPassword);
    EXPECT_EQ(FilesHolding(OlaPassword), QStringList());

    // Reopened, the dialog shows the connection without the password and fills the password field
    // from the keyring.
    ASSERT_TRUE(InServerDialog([&](TTeamServerDialog& dialog) {
        EXPECT_EQ(dialog.ConnectionField()->text(), Server());
        EXPECT_EQ(dialog.PasswordField()->text(), OlaPassword);
        Click(dialog.DisconnectButton());
    }));
    EXPECT_EQ(Reg().Link()->server, QString());
    // Polled because forgetting goes through the keyring asynchronously; an empty answer means it
    // is gone.
    EXPECT_TRUE(QTest::qWaitFor([&] { return KeptPassword(Server()).isEmpty(); }, 30000));
    EXPECT_EQ(SyncStatus(), QString());
    EXPECT_FALSE(Sync().SyncNow->isEnabled());
    EXPECT_TRUE(Log().contains(
        QStringLiteral("Rejestr odłączony od serwera zespołu; zostaje na tym komputerze.")));
    // Disconnecting keeps the local register: the one active site is still there.
    EXPECT_EQ(Reg().Sites({}, SiteFilter::Active)->size(), 1u);
}

TEST_F(TeamWindowTest, DetailsChangedOnTwoLaptopsAreMarkedAndTheInstallerKeepsOne) {
    // Ola's Kowalscy reaches the server and Jan's laptop.
    const SiteSummary site =
        AddSite(QStringLiteral("Kowalscy"), SiteConfiguration("1234"), QStringLiteral("ul. Lipowa 3"));
    // This only remembers the server. The sync here runs directly, outside the window, with the
    // password in the options rather than in the keyring.
    ASSERT_TRUE(Reg().SetServer(Server()));
    SyncOptions ola;
    ola.password = OlaPassword;
    auto olaSync = SyncWithServer(Reg(), ola);
    ASSERT_TRUE(olaSync) << olaSync.error();
    QTemporaryDir janFolder;
    auto jan = LocalRegister::Open(janFolder.filePath(QStringLiteral("rejestr.sqlite")));
    ASSERT_TRUE(jan) << jan.error();
    SyncOptions janServer;
    janServer.server = Server(QStringLiteral("jan"));
    // Jan's register starts empty; this first sync brings Kowalscy to it as site 1.
    auto janSync = SyncWithServer(**jan, janServer);
    ASSERT_TRUE(janSync) << janSync.error();

    // Apart, both change the address; Jan syncs first.
    const auto newAddress = [](const QString& address) {
        SiteChange change;
        change.address = address;
        return change;
    };
    ASSERT_TRUE((*jan)->EditSite(1, newAddress(QStringLiteral("ul. Polna 7"))));
    // Empty options: this call relies on Jan's register already knowing the server from its first
    // sync.
    janSync = SyncWithServer(**jan, {});
    ASSERT_TRUE(janSync) << janSync.error();
    // Ola's edit is made after Jan's reached the server, so her next sync meets a server copy that
    // changed too.
    ASSERT_TRUE(Reg().EditSite(site.number, newAddress(QStringLiteral("ul. Lipowa 5"))));

    // Ola's window starts, syncs, and says what came.
    KeepPassword(Server(), OlaPassword);
    window.reset();
    window = CreateProgramWindows();
    window->show();
    // The start-up sync reports the conflict in the log; this allows 60 s for it.
    ASSERT_TRUE(WaitForLogStarting(QStringLiteral("Obiekt 1 (Kowalscy): sprzeczne dane"), 60000))
        << Log().join(u'|').toStdString() << SyncStatus().toStdString();
    TRegisterWindow& list = OpenRegisterWindow();
    EXPECT_EQ(Cells(list.Sites(), 0), QStringList{QStringLiteral("Kowalscy (sprzeczne dane)")});
    ASSERT_TRUE(list.ChooseSite(site.number));
    const QString details = list.Details()->text();
    EXPECT_TRUE(details.contains(QStringLiteral("ul. Polna 7")) &&
                details.contains(QStringLiteral("ul. Lipowa 5")))
        << details.toStdString();
    // The resolve button is found by name and must be enabled for the chosen conflicting site.
    auto* resolve = list.findChild<QPushButton*>(QStringLiteral("ResolveSite"));
    ASSERT_TRUE(resolve && resolve->isEnabled());

    // She keeps Jan's address.
    int kept = 0;
    ASSERT_TRUE(DriveModal([&] { Click(resolve); }, [&](QWidget& modal) {
        auto* dialog = qobject_cast<TConflictDialog*>(&modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->KeepButton()->isEnabled()); // nothing is chosen for her
        const QList<QListWidgetItem*> jans = dialog->Revisions()->findItems(
            QStringLiteral("ul. Polna 7"), Qt::MatchContains);
        ASSERT_EQ(jans.size(), 1);
        // Choosing the revision that holds Jan's address enables Keep. KeptRevision gives its
        // number, which the log line must name.
        dialog->Revisions()->setCurrentItem(jans.first());
        kept = dialog->KeptRevision();
        Click(dialog->KeepButton());
    }));
    // Zero means the dialog callback never got as far as choosing a revision.
    ASSERT_NE(kept, 0);
    EXPECT_TRUE(Log().contains(
        QStringLiteral("Obiekt 1 (Kowalscy): zachowano dane rewizji %1 (adres „ul. Polna 7”); inni "
                       "dostaną je przy synchronizacji.")
            .arg(kept)))
        << Log().join(u'|').toStdString();
    EXPECT_EQ(Cells(list.Sites(), 0), QStringList{QStringLiteral("Kowalscy")});
    // Once resolved, the site no longer conflicts and the resolve button is disabled.
    EXPECT_FALSE(resolve->isEnabled());

    // The window's sync takes the choice to Jan.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // Each poll syncs Jan's register again, because the window sends the choice at a time
            // of its own. Polling stops once Jan's site has Polna 7 and no conflict.
            if (!SyncWithServer(**jan, {}))
                return false;
            auto record = (*jan)->Site(1);
            return record && !record->summary.conflicting &&
                   record->summary.details.address == u"ul. Polna 7";
        },
        60000));
}

} // namespace

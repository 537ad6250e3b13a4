// The server's side: `server init` and its upgrade rules, what an installer
// may do there, and the failures a connection meets, each with the
// installer's message and the register on the laptop left as it was.

#include "TeamFixture.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {

// Runs one statement as an installer through a connection of the test's
// own; the server's SQLSTATE, empty when it succeeded.
QString AsInstaller(const QString& connection, const QString& sql) {
    const QString name = QUuid::createUuid().toString();
    QString state;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setConnectOptions(QString(connection).replace(u' ', u';'));
        if (!db.open()) {
            state = QStringLiteral("no connection: ") + db.lastError().text();
        } else {
            QSqlQuery query(db);
            if (!query.exec(sql))
                state = query.lastError().nativeErrorCode();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return state;
}

} // namespace

TEST_F(TeamTest, InitTwiceChangesNothingAndKeepsTheIdentity) {
    auto first = TeamServer::Connect(AdminServer());
    ASSERT_DONE(first);
    auto again = TeamServer::Init(AdminServer());
    ASSERT_DONE(again);
    EXPECT_EQ(again->fromVersion, TeamServer::SchemaVersion);
    EXPECT_EQ(again->identity, (*first)->Identity());
    EXPECT_FALSE(again->identity.isEmpty());
}

TEST_F(TeamTest, NewerSchemaIsRefusedByInitAndBySync) {
    ASSERT_EQ(Cluster()->Admin(m_database, QStringLiteral("UPDATE velotar.server_info SET value = "
                                                          "'99' WHERE key = 'schema_version'")),
              QString());
    auto init = TeamServer::Init(AdminServer());
    ASSERT_FALSE(init.ok());
    EXPECT_EQ(init.failure().fault, ServerFault::NewerSchema);
    EXPECT_NE(init.error().find("nowszego Velotara (wersja 99"), std::string::npos) << init.error();
    auto connect = TeamServer::Connect(InstallerServer());
    ASSERT_FALSE(connect.ok());
    EXPECT_EQ(connect.failure().fault, ServerFault::NewerSchema);
}

TEST_F(TeamTest, NoSchemaSaysWhoCreatesIt) {
    ASSERT_EQ(Cluster()->CreateDatabase(m_database + QStringLiteral("_pusta")), QString());
    auto connect = TeamServer::Connect(Cluster()->Socket(m_database + QStringLiteral("_pusta")));
    ASSERT_FALSE(connect.ok());
    EXPECT_EQ(connect.failure().fault, ServerFault::NoSchema);
    EXPECT_NE(connect.error().find("velotar-cli server init"), std::string::npos);
}

// What an installer's login may not do, each refused by the server itself
// for want of privileges (SQLSTATE 42501) or by the schema's triggers.
struct Forbidden {
    const char* name;
    const char* sql;
    const char* state;
};

class InstallerRights : public TeamTest, public ::testing::WithParamInterface<Forbidden> {};

TEST_P(InstallerRights, RefusedByTheServer) {
    // A row of each table, so that the statements have something to hit.
    Laptop laptop(QStringLiteral("Jan"));
    const int site = laptop.AddSite(QStringLiteral("Kowalscy"));
    laptop.Record(site, "siren_time=7");
    VisitInput visit;
    visit.date = QDate(2026, 12, 13);
    visit.notes = QStringLiteral("bez uwag");
    ASSERT_DONE(laptop.reg->RecordVisit(site, visit));
    ASSERT_DONE(laptop.Sync(InstallerServer()));
    ASSERT_EQ(Count(QStringLiteral("versions")), QStringLiteral("1"));

    EXPECT_EQ(AsInstaller(InstallerServer(), QString::fromUtf8(GetParam().sql)),
              QString::fromLatin1(GetParam().state));
    EXPECT_EQ(Count(QStringLiteral("versions")), QStringLiteral("1"));
    EXPECT_EQ(Count(QStringLiteral("sites")), QStringLiteral("1"));
    EXPECT_EQ(Cluster()->AdminValue(m_database,
                                    QStringLiteral("SELECT name FROM velotar.site_revisions")),
              QStringLiteral("Kowalscy"));
    EXPECT_EQ(Cluster()->AdminValue(m_database, QStringLiteral("SELECT notes FROM velotar.visits")),
              QStringLiteral("bez uwag"));
}

INSTANTIATE_TEST_SUITE_P(
    Team, InstallerRights,
    ::testing::Values(
        Forbidden{"UpdateVersion", "UPDATE velotar.versions SET installer = 'x'", "42501"},
        Forbidden{"DeleteVersion", "DELETE FROM velotar.versions", "42501"},
        Forbidden{"UpdateRevision", "UPDATE velotar.site_revisions SET name = 'x'", "42501"},
        Forbidden{"DeleteSite", "DELETE FROM velotar.sites", "42501"},
        Forbidden{"UpdateVisit", "UPDATE velotar.visits SET notes = 'x'", "42501"},
        Forbidden{"DeleteVisit", "DELETE FROM velotar.visits", "42501"},
        Forbidden{"TruncateUploads", "TRUNCATE velotar.uploads CASCADE", "42501"},
        Forbidden{"UpdateServerInfo", "UPDATE velotar.server_info SET value = 'x'", "42501"},
        Forbidden{"DropTable", "DROP TABLE velotar.versions", "42501"},
        Forbidden{"AddInstaller", "SELECT velotar.add_installer('mallory', 'x')", "42501"},
        Forbidden{"UploadCounter", "SELECT nextval('velotar.upload_numbers')", "42501"},
        // A row outside an upload would escape the order in which the
        // others fetch: the trigger refuses it.
        Forbidden{"RowOutsideUpload",
                  "INSERT INTO velotar.sites (uuid, created_at, created_by, content_hash) "
                  "VALUES (gen_random_uuid(), 'a', 'b', 'c')",
                  "P0001"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TeamTest, AddInstallerLeavesOtherRolesAlone) {
    auto admin = TeamServer::Connect(AdminServer());
    ASSERT_DONE(admin);
    const ServerStatus refused =
        (*admin)->AddInstaller(PostgresServer::AdminLogin(), QStringLiteral("nowe"));
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.failure().fault, ServerFault::Denied);
    EXPECT_NE(refused.error().find("nie jest instalatorem"), std::string::npos) << refused.error();
    // The administrator still logs in with the old password.
    ASSERT_DONE(TeamServer::Connect(AdminServer()));
}

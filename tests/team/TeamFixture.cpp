// The cluster, started once for the test program, and each test's database.

#include "TeamFixture.h"

#include "ClusterEnvironment.h"

#include <QCoreApplication>

// Hands the tests one shared PostgreSQL cluster, or the reason it is missing, and gives each test
// a fresh database with the team schema and the installers jan and ewa. Laptop::Contents turns a
// register into sorted text, so that two laptops can be compared line for line. main registers the
// cluster environment before any test runs, so SetUp skips every test when no cluster started.
PostgresServer* Cluster() {
    return TestCluster::Server();
}

const QString& ClusterMissing() {
    return TestCluster::Missing();
}

QStringList Laptop::Contents() const {
    QStringList lines;
    auto sites = reg->Sites({}, SiteFilter::All);
    EXPECT_TRUE(sites.ok()) << sites.error();
    // A failed listing gives an empty list; the EXPECT above has already failed the test.
    if (!sites)
        return lines;
    for (const SiteSummary& site : *sites) {
        lines << QStringLiteral("%1 %2 | %3 | %4")
                     .arg(site.uuid.toString(), site.details.name, site.details.address)
                     .arg(site.conflicting ? QStringLiteral("sprzeczne") : QString());
        auto history = reg->History(site.number);
        EXPECT_TRUE(history.ok()) << history.error();
        if (history)
            for (const HistoryEntry& entry : *history)
                lines << QStringLiteral("  %1 %2")
                             .arg(entry.version.number)
                             .arg(entry.version.uuid.toString());
    }
    // Sorting makes equal registers compare equal whatever order Sites and History return their
    // rows in.
    lines.sort();
    return lines;
}

void TeamTest::SetUp() {
    if (!Cluster())
        GTEST_SKIP() << "no PostgreSQL server for the tests: " << ClusterMissing().toStdString();
    // Counting from one per run gives every test a database of its own: zespol_1, zespol_2 and so
    // on.
    static int counter = 0;
    m_database = QStringLiteral("zespol_%1").arg(++counter);
    ASSERT_EQ(Cluster()->CreateDatabase(m_database), QString());
    ASSERT_DONE(TeamServer::Init(AdminServer()));
    auto admin = TeamServer::Connect(AdminServer());
    ASSERT_DONE(admin);
    for (const QString& login : {QStringLiteral("jan"), QStringLiteral("ewa")}) {
        const QString password = login + QStringLiteral("-haslo");
        ASSERT_DONE((*admin)->AddInstaller(login, password));
        Cluster()->RememberPassword(login, password);
    }
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new TestCluster::Environment);
    return RUN_ALL_TESTS();
}

// The cluster, started once for the test program, and each test's database.

#include "TeamFixture.h"

#include <QCoreApplication>

namespace {

PostgresServer* g_cluster = nullptr;
QString g_missing;

class ClusterEnvironment final : public ::testing::Environment {
public:
    void SetUp() override {
        auto cluster = std::make_unique<PostgresServer>();
        g_missing = cluster->Start();
        if (g_missing.isEmpty())
            g_cluster = cluster.release();
    }
    void TearDown() override {
        delete g_cluster;
        g_cluster = nullptr;
    }
};

} // namespace

PostgresServer* Cluster() {
    return g_cluster;
}

const QString& ClusterMissing() {
    return g_missing;
}

QStringList Laptop::Contents() const {
    QStringList lines;
    auto sites = reg->Sites({}, SiteFilter::All);
    EXPECT_TRUE(sites.ok()) << sites.error();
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
    lines.sort();
    return lines;
}

void TeamTest::SetUp() {
    if (!Cluster())
        GTEST_SKIP() << "no PostgreSQL server for the tests: " << ClusterMissing().toStdString();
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
    ::testing::AddGlobalTestEnvironment(new ClusterEnvironment);
    return RUN_ALL_TESTS();
}

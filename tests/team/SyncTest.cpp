// Syncs between laptops through one server: they converge, details edited
// apart conflict until an installer keeps one, and nothing is lost or
// doubled when a batch comes twice, the laptop does not hear back, a UUID
// comes with another content, the server dies mid-way or is restored from
// a backup.

#include "ServerSchema.h"
#include "TeamFixture.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest/QTest>

#include <thread>

TEST_F(TeamTest, TwoLaptopsEndWithTheSameSitesAndVersions) {
    Laptop jan(QStringLiteral("Jan Nowak"));
    Laptop ewa(QStringLiteral("Ewa Lis"));
    const int kowalscy = jan.AddSite(QStringLiteral("Kowalscy"), QStringLiteral("ul. Polna 1"));
    jan.Record(kowalscy, "siren_time=7");
    jan.Record(kowalscy, "siren_time=8");
    ewa.Record(ewa.AddSite(QStringLiteral("Szkoła nr 3")), "siren_time=9");

    ASSERT_DONE(jan.Sync(InstallerServer(QStringLiteral("jan"))));
    auto ewaSync = ewa.Sync(InstallerServer(QStringLiteral("ewa")));
    ASSERT_DONE(ewaSync);
    EXPECT_EQ(ewaSync->sent, 3);     // her site, its revision and its version
    EXPECT_EQ(ewaSync->received, 4); // his site, revision and two versions
    // Remembered: no server needed any more.
    auto janSync = jan.Sync();
    ASSERT_DONE(janSync);
    EXPECT_EQ(janSync->received, 3);

    EXPECT_EQ(jan.Contents(), ewa.Contents());
    EXPECT_EQ(jan.Contents().size(), 5);
    EXPECT_EQ(jan.Waiting(), 0);
    EXPECT_EQ(ewa.Waiting(), 0);
    EXPECT_EQ(Count(QStringLiteral("versions")), QStringLiteral("3"));
    // Versions recorded on either laptop keep their number: 1 and 2 at
    // Kowalscy on both laptops.
    auto found = ewa.reg->FindSite(QStringLiteral("Kowalscy"));
    ASSERT_DONE(found);
    EXPECT_EQ(found->latestVersion, 2);

    // Nothing new: nothing moves.
    auto idle = ewa.Sync();
    ASSERT_DONE(idle);
    EXPECT_EQ(idle->sent + idle->received, 0);
}

TEST_F(TeamTest, DetailsEditedApartConflictUntilOneIsKept) {
    Laptop jan(QStringLiteral("Jan Nowak"));
    Laptop ewa(QStringLiteral("Ewa Lis"));
    const int site = jan.AddSite(QStringLiteral("Kowalscy"), QStringLiteral("ul. Polna 1"));
    ASSERT_DONE(jan.Sync(InstallerServer(QStringLiteral("jan"))));
    ASSERT_DONE(ewa.Sync(InstallerServer(QStringLiteral("ewa"))));
    const int ewasSite = ewa.reg->FindSite(QStringLiteral("Kowalscy"))->number;

    // Apart: both change the address.
    ASSERT_DONE(jan.reg->EditSite(site, {.address = QStringLiteral("ul. Polna 3")}));
    ASSERT_DONE(ewa.reg->EditSite(ewasSite, {.address = QStringLiteral("ul. Leśna 5")}));
    ASSERT_DONE(jan.Sync());
    auto met = ewa.Sync();
    ASSERT_DONE(met);
    EXPECT_EQ(met->conflictingSites, std::vector<int>{ewasSite});
    ASSERT_DONE(jan.Sync());

    for (Laptop* laptop : {&jan, &ewa}) {
        auto conflict = laptop->reg->Conflict(laptop == &jan ? site : ewasSite);
        ASSERT_DONE(conflict);
        EXPECT_TRUE(conflict->site.conflicting);
        ASSERT_EQ(conflict->lines.size(), 2);
        const QString both = conflict->lines.join(u'\n');
        EXPECT_TRUE(both.contains(QStringLiteral("adres „ul. Polna 3”"))) << both.toStdString();
        EXPECT_TRUE(both.contains(QStringLiteral("adres „ul. Leśna 5”"))) << both.toStdString();
    }

    // Ewa keeps Jan's address; both laptops take her choice.
    auto conflict = ewa.reg->Conflict(ewasSite);
    const auto kept = std::find_if(
        conflict->revisions.begin(), conflict->revisions.end(),
        [](const SiteRevision& r) { return r.details.address == QStringLiteral("ul. Polna 3"); });
    ASSERT_NE(kept, conflict->revisions.end());
    ASSERT_DONE(ewa.reg->ResolveSite(ewasSite, kept->number));
    ASSERT_DONE(ewa.Sync());
    ASSERT_DONE(jan.Sync());
    for (Laptop* laptop : {&jan, &ewa}) {
        auto now = laptop->reg->FindSite(QStringLiteral("Kowalscy"));
        ASSERT_DONE(now);
        EXPECT_FALSE(now->conflicting);
        EXPECT_EQ(now->details.address, QStringLiteral("ul. Polna 3"));
    }
    EXPECT_EQ(jan.Contents(), ewa.Contents());
}

TEST_F(TeamTest, ABatchTwiceOrUnheardAddsNothing) {
    Laptop jan(QStringLiteral("Jan Nowak"));
    const int site = jan.AddSite(QStringLiteral("Kowalscy"));
    for (int i = 1; i <= 5; ++i)
        jan.Record(site, "siren_time=" + std::to_string(i));
    auto server = TeamServer::Connect(InstallerServer());
    ASSERT_DONE(server);
    auto batch = jan.reg->Outbox(100);
    ASSERT_DONE(batch);
    auto link = jan.reg->Link();
    ASSERT_DONE(link);

    // Sent, committed, and the laptop never heard back; then sent again.
    auto first = (*server)->Upload(link->registerUuid, *batch);
    ASSERT_DONE(first);
    auto second = (*server)->Upload(link->registerUuid, *batch);
    ASSERT_DONE(second);
    EXPECT_EQ(second->marks.size(), first->marks.size());
    EXPECT_EQ(Count(QStringLiteral("versions")), QStringLiteral("5"));
    EXPECT_EQ(jan.Waiting(), 6);

    // The next sync sends it a third time and empties the outbox.
    auto sync = jan.Sync(InstallerServer());
    ASSERT_DONE(sync);
    EXPECT_TRUE(sync->refused.empty());
    EXPECT_EQ(jan.Waiting(), 0);
    EXPECT_EQ(Count(QStringLiteral("versions")), QStringLiteral("5"));
    EXPECT_EQ(Count(QStringLiteral("site_revisions")), QStringLiteral("1"));
    EXPECT_EQ(Cluster()->AdminValue(m_database,
                                    QStringLiteral("SELECT string_agg(number::text, ',' ORDER BY "
                                                   "number) FROM velotar.versions")),
              QStringLiteral("1,2,3,4,5"));
}

TEST_F(TeamTest, AKnownUuidWithOtherContentIsRefusedNeverOverwritten) {
    Laptop jan(QStringLiteral("Jan Nowak"));
    const int site = jan.AddSite(QStringLiteral("Kowalscy"));
    jan.Record(site, "siren_time=7");
    auto batch = jan.reg->Outbox(100);
    ASSERT_DONE(batch);
    ASSERT_EQ(batch->versions.size(), 1u);

    // Another program put a version of that UUID there first, with other
    // content (whole in itself: its hash fits it).
    OutboxBatch forged = *batch;
    forged.versions.front().installer = QStringLiteral("Ktoś inny");
    forged.versions.front().contentHash = forged.versions.front().Hash();
    auto server = TeamServer::Connect(InstallerServer(QStringLiteral("ewa")));
    ASSERT_DONE(server);
    ASSERT_DONE((*server)->Upload(QUuid::createUuid().toString(QUuid::WithoutBraces), forged));

    auto sync = jan.Sync(InstallerServer());
    ASSERT_DONE(sync);
    ASSERT_EQ(sync->refused.size(), 1u);
    EXPECT_TRUE(sync->refused.front().message.contains(QStringLiteral("z inną treścią")))
        << sync->refused.front().message.toStdString();
    EXPECT_EQ(
        Cluster()->AdminValue(m_database, QStringLiteral("SELECT installer FROM velotar.versions")),
        QStringLiteral("Ktoś inny"));
    auto mine = jan.reg->Version(site, 1);
    ASSERT_DONE(mine);
    EXPECT_EQ(mine->entry.installer, QStringLiteral("Jan Nowak"));
    auto link = jan.reg->Link();
    ASSERT_DONE(link);
    EXPECT_EQ(link->refused, 1);

    // A laptop that holds the server's row keeps its own too: another
    // laptop fetching both never gets a second row under one UUID.
    Laptop ewa(QStringLiteral("Ewa Lis"));
    ASSERT_DONE(ewa.Sync(InstallerServer(QStringLiteral("ewa"))));
    auto ewas = ewa.reg->Version(1, 1);
    ASSERT_DONE(ewas);
    EXPECT_EQ(ewas->entry.installer, QStringLiteral("Ktoś inny"));
}

TEST_F(TeamTest, ServerKilledMidSyncLosesAndDoublesNothing) {
    constexpr int Versions = 1000;
    Laptop jan(QStringLiteral("Jan Nowak"));
    const int site = jan.AddSite(QStringLiteral("Kowalscy"));
    for (int i = 0; i < Versions; ++i)
        jan.Record(site, "siren_time=" + std::to_string(i % 200 + 1));
    const QString server = InstallerServer();

    // The test holds the upload lock once a few batches are in, so the sync
    // is stopped inside an upload when the server dies.
    std::optional<ServerResult<SyncReport>> interrupted;
    std::thread syncing([&] {
        auto reg = LocalRegister::Open(jan.Path());
        SyncOptions options;
        options.server = server;
        options.batchRows = 10; // a hundred uploads: the lock finds it mid-way
        interrupted = SyncWithServer(**reg, options);
    });
    QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("holder"))
        .setConnectOptions(QString(AdminServer()).replace(u' ', u';'));
    {
        QSqlDatabase holder = QSqlDatabase::database(QStringLiteral("holder"));
        const bool started =
            QTest::qWaitFor([&] { return Count(QStringLiteral("uploads")).toInt() >= 3; }, 60000);
        EXPECT_TRUE(started);
        QSqlQuery(holder).exec(
            QStringLiteral("SELECT pg_advisory_lock(%1)").arg(ServerSchema::UploadLock));
        const bool waiting = QTest::qWaitFor(
            [&] {
                return Cluster()
                           ->AdminValue(m_database,
                                        QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE "
                                                       "locktype = 'advisory' AND NOT granted"))
                           .toInt() == 1;
            },
            60000);
        EXPECT_TRUE(waiting) << "the sync never waited for the next upload";
        Cluster()->KillHard(); // also lets the sync go when it did not wait
        holder.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("holder"));
    syncing.join();
    ASSERT_TRUE(interrupted.has_value());
    ASSERT_FALSE(interrupted->ok());
    EXPECT_EQ(interrupted->failure().fault, ServerFault::Unreachable) << interrupted->error();
    const int onServer = Count(QStringLiteral("versions")).toInt();
    EXPECT_GT(onServer, 0);
    EXPECT_LT(onServer, Versions);

    auto finished = jan.Sync();
    ASSERT_DONE(finished);
    EXPECT_EQ(jan.Waiting(), 0);
    Laptop ewa(QStringLiteral("Ewa Lis"));
    ASSERT_DONE(ewa.Sync(InstallerServer(QStringLiteral("ewa"))));
    EXPECT_EQ(Count(QStringLiteral("versions")), QString::number(Versions));
    EXPECT_EQ(Cluster()->AdminValue(
                  m_database, QStringLiteral("SELECT COUNT(DISTINCT number) FILTER (WHERE number "
                                             "BETWEEN 1 AND 1000) FROM velotar.versions")),
              QString::number(Versions));
    auto history = ewa.reg->History(1);
    ASSERT_DONE(history);
    EXPECT_EQ(history->size(), static_cast<std::size_t>(Versions));
    EXPECT_EQ(jan.Contents(), ewa.Contents());
}

TEST_F(TeamTest, ARestoredServerGetsTheLaptopsRowsAgain) {
    Laptop jan(QStringLiteral("Jan Nowak"));
    const int site = jan.AddSite(QStringLiteral("Kowalscy"));
    jan.Record(site, "siren_time=7");
    ASSERT_DONE(jan.Sync(InstallerServer()));
    const QString backup = Count(QStringLiteral("uploads"));
    jan.Record(site, "siren_time=8");
    ASSERT_DONE(jan.Sync());
    ASSERT_EQ(Count(QStringLiteral("versions")), QStringLiteral("2"));

    // The server goes back to the backup taken between the two syncs:
    // the second version is gone, and upload numbers are handed out again.
    for (const char* sql : {"DELETE FROM velotar.versions WHERE upload > %1",
                            "DELETE FROM velotar.site_revisions WHERE upload > %1",
                            "DELETE FROM velotar.sites WHERE upload > %1",
                            "DELETE FROM velotar.uploads WHERE id > %1",
                            "SELECT setval('velotar.upload_numbers', %1)"})
        ASSERT_EQ(Cluster()->Admin(m_database, QString::fromLatin1(sql).arg(backup)), QString());
    Laptop ewa(QStringLiteral("Ewa Lis"));
    ewa.AddSite(QStringLiteral("Szkoła"));
    ASSERT_DONE(ewa.Sync(InstallerServer(QStringLiteral("ewa")))); // takes the lost number

    auto again = jan.Sync();
    ASSERT_DONE(again);
    EXPECT_TRUE(again->startedOver);
    EXPECT_TRUE(again->refused.empty());
    EXPECT_EQ(Count(QStringLiteral("versions")), QStringLiteral("2"));
    ASSERT_DONE(ewa.Sync());
    EXPECT_EQ(jan.Contents(), ewa.Contents());
}

// A long pull comes down round after round, each stored whole (the next
// ones fetched meanwhile): a line dropped mid-way leaves the rounds stored,
// and the next sync goes on from the last of them, taking every row once.
TEST_F(TeamTest, APullCutMidWayResumesWithoutSkippingOrDoubling) {
    constexpr int Versions = 60;
    Laptop jan(QStringLiteral("Jan Nowak"));
    for (int s = 0; s < 3; ++s) {
        const int site = jan.AddSite(QStringLiteral("Obiekt %1").arg(s));
        for (int i = 0; i < Versions / 3; ++i)
            jan.Record(site, "siren_time=" + std::to_string(i + 1));
    }
    ASSERT_DONE(jan.Sync(InstallerServer(), 6)); // eleven uploads
    const int rows = 3 + 3 + Versions;

    Laptop ewa(QStringLiteral("Ewa Lis"));
    using Course = std::vector<std::pair<qint64, qint64>>;
    using Step = Course::value_type;
    const auto pull = [&](bool cut) {
        Course course;
        SyncOptions options;
        options.server = InstallerServer(QStringLiteral("ewa"));
        options.roundUploads = 1;
        options.progress = [&](qint64 fetched, qint64 total) {
            course.emplace_back(fetched, total);
            if (cut && course.size() == 3) // two rounds stored
                Cluster()->AdminValue(m_database,
                                      QStringLiteral("SELECT pg_terminate_backend(pid) FROM "
                                                     "pg_stat_activity WHERE usename = 'ewa'"));
        };
        return std::pair{SyncWithServer(*ewa.reg, options), course};
    };

    const auto [cut, before] = pull(true);
    ASSERT_FALSE(cut.ok());
    EXPECT_EQ(cut.failure().fault, ServerFault::Unreachable) << cut.error();
    // The rounds fetched ahead before the line dropped may still be stored.
    ASSERT_GE(before.size(), 3u);
    EXPECT_EQ(before.front(), Step(0, rows));
    const qint64 stored = before.back().first;
    EXPECT_GT(stored, 0);
    EXPECT_LT(stored, rows);

    const auto [resumed, after] = pull(false);
    ASSERT_DONE(resumed);
    EXPECT_EQ(resumed->received, rows - stored) << "rounds stored before the cut came again";
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.front(), Step(0, rows - stored));
    EXPECT_EQ(after.back(), Step(rows - stored, rows - stored));
    EXPECT_EQ(jan.Contents(), ewa.Contents());
    auto history = ewa.reg->History(3);
    ASSERT_DONE(history);
    EXPECT_EQ(history->size(), static_cast<std::size_t>(Versions / 3));
}

// The window keeps its connection from one sync to the next; a connection
// the server has dropped meanwhile (restarted, or ended by its
// administrator) costs a new login, never a failed sync.
TEST_F(TeamTest, AKeptConnectionIsUsedAgainAndReplacedWhenDropped) {
    Laptop jan(QStringLiteral("Jan Nowak"));
    jan.Record(jan.AddSite(QStringLiteral("Kowalscy")), "siren_time=7");
    KeptServer kept;
    SyncOptions options;
    options.server = InstallerServer();
    options.kept = &kept;
    ASSERT_DONE(SyncWithServer(*jan.reg, options));
    ASSERT_NE(kept.server, nullptr);
    const TeamServer* const first = kept.server.get();

    jan.Record(1, "siren_time=8");
    auto again = SyncWithServer(*jan.reg, options);
    ASSERT_DONE(again);
    EXPECT_EQ(again->sent, 1);
    EXPECT_EQ(kept.server.get(), first);

    Cluster()->AdminValue(m_database, QStringLiteral("SELECT pg_terminate_backend(pid) FROM "
                                                     "pg_stat_activity WHERE usename = 'jan'"));
    jan.Record(1, "siren_time=9");
    auto afterDrop = SyncWithServer(*jan.reg, options);
    ASSERT_DONE(afterDrop);
    EXPECT_EQ(afterDrop->sent, 1);
    EXPECT_NE(kept.server, nullptr);
    EXPECT_EQ(Count(QStringLiteral("versions")), QStringLiteral("3"));
    EXPECT_EQ(jan.Waiting(), 0);
}

// Many versions go up in many batches, each sent twice (the laptop never
// heard the first commit), and then all again by a register that forgot
// what it sent: the server holds each once, numbered without gaps, and a
// laptop pulling them gets each once, whatever the batch size.
class ManyBatches : public TeamTest, public ::testing::WithParamInterface<int> {};

TEST_P(ManyBatches, SentTwiceAreOnTheServerOnce) {
    constexpr int Versions = 120;
    const int batchRows = GetParam();
    Laptop jan(QStringLiteral("Jan Nowak"));
    const int site = jan.AddSite(QStringLiteral("Kowalscy"));
    for (int i = 0; i < Versions; ++i)
        jan.Record(site, "siren_time=" + std::to_string(i % 200 + 1));
    auto server = TeamServer::Connect(InstallerServer());
    ASSERT_DONE(server);
    auto link = jan.reg->Link();
    ASSERT_DONE(link);
    for (;;) {
        auto batch = jan.reg->Outbox(batchRows);
        ASSERT_DONE(batch);
        if (batch->Empty())
            break;
        ASSERT_DONE((*server)->Upload(link->registerUuid, *batch));
        auto again = (*server)->Upload(link->registerUuid, *batch);
        ASSERT_DONE(again);
        ASSERT_DONE(jan.reg->ConfirmSent(*batch, again->marks));
    }
    EXPECT_EQ(jan.Waiting(), 0);
    ASSERT_DONE(jan.reg->StartOver(link->identity));
    auto sync = jan.Sync(InstallerServer(), batchRows);
    ASSERT_DONE(sync);
    EXPECT_TRUE(sync->refused.empty());
    EXPECT_EQ(jan.Waiting(), 0);
    EXPECT_EQ(Count(QStringLiteral("versions")), QString::number(Versions));
    EXPECT_EQ(Cluster()->AdminValue(
                  m_database, QStringLiteral("SELECT COUNT(DISTINCT number) FILTER (WHERE "
                                             "number BETWEEN 1 AND 120) FROM velotar.versions")),
              QString::number(Versions));

    Laptop ewa(QStringLiteral("Ewa Lis"));
    auto pulled = ewa.Sync(InstallerServer(QStringLiteral("ewa")));
    ASSERT_DONE(pulled);
    EXPECT_EQ(pulled->received, Versions + 2); // the site and its details too
    EXPECT_EQ(jan.Contents(), ewa.Contents());
}

INSTANTIATE_TEST_SUITE_P(Team, ManyBatches, ::testing::Values(7, 50));

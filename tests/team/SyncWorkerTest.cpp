// The window's sync on its own thread: what the status bar says after a
// sync, with the server there and without it, while the window's thread
// keeps its own connection to the register.

#include "TeamFixture.h"
#include "TeamSyncWorker.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest/QTest>

TEST_F(TeamTest, WorkerSyncsOffTheWindowsThreadAndSaysHowItWent) {
    Laptop jan(QStringLiteral("Jan Nowak"));
    jan.Record(jan.AddSite(QStringLiteral("Kowalscy")), "siren_time=7");
    ASSERT_DONE(jan.reg->SetServer(InstallerServer()));

    TeamSyncWorker worker(jan.Path());
    QSignalSpy status(&worker, &TeamSyncWorker::Status);
    QSignalSpy changed(&worker, &TeamSyncWorker::RegisterChanged);
    worker.Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return status.count() >= 1; }, 60000));
    EXPECT_TRUE(
        status.at(0).at(0).toString().startsWith(QStringLiteral("Rejestr: zsynchronizowano ")))
        << status.at(0).at(0).toString().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return changed.count() == 1; }, 60000));
    EXPECT_EQ(Count(QStringLiteral("versions")), QStringLiteral("1"));
    EXPECT_EQ(jan.Waiting(), 0);

    // Out of reach: the status counts what waits, the register records on.
    ASSERT_DONE(jan.reg->SetServer(QStringLiteral("host=127.0.0.1 port=1 dbname=x user=jan")));
    jan.Record(1, "siren_time=8");
    jan.Record(1, "siren_time=9");
    worker.Request();
    ASSERT_TRUE(QTest::qWaitFor([&] { return status.count() >= 2; }, 60000));
    EXPECT_EQ(status.at(1).at(0).toString(), QStringLiteral("Rejestr: bez połączenia — czeka 2"));
}

// The worker's connection opens beside the window's own, and velotar-cli
// may write the same register meanwhile: once it has ended, what this
// process records must still reach the file that every program reads (an
// open of the file outside SQLite would have cost this process its locks,
// and velotar-cli would have folded the write-ahead log away under it).
TEST_F(TeamTest, AProgramBesideTheWorkerLeavesWhatThisProcessRecordsInTheFile) {
    Laptop jan(QStringLiteral("Jan Nowak"));
    jan.Record(jan.AddSite(QStringLiteral("Kowalscy")), "siren_time=7");
    ASSERT_DONE(jan.reg->SetServer(InstallerServer()));
    TeamSyncWorker worker(jan.Path());
    QSignalSpy status(&worker, &TeamSyncWorker::Status);
    worker.Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return status.count() >= 1; }, 60000));

    const auto cli = [&jan](const QStringList& args) {
        QProcess process;
        process.start(QStringLiteral(VELOTAR_CLI),
                      args + QStringList{QStringLiteral("--register"), jan.Path()});
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return process.readAllStandardOutput();
    };
    cli({QStringLiteral("site"), QStringLiteral("add"), QStringLiteral("Zielińscy")});
    jan.Record(1, "siren_time=8");
    const QJsonObject history =
        QJsonDocument::fromJson(cli({QStringLiteral("history"), QStringLiteral("Kowalscy"),
                                     QStringLiteral("--json")}))
            .object();
    EXPECT_EQ(history.value(QStringLiteral("versions")).toArray().size(), 2);
}

// A pull of several rounds shows its course in the status bar, by the
// worker's queued signal, before it says how the sync ended.
TEST_F(TeamTest, WorkerShowsTheCourseOfALongPull) {
    Laptop jan(QStringLiteral("Jan Nowak"));
    const int site = jan.AddSite(QStringLiteral("Kowalscy"));
    for (int i = 1; i <= 23; ++i)
        jan.Record(site, "siren_time=" + std::to_string(i));
    ASSERT_DONE(jan.Sync(InstallerServer(), 1)); // 25 uploads: more than a round's 20

    Laptop ewa(QStringLiteral("Ewa Lis"));
    ASSERT_DONE(ewa.reg->SetServer(InstallerServer(QStringLiteral("ewa"))));
    TeamSyncWorker worker(ewa.Path());
    QSignalSpy status(&worker, &TeamSyncWorker::Status);
    worker.Start();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !status.isEmpty() && !status.last().at(0).toString().startsWith(
                                            QStringLiteral("Rejestr: pobieranie"));
        },
        60000));
    QStringList said;
    for (const QList<QVariant>& signal : status)
        said << signal.at(0).toString();
    ASSERT_EQ(said.size(), 4) << said.join(u'\n').toStdString();
    EXPECT_EQ(said.mid(0, 3), (QStringList{QStringLiteral("Rejestr: pobieranie 0 z 25…"),
                                           QStringLiteral("Rejestr: pobieranie 20 z 25…"),
                                           QStringLiteral("Rejestr: pobieranie 25 z 25…")}));
    EXPECT_TRUE(said.last().startsWith(QStringLiteral("Rejestr: zsynchronizowano ")));
}

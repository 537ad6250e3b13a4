// The window's sync on its own thread: what the status bar says after a
// sync, with the server there and without it, while the window's thread
// keeps its own connection to the register.

#include "TeamFixture.h"
#include "TeamSyncWorker.h"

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

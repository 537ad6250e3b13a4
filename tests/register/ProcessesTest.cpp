// The register used by several processes at once, and a process meeting a
// full disk or a register it may not write: each through the driver program,
// as velotar-cli and the window meet them.

#include "RegisterFixture.h"

#include <QProcess>
#include <QSet>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Long enough for any machine, short enough that a hung driver fails the test.
constexpr int ProcessTimeoutMs = 300000;

struct DriverRun {
    int exitCode = -1;
    QString out;
    QString err;
};

DriverRun RunDriver(const QStringList& args) {
    QProcess driver;
    driver.start(QStringLiteral(VELOTAR_REGISTER_DRIVER), args);
    driver.closeWriteChannel();
    EXPECT_TRUE(driver.waitForFinished(ProcessTimeoutMs));
    return {driver.exitStatus() == QProcess::NormalExit ? driver.exitCode() : -1,
            QString::fromUtf8(driver.readAllStandardOutput()),
            QString::fromUtf8(driver.readAllStandardError())};
}

// Two programs record 500 versions each into two sites at the same time:
// every version is there once, numbered 1, 2, 3 ... per site.
TEST_F(RegisterTest, TwoProcessesRecordingAtOnceLoseNothing) {
    AddSite(QStringLiteral("Kowalscy"));
    AddSite(QStringLiteral("Nowakowie"));
    Close();

    constexpr int PerProcess = 500;
    QProcess first;
    QProcess second;
    for (QProcess* driver : {&first, &second}) {
        driver->start(QStringLiteral(VELOTAR_REGISTER_DRIVER),
                      {RegisterPath(), QStringLiteral("--sites"), QStringLiteral("1,2"),
                       QStringLiteral("--count"), QString::number(PerProcess),
                       QStringLiteral("--wait")});
        ASSERT_TRUE(driver->waitForStarted());
    }
    // Both have the register open before either writes.
    for (QProcess* driver : {&first, &second})
        ASSERT_TRUE(QTest::qWaitFor(
            [driver] { return driver->canReadLine() || driver->state() == QProcess::NotRunning; },
            ProcessTimeoutMs));
    EXPECT_EQ(first.readLine(), "gotowy\n");
    EXPECT_EQ(second.readLine(), "gotowy\n");
    for (QProcess* driver : {&first, &second})
        driver->write("\n");
    for (QProcess* driver : {&first, &second}) {
        ASSERT_TRUE(driver->waitForFinished(ProcessTimeoutMs));
        EXPECT_EQ(driver->exitCode(), 0) << driver->readAllStandardError().toStdString();
    }

    QSet<QString> uuids;
    for (int site : {1, 2}) {
        const RegisterResult<std::vector<HistoryEntry>> history = Reg().History(site);
        ASSERT_DONE(history);
        ASSERT_EQ(history->size(), std::size_t(PerProcess));
        for (std::size_t i = 0; i < history->size(); ++i) {
            EXPECT_EQ((*history)[i].version.number, int(i) + 1);
            uuids.insert((*history)[i].version.uuid.toString());
        }
    }
    EXPECT_EQ(uuids.size(), 2 * PerProcess);
    EXPECT_EQ(Query(QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
}

// The disk fills up in the middle of recording (the file-size limit makes
// every write past it fail as a full disk would): the recording fails with
// a message naming the register, and nothing of it is left behind.
TEST_F(RegisterTest, AFullDiskFailsTheRecordingWithNothingHalfWritten) {
    const int site = AddSite(QStringLiteral("Kowalscy"));
    ASSERT_DONE(Reg().RecordVersion(site, Saved(Samples::FullConfiguration())));
    Close();

    const DriverRun run =
        RunDriver({RegisterPath(), QStringLiteral("--file-size-limit"), QStringLiteral("4096")});
    EXPECT_EQ(run.exitCode, 1) << run.out.toStdString();
    EXPECT_TRUE(
        run.err.startsWith(QStringLiteral("Nie zapisano w rejestrze „%1”: ").arg(RegisterPath())))
        << run.err.toStdString();

    EXPECT_EQ(Reg().History(site)->size(), 1u);
    EXPECT_EQ(Query(QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
    ASSERT_DONE(Reg().RecordVersion(site, Saved(Samples::FullConfiguration())));
    EXPECT_EQ(Reg().History(site)->back().version.number, 2);
}

struct NoWriteCase {
    const char* name;
    mode_t file;
    mode_t folder;
};

void PrintTo(const NoWriteCase& c, std::ostream* os) {
    *os << c.name;
}

class NoRightToWrite : public RegisterTest, public ::testing::WithParamInterface<NoWriteCase> {};

// A register this account may not write opens for reading, and recording
// into it fails with a message, the file untouched. (The driver gives up
// root first, so that the permissions hold for it.)
TEST_P(NoRightToWrite, OpensReadOnlyAndRecordingFails) {
    const QString folder = PathOf(QStringLiteral("wspólny"));
    const QString path = folder + QStringLiteral("/rejestr.sqlite");
    {
        RegisterResult<std::unique_ptr<LocalRegister>> opened = LocalRegister::Open(path);
        ASSERT_DONE(opened);
        ASSERT_DONE((*opened)->AddSite({QStringLiteral("Kowalscy"), {}, {}, {}}));
    }
    const QByteArray before = FileBytes(path);
    ASSERT_EQ(::chmod(m_dir.path().toLocal8Bit().constData(), 0755), 0);
    ASSERT_EQ(::chmod(path.toLocal8Bit().constData(), GetParam().file), 0);
    ASSERT_EQ(::chmod(folder.toLocal8Bit().constData(), GetParam().folder), 0);

    const DriverRun run = RunDriver({path, QStringLiteral("--as-nobody")});
    ::chmod(folder.toLocal8Bit().constData(), 0755);
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    const QString reason = QStringLiteral("Brak prawa zapisu do rejestru „%1” lub jego folderu: "
                                          "otwarto go tylko do odczytu.")
                               .arg(path);
    EXPECT_EQ(run.out, QStringLiteral("tylko do odczytu: ") + reason + u'\n');
    EXPECT_EQ(run.err, QStringLiteral("Nie zapisano: ") + reason + u'\n');
    EXPECT_EQ(FileBytes(path), before);
}

INSTANTIATE_TEST_SUITE_P(Permissions, NoRightToWrite,
                         ::testing::Values(NoWriteCase{"ReadOnlyFile", 0444, 0777},
                                           NoWriteCase{"ReadOnlyFolder", 0666, 0555}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

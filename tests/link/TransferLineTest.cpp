// The transfers through the real serial layer against the module emulator
// on a pseudo-terminal: whole runs, and the faults a real line shows.

#include "EmulatorProcess.h"
#include "TransferLineFixture.h"
#include "VelotarError.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The module's answer to "*3*1": a lead byte, the 1700 image bytes and "*1".
constexpr qint64 ReadAnswerBytes = TTransferEngine::ReadAnswerMinimum + 2;

// Adds a temporary directory for the emulator's memory file; QTemporaryDir removes it along with
// the fixture.
class TransferLine : public TransferOnLine {
protected:
    QTemporaryDir dir;

    QString MemoryFile() const { return dir.filePath("memory.bin"); }
    // Runs the event loop until both state machines are at 0; false after ms lets the caller's
    // ASSERT report a transfer that never ended.
    bool WaitUntilIdle(int ms = 20000) {
        return QTest::qWaitFor([&] { return engine.ProgramState == 0 && engine.ReadState == 0; }, ms);
    }
    // An unreadable file gives an empty array, so the comparison fails instead of the test
    // stopping.
    QByteArray Saved() const {
        QFile file(MemoryFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QByteArray Sent(int from, int count) const {
        return QByteArray(reinterpret_cast<const char*>(image.Bytes) + from, count);
    }
};

TEST_F(TransferLine, ProgrammingWritesTheImageIntoTheModule) {
    // One run for each chunking the emulator is given, so the engine is checked against different
    // pieces from the line. shown is reset and handed to the engine again for each run.
    const QStringList chunkings[] = {{}, {"--chunk", "2", "--chunk-gap", "30"}, {"--chunk", "1", "--chunk-gap", "1"}};
    for (const QStringList& chunking : chunkings) {
        SCOPED_TRACE(chunking.join(' ').toStdString());
        EmulatorProcess module(QStringList{"--save", MemoryFile()} + chunking);
        ASSERT_FALSE(module.Path().isEmpty()) << "the emulator did not start";
        shown = {};
        engine.SetCallbacks(shown.Callbacks());
        ASSERT_NO_THROW(engine.StartProgramming(module.Path()));
        ASSERT_TRUE(WaitForLog("Programowanie zakończone pomyślnie."))
            << "log: " << shown.log.join(u'|').toStdString()
            << "\nmodule: " << module.Lines().join(u'|').toStdString();
        // ProgressLine is the log index the engine rewrites with progress, so this checks the very
        // line the engine kept.
        EXPECT_EQ(shown.log[engine.ProgressLine], "Postęp: 100% " + QString(52, u'#'));
        // Programming carries 1195 bytes, 25 in frame 1 and 45 in each of the 26 frames after it,
        // so only those are compared with what the emulator saved.
        EXPECT_EQ(Saved().left(1195), Sent(0, 1195));
        EXPECT_FALSE(engine.Timer1.isActive());
        EXPECT_EQ(shown.busy, (std::vector<bool>{true, false}));
    }
}

TEST_F(TransferLine, ReadShowsWhatTheModuleHolds) {
    TDeviceImage module = SampleImage();
    module.Bytes[1500] = 0x7E; // beyond what programming sends: only a read brings it
    QFile seed(MemoryFile());
    ASSERT_TRUE(seed.open(QIODevice::WriteOnly));
    seed.write(reinterpret_cast<const char*>(module.Bytes), sizeof module.Bytes);
    seed.close();
    // A read brings bytes 0..1699 only, so the expected image is zero from byte 1700 on, while
    // byte 1500 stays 0x7E.
    std::fill(std::begin(module.Bytes) + 1700, std::end(module.Bytes), 0);

    const QStringList chunkings[] = {{}, {"--chunk", "1", "--chunk-gap", "1"}};
    for (const QStringList& chunking : chunkings) {
        EmulatorProcess emulator(QStringList{"--load", MemoryFile()} + chunking);
        shown = {};
        engine.SetCallbacks(shown.Callbacks());
        // 0xAA in every byte makes the match prove that the read filled the image.
        std::memset(image.Bytes, 0xAA, sizeof image.Bytes);
        engine.StartReading(emulator.Path());
        ASSERT_TRUE(WaitForLog("zaladowane ustawienia z eprom")) << chunking.join(' ').toStdString();
        EXPECT_TRUE(SameBytes(image, module));
        EXPECT_EQ(shown.imageReads, 1);
    }
}

TEST_F(TransferLine, BareFinalAnswerIsAskedAgainWithStarFive) {
    EmulatorProcess module({"--bare", "frame27"});
    engine.StartProgramming(module.Path());
    ASSERT_TRUE(WaitForLog("Programowanie zakończone pomyślnie."));
    // The emulator gives the final frame a bare answer; programming still ends well, and the
    // emulator must have received the engine's second ask, "*5*1".
    EXPECT_TRUE(module.WaitForLine("rx *5*1"));
}

TEST_F(TransferLine, SilentModuleEndsInTheTimeOut) {
    // A 300 ms time-out keeps each silent run short, and it stays set for both requests.
    engine.SetTimer1IntervalForTests(300);
    const QString requests[] = {"program", "read"};
    for (const QString& request : requests) {
        EmulatorProcess module({"--silent"});
        shown = {};
        engine.SetCallbacks(shown.Callbacks());
        if (request == "program")
            engine.StartProgramming(module.Path());
        else
            engine.StartReading(module.Path());
        ASSERT_TRUE(WaitForLog("Brak oprowiedzi z modułu.")) << request.toStdString();
        EXPECT_EQ(engine.ProgramState, 0);
        EXPECT_EQ(engine.ReadState, 0);
        EXPECT_EQ(shown.imageReads, 0);
        // A read makes no busy reports, so busy may be empty; after programming, the last report
        // must be false.
        EXPECT_TRUE(shown.busy.empty() || !shown.busy.back());
    }
}

TEST_F(TransferLine, LineLostMidTransferEndsItAndTheNextRunWorks) {
    const struct {
        const char* step;
        bool reading;
        const char* prefix;
    } cases[] = {{"frame5", false, "Programowanie przerwane: "}, {"read", true, "Odczyt przerwany: "}};
    for (const auto& c : cases) {
        EmulatorProcess dying({"--hangup", c.step});
        shown = {};
        engine.SetCallbacks(shown.Callbacks());
        if (c.reading)
            engine.StartReading(dying.Path());
        else
            engine.StartProgramming(dying.Path());
        // Waiting for idle rather than for a log line covers both cases, whose log lines differ.
        ASSERT_TRUE(WaitUntilIdle()) << c.step;
        ASSERT_FALSE(shown.log.isEmpty());
        EXPECT_TRUE(shown.log.last().startsWith(QString::fromUtf8(c.prefix))) << shown.log.last().toStdString();
        EXPECT_FALSE(engine.Timer1.isActive());
        EXPECT_FALSE(port.IsOpen());
        EXPECT_EQ(shown.imageReads, 0);
    }
    // A healthy emulator afterwards shows that a lost line leaves the engine able to program
    // again.
    EmulatorProcess healthy;
    engine.StartProgramming(healthy.Path());
    EXPECT_TRUE(WaitForLog("Programowanie zakończone pomyślnie."));
}

TEST_F(TransferLine, ShortReadAnswerLeavesTheImage) {
    EmulatorProcess module({"--short-read", "600"});
    const TDeviceImage before = image;
    engine.StartReading(module.Path());
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_TRUE(shown.log.last().startsWith("Niepełna odpowiedź modułu")) << shown.log.last().toStdString();
    EXPECT_TRUE(SameBytes(image, before));
    EXPECT_EQ(shown.imageReads, 0);
}

TEST_F(TransferLine, SecondReadClickDuringAReadStillReadsOnce) {
    // The module holds both answers until told, so the second request goes
    // out while the first read surely still runs.
    EmulatorProcess module({"--hold", "read:0"});
    engine.StartReading(module.Path());
    ASSERT_TRUE(module.WaitForLine("held read"));
    engine.StartReading(module.Path());
    ASSERT_TRUE(QTest::qWaitFor([&] { return module.Count("held read") == 2; }));
    // Both requests were seen held, so one release goes to each.
    module.Release();
    module.Release();
    ASSERT_TRUE(WaitForLog("zaladowane ustawienia z eprom"));
    TSettings factory{};
    SetDefaultSettings(factory);
    TDeviceImage expected{};
    SettingsToImage(factory, expected); // what a fresh emulator holds
    EXPECT_TRUE(SameBytes(image, expected));
    // The answer to the second request comes too; once the port has handed
    // both on, there was still one read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return port.BytesReceived() >= 2 * ReadAnswerBytes; }));
    EXPECT_EQ(shown.imageReads, 1);
    EXPECT_EQ(engine.ReadState, 0);
}

TEST_F(TransferLine, PortThatCannotBeOpenedGivesTheButtonsBack) {
    // A path that does not exist makes opening fail; both starts throw, and programming takes back
    // its busy report.
    EXPECT_THROW(engine.StartProgramming("/dev/velotar-no-such-port"), VelotarError);
    EXPECT_EQ(shown.busy, (std::vector<bool>{true, false}));
    EXPECT_EQ(engine.ProgramState, 0);
    EXPECT_FALSE(engine.Timer1.isActive());
    EXPECT_THROW(engine.StartReading("/dev/velotar-no-such-port"), VelotarError);
    EXPECT_EQ(engine.ReadState, 0);
}

} // namespace

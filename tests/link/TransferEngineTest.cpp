// The transfer state machines against a scripted port: every step of
// programming and reading, the time-out, and how failures end a transfer.

#include "FakePort.h"
#include "TransferFixture.h"
#include "TransferWiring.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class Transfer : public ::testing::Test, protected TransferParts<FakePort> {
protected:
    void SetUp() override {
        engine.SetCallbacks(shown.Callbacks());
        WireCollector(engine, packet);
    }
    // Bytes go in through the collector as a port read would bring them; an ASSERT inside a helper
    // ends only the helper, not the calling test, so a throw is reported and the test goes on.
    void Feed(const QByteArray& chunk) { ASSERT_NO_THROW(packet.AddChunk(chunk)); }
    // The bytes a data frame should carry: "*0", then size image bytes starting at from, then
    // "*1"; Frame(0, 25) is the first frame, 29 bytes in all.
    QByteArray Frame(int from, int size) const {
        return "*0" + QByteArray(reinterpret_cast<const char*>(image.Bytes) + from, size) + "*1";
    }
    // Programming started and the start acknowledged: frame 1 is out.
    void ToDataPhase() {
        engine.StartProgramming("COM9");
        Feed("OK*1");
    }
    // A transfer that has ended leaves both state machines at 0, the time-out stopped and the last
    // busy report false; the ASSERT keeps back() off an empty vector.
    void ExpectIdle() {
        EXPECT_EQ(engine.ProgramState, 0);
        EXPECT_EQ(engine.ReadState, 0);
        EXPECT_FALSE(engine.Timer1.isActive());
        ASSERT_FALSE(shown.busy.empty());
        EXPECT_FALSE(shown.busy.back());
    }
};

TEST_F(Transfer, ProgrammingSendsTwentySevenFramesWithProgressAndSuccess) {
    engine.StartProgramming("COM9");
    EXPECT_EQ(port.name, "COM9");
    EXPECT_TRUE(port.open);
    EXPECT_EQ(port.writes, QList<QByteArray>{"*2*1"});
    EXPECT_EQ(engine.ProgramState, 1);
    EXPECT_TRUE(engine.Timer1.isActive());
    EXPECT_EQ(shown.busy, std::vector<bool>{true});

    // The start's answer logs two lines, and later frames rewrite the second in place through the
    // index the append callback returned for it, here 1.
    Feed("OK*1");
    EXPECT_EQ(shown.log, (QStringList{"Rozpoczęcie programowania.", "postęp: "}));
    EXPECT_EQ(engine.ProgressLine, 1);
    EXPECT_EQ(engine.ProgramState, 2);
    EXPECT_EQ(port.writes.last(), Frame(0, 25));

    // 1195 bytes go out in 27 frames: frame 1 carries bytes 0..24, and frame k (2 to 27) carries
    // 45 bytes from 25 + 45 × (k − 2), so frame 27 covers 1150..1194 and the offset ends at 1195.
    for (int k = 2; k <= 27; ++k) {
        Feed("OK*1");
        // The start command plus k frames; the ASSERT stops the test before last() compares the
        // wrong write.
        ASSERT_EQ(port.writes.size(), k + 1);
        EXPECT_EQ(port.writes.last(), Frame(25 + 45 * (k - 2), 45)) << "frame " << k;
        EXPECT_EQ(engine.FrameCount, k - 1);
        // Progress counts the 26 frames after the first, in whole percent, with two # per frame:
        // after frame 2 it reads "Postęp: 3% ##" (100 / 26 = 3), and after frame 27 it reads 100%
        // with 52 #.
        EXPECT_EQ(shown.log[1], QStringLiteral("Postęp: %1% ").arg((k - 1) * 100 / 26)
                                    + QString(2 * (k - 1), u'#'));
        // State 3 means every frame is out and only the final answer is awaited.
        EXPECT_EQ(engine.ProgramState, k == 27 ? 3 : 2);
    }
    EXPECT_EQ(engine.ImageOffset, 1195);
    EXPECT_EQ(shown.log[1], "Postęp: 100% " + QString(52, u'#'));

    // The final answer sends nothing more, so the 28 writes are the start command and the 27
    // frames.
    Feed("OK*1");
    EXPECT_EQ(shown.log.last(), "Programowanie zakończone pomyślnie.");
    EXPECT_EQ(shown.log.size(), 3);
    EXPECT_EQ(port.writes.size(), 28);
    ExpectIdle();
    EXPECT_TRUE(port.open) << "the port stays open after a transfer";
}

// The answer goes straight to the engine's stop handler, not through the collector. Any text
// before "*1" lets the next frame go; an answer that is only a stop, begins with one, has none or
// is empty sends nothing.
TEST_F(Transfer, DataFrameAnswerNeedsTextBeforeItsStop) {
    const struct {
        QByteArray answer;
        bool accepted;
    } cases[] = {{"OK*1", true}, {"X*1", true}, {"*1", false}, {"*1OK*1", false}, {"OK", false}, {"", false}};
    for (const auto& c : cases) {
        ToDataPhase();
        // Cleared after the start, so the count holds only what the answer under test makes the
        // engine send.
        port.writes.clear();
        engine.ComDataPacket2CustomStop(c.answer);
        EXPECT_EQ(port.writes.size(), c.accepted ? 1 : 0) << c.answer.constData();
    }
}

TEST_F(Transfer, StartAnswerInTwoChunksLogsTwiceAndKeepsTheSecondProgressLine) {
    engine.StartProgramming("COM9");
    // "OK" and "*1" arrive as two chunks and the log holds the start pair twice; progress then
    // goes to index 3, leaving the first "postęp: " as it was, while frame 1 is still sent once.
    Feed("OK");
    Feed("*1");
    EXPECT_EQ(shown.log, (QStringList{"Rozpoczęcie programowania.", "postęp: ",
                                      "Rozpoczęcie programowania.", "postęp: "}));
    EXPECT_EQ(engine.ProgressLine, 3);
    EXPECT_EQ(port.writes.size(), 2); // "*2*1" and frame 1, once
}

TEST_F(Transfer, StartAnsweredWithoutOkWaitsForTheTimeOut) {
    engine.StartProgramming("COM9");
    // A stop with no OK before it is no acknowledgement: the engine stays at state 1 with only the
    // start command written.
    Feed("*1");
    EXPECT_EQ(shown.log.size(), 4); // for "*1" and for the empty rest after the cut
    EXPECT_EQ(engine.ProgramState, 1);
    EXPECT_EQ(port.writes.size(), 1);

    // Called directly in place of the timer firing, so the test need not wait out the period.
    engine.Timer1Timer();
    EXPECT_EQ(shown.log.last(), "Brak oprowiedzi z modułu.");
    ExpectIdle();
    EXPECT_TRUE(port.open) << "a time-out does not close the port";
}

TEST_F(Transfer, FinalStopWithoutOkAsksAgainWithStarFive) {
    ToDataPhase();
    for (int k = 2; k <= 27; ++k)
        Feed("OK*1");
    ASSERT_EQ(engine.ProgramState, 3);
    // Neither a bare stop nor text other than OK finishes programming. Each asks again with "*5*1"
    // after the 28 writes of start and frames, and the state stays 3 until OK comes.
    Feed("*1");
    Feed("xx*1");
    EXPECT_EQ(port.writes.mid(28), (QList<QByteArray>{"*5*1", "*5*1"}));
    EXPECT_EQ(engine.ProgramState, 3);
    Feed("OK*1");
    EXPECT_EQ(shown.log.last(), "Programowanie zakończone pomyślnie.");
    ExpectIdle();
}

TEST_F(Transfer, TimerRunsFromStartCommandUntilFrameOneIsAnswered) {
    engine.StartProgramming("COM9");
    // A good part of the period of "*2*1" has passed when the module answers.
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.Timer1.remainingTime() < 6000 - 100; }));
    // Taken before the answer, so a restart of the period by frame 1 would show as more time
    // remaining.
    const int beforeFrameOne = engine.Timer1.remainingTime();
    Feed("OK*1"); // frame 1 goes out within the period of "*2*1"
    EXPECT_LE(engine.Timer1.remainingTime(), beforeFrameOne);
    QElapsedTimer sinceFrameTwo;
    sinceFrameTwo.start();
    Feed("OK*1"); // frame 2 starts a period of its own
    const int remaining = engine.Timer1.remainingTime();
    // At most what has passed since frame 2 is gone of the new period (the
    // old one had lost over 100 ms more); a millisecond for rounding.
    EXPECT_GE(remaining, 6000 - sinceFrameTwo.elapsed() - 1);
}

TEST_F(Transfer, TimeOutInDataPhaseThenNewClickStartsAgainFromZero) {
    ToDataPhase();
    Feed("OK*1");
    // The time-out comes after frame 2; the next run must send the start command and frame 1 from
    // offset 0 again, not carry on from where the first run stopped.
    engine.Timer1Timer();
    ExpectIdle();
    port.writes.clear();
    ToDataPhase();
    EXPECT_EQ(port.writes, (QList<QByteArray>{"*2*1", Frame(0, 25)}));
}

TEST_F(Transfer, PortThatCannotBeOpenedGivesTheButtonsBack) {
    // Opening fails after busy was reported; the report must be taken back, and no state or
    // time-out may stay behind.
    port.failOpen = true;
    EXPECT_THROW(engine.StartProgramming("COM9"), VelotarError);
    EXPECT_EQ(shown.busy, (std::vector<bool>{true, false}));
    EXPECT_EQ(engine.ProgramState, 0);
    EXPECT_FALSE(engine.Timer1.isActive());
}

TEST_F(Transfer, FailedStartCommandGivesTheButtonsBack) {
    // Writes are counted from 0, so 0 is the start command and the throw comes before any answer
    // could be fed.
    port.failWriteNumber = 0;
    EXPECT_THROW(engine.StartProgramming("COM9"), VelotarError);
    EXPECT_EQ(shown.busy, (std::vector<bool>{true, false}));
    EXPECT_EQ(engine.ProgramState, 0);
    EXPECT_FALSE(engine.Timer1.isActive());
}

TEST_F(Transfer, FailedFrameWriteEndsProgrammingAndTheNextClickWorks) {
    // Counting from 0, the start command is write 0 and frame 1 is write 1; ToDataPhase sends
    // frame 1, and the two answers below send frames 2 and 3.
    port.failWriteNumber = 3; // frame 3
    ToDataPhase();
    Feed("OK*1");
    Feed("OK*1");
    EXPECT_TRUE(shown.log.last().startsWith("Programowanie przerwane: zapis do portu nieudany"))
        << shown.log.last().toStdString();
    ExpectIdle();
    EXPECT_FALSE(port.open);

    // -1 turns the failure off; the next click opens the port anew, hence two opens.
    port.failWriteNumber = -1;
    port.writes.clear();
    ToDataPhase();
    EXPECT_EQ(engine.ProgramState, 2);
    EXPECT_EQ(port.opens, 2);
}

TEST_F(Transfer, LostLineEndsTheRunningTransfer) {
    const struct {
        bool reading;
        const char* prefix;
    } cases[] = {{false, "Programowanie przerwane: "}, {true, "Odczyt przerwany: "}};
    for (const auto& c : cases) {
        shown.busy.clear();
        if (c.reading)
            engine.StartReading("COM9");
        else
            ToDataPhase();
        // The line is lost while reading or in programming's data phase; the log names the
        // transfer that stopped, both states drop to 0 and the port is closed.
        engine.LineLost("linia zerwana");
        EXPECT_EQ(shown.log.last(), QString::fromUtf8(c.prefix) + "linia zerwana");
        EXPECT_EQ(engine.ProgramState, 0);
        EXPECT_EQ(engine.ReadState, 0);
        EXPECT_FALSE(engine.Timer1.isActive());
        EXPECT_FALSE(port.open);
    }
}

TEST_F(Transfer, ReadFillsTheImageAndShowsItWhateverTheChunks) {
    const TDeviceImage module = SampleImage();
    const QByteArray answer = ReadAnswer(module);
    const struct {
        const char* name;
        int chunk;
    } cases[] = {{"one chunk", 0}, {"single bytes", 1}, {"odd chunks", 77}, {"stop split", int(answer.size()) - 1}};
    for (const auto& c : cases) {
        // 0xAA in every byte makes the comparison prove that the bytes came from this read.
        std::memset(image.Bytes, 0xAA, sizeof image.Bytes);
        shown = {};
        engine.SetCallbacks(shown.Callbacks());
        engine.StartReading("COM9");
        // Reading sends "*3*1" and goes straight to state 2.
        EXPECT_EQ(port.writes.last(), "*3*1");
        EXPECT_EQ(engine.ReadState, 2);
        const int step = c.chunk > 0 ? c.chunk : int(answer.size());
        for (int i = 0; i < answer.size(); i += step)
            Feed(answer.mid(i, step));
        EXPECT_TRUE(SameBytes(image, module)) << c.name;
        EXPECT_EQ(shown.imageReads, 1) << c.name;
        EXPECT_EQ(shown.log, QStringList{"zaladowane ustawienia z eprom"}) << c.name;
        EXPECT_EQ(engine.ReadState, 0);
        EXPECT_FALSE(engine.Timer1.isActive());
        EXPECT_TRUE(engine.ReceivedBytes.isEmpty());
        EXPECT_TRUE(shown.busy.empty()) << "a read leaves buttons and cursor alone";
    }
}

TEST_F(Transfer, ReadDropsBytesBeyondTheImageAndKeepsNothingForTheNextRead) {
    const TDeviceImage module = SampleImage();
    QByteArray answer = ReadAnswer(module);
    // "extra" sits between the image bytes and the stop, and "tail" follows the stop. Neither
    // reaches the image, and "tail" stays in the collector.
    answer.insert(answer.size() - 2, "extra");
    engine.StartReading("COM9");
    Feed(answer + "tail");
    EXPECT_TRUE(SameBytes(image, module));
    EXPECT_EQ(packet.Buffer(), "tail");

    // A read that timed out half-way leaves bytes behind; the next one
    // must not see them in front of its answer.
    engine.StartReading("COM9");
    Feed(answer.left(500));
    engine.Timer1Timer();
    // Zeroed so that a match can come only from the third read.
    std::memset(image.Bytes, 0, sizeof image.Bytes);
    engine.StartReading("COM9");
    Feed(ReadAnswer(module));
    EXPECT_TRUE(SameBytes(image, module));
}

TEST_F(Transfer, ShortReadAnswerChangesNothingAndEndsTheRead) {
    const TDeviceImage before = image;
    engine.StartReading("COM9");
    // 101 bytes of the answer and a stop make 103, short of the 1703 the message names; nothing is
    // loaded, and the read ends with the time-out stopped.
    Feed(ReadAnswer(SampleImage()).left(101) + "*1");
    EXPECT_TRUE(shown.log.last().startsWith("Niepełna odpowiedź modułu (103 z co najmniej 1703 bajtów)"))
        << shown.log.last().toStdString();
    EXPECT_EQ(shown.imageReads, 0);
    EXPECT_TRUE(SameBytes(image, before));
    EXPECT_EQ(engine.ReadState, 0);
    EXPECT_FALSE(engine.Timer1.isActive());
}

TEST_F(Transfer, ReadWithBadChecksumIsLoadedWithAWarning) {
    TDeviceImage module = SampleImage();
    // One flipped bit makes the checksum disagree; the bytes are loaded anyway, and the warning
    // follows the usual line.
    module.Bytes[41] ^= 0x01;
    engine.StartReading("COM9");
    Feed(ReadAnswer(module));
    EXPECT_TRUE(SameBytes(image, module));
    EXPECT_EQ(shown.imageReads, 1);
    EXPECT_EQ(shown.log, (QStringList{"zaladowane ustawienia z eprom",
                                      "Uwaga: suma kontrolna danych z modułu się nie zgadza, "
                                      "dane mogą być uszkodzone."}));
}

TEST_F(Transfer, TimeOutDuringReadChangesNothing) {
    const TDeviceImage before = image;
    engine.StartReading("COM9");
    // 900 of the 1703 bytes are in when the time-out fires; the partial answer must not reach the
    // image.
    Feed(ReadAnswer(SampleImage()).left(900));
    engine.Timer1Timer();
    EXPECT_EQ(shown.log.last(), "Brak oprowiedzi z modułu.");
    EXPECT_EQ(shown.imageReads, 0);
    EXPECT_TRUE(SameBytes(image, before));
    ExpectIdle();
}

TEST_F(Transfer, SecondReadClickReopensResendsAndKeepsThePeriod) {
    engine.StartReading("COM9");
    Feed(ReadAnswer(SampleImage()).left(300));
    ASSERT_TRUE(QTest::qWaitFor([&] { return engine.Timer1.remainingTime() < 6000 - 100; }));
    const int beforeSecondClick = engine.Timer1.remainingTime();
    // The second click closes and reopens the port, sends "*3*1" again and drops the 300 bytes
    // already received, but leaves the running period as it was.
    engine.StartReading("COM9");
    EXPECT_EQ(port.closes, 1);
    EXPECT_EQ(port.opens, 2);
    EXPECT_EQ(port.writes, (QList<QByteArray>{"*3*1", "*3*1"}));
    EXPECT_LE(engine.Timer1.remainingTime(), beforeSecondClick) << "the running period goes on";
    EXPECT_TRUE(engine.ReceivedBytes.isEmpty());
    Feed(ReadAnswer(SampleImage()));
    EXPECT_TRUE(SameBytes(image, SampleImage()));
}

TEST_F(Transfer, ReadOnAPortThatCannotBeOpenedKeepsTheRunningRead) {
    engine.StartReading("COM9");
    port.failOpen = true;
    // The open fails on another port and throws without touching the read already running, which
    // keeps state 2 and its time-out.
    EXPECT_THROW(engine.StartReading("COM8"), VelotarError);
    EXPECT_EQ(engine.ReadState, 2);
    EXPECT_TRUE(engine.Timer1.isActive());
}

// Programming and reading may run at once (a read disables no button): the
// one that ends first must not take the other's time-out with it.
TEST_F(Transfer, TheTransferThatEndsFirstLeavesTheOtherItsTimeOut) {
    // A read starts during programming's data phase; 26 answers then send frames 2 to 27, and the
    // last OK ends programming.
    ToDataPhase();
    engine.StartReading("COM9");
    for (int k = 2; k <= 27; ++k)
        Feed("OK*1");
    Feed("OK*1");
    EXPECT_EQ(engine.ProgramState, 0);
    EXPECT_EQ(engine.ReadState, 2);
    EXPECT_TRUE(engine.Timer1.isActive()) << "the read would wait for ever";

    // The time-out ends the read. A new programming start then stays unanswered while a read
    // completes beside it, and the time-out must still run for the programming.
    engine.Timer1Timer();
    engine.StartProgramming("COM9");
    engine.StartReading("COM9");
    Feed(ReadAnswer(SampleImage())); // no "OK*1" in it: the start stays unanswered
    EXPECT_EQ(engine.ReadState, 0);
    EXPECT_EQ(engine.ProgramState, 1);
    EXPECT_TRUE(engine.Timer1.isActive()) << "programming would keep the buttons disabled";
}

} // namespace

// What the engine tells besides its log: the end of every transfer with its
// outcome, and how far a transfer has come. Against the scripted port.

#include "FakePort.h"
#include "TransferFixture.h"
#include "TransferWiring.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

namespace {

// One end a row expects: its kind and outcome, and the message, which is compared whole unless it
// ends in "…", in which case only the text before the ellipsis must start the actual message.
struct EndSeen {
    TTransferKind kind;
    TTransferOutcome outcome;
    QString message;
};

// Engine, collector and scripted port from TransferParts, plus a record of every TransferEnded
// signal in order and of every TransferProgress signal turned into a whole percent.
class TransferEnds : public TransferParts<FakePort> {
public:
    std::vector<TTransferEnd> ends;
    std::vector<std::pair<TTransferKind, int>> progress; // kind, percent

    // The collector is wired before the signals are connected, so every chunk handed to Feed
    // reaches the engine and any end or progress it causes is recorded.
    TransferEnds() {
        engine.SetCallbacks(shown.Callbacks());
        WireCollector(engine, packet);
        QObject::connect(&engine, &TTransferEngine::TransferEnded,
                         [this](const TTransferEnd& end) { ends.push_back(end); });
        QObject::connect(&engine, &TTransferEngine::TransferProgress,
                         [this](TTransferKind kind, int done, int total) {
                             // Integer division truncates: 500 of 1703 bytes gives 50000 / 1703 =
                             // 29, not 29.4.
                             progress.emplace_back(kind, done * 100 / total);
                         });
    }
    // Hands a chunk to the collector as though the port had just received it.
    void Feed(const QByteArray& chunk) { packet.AddChunk(chunk); }
    // Starts programming and answers 27 times with "OK*1", which leaves the engine waiting for one
    // last answer; the ProgrammingDone row's single further "OK*1" is what ends it.
    void ProgramToLastFrame() {
        engine.StartProgramming("COM9");
        for (int k = 1; k <= 27; ++k)
            Feed("OK*1");
    }
};

// Flipping the low bit of byte 41 keeps the image full length but makes its checksum disagree,
// which the read must report as ChecksumBad with a warning.
TDeviceImage WithBadChecksum() {
    TDeviceImage module = SampleImage();
    module.Bytes[41] ^= 0x01;
    return module;
}

// One row of the parameterised end test: a name, a scenario to run against a fresh TransferEnds,
// and the ends it must produce in order.
struct EndCase {
    const char* name;
    std::function<void(TransferEnds&)> run;
    std::vector<EndSeen> expected; // a message ending in "…" is compared by its start
};

// Test listings name the row, not its bytes.
void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

// Messages compared exactly, character for character, against what the engine logs.
const QString Success = QStringLiteral("Programowanie zakończone pomyślnie.");
const QString Loaded = QStringLiteral("zaladowane ustawienia z eprom");
const QString NoAnswer = QStringLiteral("Brak oprowiedzi z modułu.");
// Short names keep the rows of expected ends readable.
constexpr auto P = TTransferKind::Programming;
constexpr auto R = TTransferKind::Reading;

class TransferEnd : public ::testing::TestWithParam<EndCase> {};

// Each row checks the count, order, kind, outcome and message of the ends, that each message is
// already in the log, and that both transfer states are back at zero, so nothing is left running.
TEST_P(TransferEnd, IsToldOnceWithItsOutcomeAndTheLoggedLine) {
    TransferEnds t;
    GetParam().run(t);
    const auto& expected = GetParam().expected;
    ASSERT_EQ(t.ends.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(t.ends[i].Kind, expected[i].kind) << i;
        EXPECT_EQ(t.ends[i].Outcome, expected[i].outcome) << i;
        const QString& want = expected[i].message;
        // chopped(1) drops the ellipsis, so a message carrying trailing detail still matches by
        // its fixed start.
        if (want.endsWith(u'…'))
            EXPECT_TRUE(t.ends[i].Message.startsWith(want.chopped(1)))
                << t.ends[i].Message.toStdString();
        else
            EXPECT_EQ(t.ends[i].Message, want);
        // The end is told after the engine has logged it and settled.
        EXPECT_TRUE(t.shown.log.contains(t.ends[i].Message));
    }
    EXPECT_EQ(t.engine.ProgramState, 0);
    EXPECT_EQ(t.engine.ReadState, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Engine, TransferEnd,
    ::testing::Values(EndCase{"ProgrammingDone",
                              [](TransferEnds& t) {
                                  t.ProgramToLastFrame();
                                  t.Feed("OK*1");
                              },
                              {{P, TTransferOutcome::Done, Success}}},
                      EndCase{"ProgrammingDoneAfterStarFive",
                              [](TransferEnds& t) {
                                  t.ProgramToLastFrame();
                                  // A lone "*1" before the final acknowledgement must not end
                                  // programming; only the "OK*1" after it does.
                                  t.Feed("*1");
                                  t.Feed("OK*1");
                              },
                              {{P, TTransferOutcome::Done, Success}}},
                      EndCase{"ProgrammingTimedOut",
                              [](TransferEnds& t) {
                                  t.engine.StartProgramming("COM9");
                                  // Calling the timer slot directly stands for the answer time-out
                                  // firing with no reply.
                                  t.engine.Timer1Timer();
                              },
                              {{P, TTransferOutcome::NoAnswer, NoAnswer}}},
                      EndCase{"ProgrammingFrameWriteFailed",
                              [](TransferEnds& t) {
                                  // The fake port fails its third write; the three
                                  // acknowledgements drive the engine to the write that fails.
                                  t.port.failWriteNumber = 3;
                                  t.engine.StartProgramming("COM9");
                                  for (int k = 0; k < 3; ++k)
                                      t.Feed("OK*1");
                              },
                              {{P, TTransferOutcome::SendFailed,
                                "Programowanie przerwane: zapis do portu nieudany…"}}},
                      EndCase{"ProgrammingLineLost",
                              [](TransferEnds& t) {
                                  t.engine.StartProgramming("COM9");
                                  t.Feed("OK*1");
                                  // The reason passed here must reappear at the end of the logged
                                  // message.
                                  t.engine.LineLost("linia zerwana");
                              },
                              {{P, TTransferOutcome::LineLost,
                                "Programowanie przerwane: linia zerwana"}}},
                      EndCase{"ReadDone",
                              [](TransferEnds& t) {
                                  t.engine.StartReading("COM9");
                                  t.Feed(ReadAnswer(SampleImage()));
                              },
                              {{R, TTransferOutcome::Done, Loaded}}},
                      EndCase{"ReadTimedOut",
                              [](TransferEnds& t) {
                                  t.engine.StartReading("COM9");
                                  t.engine.Timer1Timer();
                              },
                              {{R, TTransferOutcome::NoAnswer, NoAnswer}}},
                      EndCase{"ReadShortAnswer",
                              [](TransferEnds& t) {
                                  t.engine.StartReading("COM9");
                                  // 101 bytes of the answer plus "*1" make the 103 bytes named in
                                  // the message, short of the 1703 the read needs.
                                  t.Feed(ReadAnswer(SampleImage()).left(101) + "*1");
                              },
                              {{R, TTransferOutcome::ShortAnswer,
                                "Niepełna odpowiedź modułu (103 z co najmniej 1703 bajtów)…"}}},
                      EndCase{"ReadLineLost",
                              [](TransferEnds& t) {
                                  t.engine.StartReading("COM9");
                                  t.engine.LineLost("linia zerwana");
                              },
                              {{R, TTransferOutcome::LineLost, "Odczyt przerwany: linia zerwana"}}},
                      // A time-out ends both transfers when both run: each is told.
                      EndCase{"TimeOutEndsBoth",
                              [](TransferEnds& t) {
                                  // With both transfers running, one time-out must end each,
                                  // programming reported first, then reading.
                                  t.engine.StartReading("COM9");
                                  t.engine.StartProgramming("COM9");
                                  t.engine.Timer1Timer();
                              },
                              {{P, TTransferOutcome::NoAnswer, NoAnswer},
                               {R, TTransferOutcome::NoAnswer, NoAnswer}}},
                      // A second click restarts the read: one read, one end.
                      EndCase{"ReadClickedTwice",
                              [](TransferEnds& t) {
                                  // The 300 bytes of the first read are dropped by the restart;
                                  // only the second, complete answer produces an end.
                                  t.engine.StartReading("COM9");
                                  t.Feed(ReadAnswer(SampleImage()).left(300));
                                  t.engine.StartReading("COM9");
                                  t.Feed(ReadAnswer(SampleImage()));
                              },
                              {{R, TTransferOutcome::Done, Loaded}}},
                      // A start that fails throws to its caller; no transfer ran, none ends.
                      EndCase{"PortThatCannotBeOpened",
                              [](TransferEnds& t) {
                                  // Opening fails, so both starts throw and no end may be emitted
                                  // for either.
                                  t.port.failOpen = true;
                                  EXPECT_THROW(t.engine.StartProgramming("COM9"), VelotarError);
                                  EXPECT_THROW(t.engine.StartReading("COM9"), VelotarError);
                              },
                              {}}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST(TransferEndOfARead, CarriesTheImageAndItsChecksumVerdict) {
    const struct {
        const char* name;
        TDeviceImage module;
        bool checksumBad;
    } cases[] = {{"good", SampleImage(), false}, {"bad checksum", WithBadChecksum(), true}};
    for (const auto& c : cases) {
        TransferEnds t;
        t.engine.StartReading("COM9");
        t.Feed(ReadAnswer(c.module));
        ASSERT_EQ(t.ends.size(), 1u) << c.name;
        EXPECT_EQ(t.ends[0].Outcome, TTransferOutcome::Done) << c.name;
        EXPECT_TRUE(SameBytes(t.ends[0].Image, c.module)) << c.name;
        EXPECT_EQ(t.ends[0].ChecksumBad, c.checksumBad) << c.name;
        // A warning is present exactly when the checksum is bad.
        EXPECT_EQ(t.ends[0].Warning.isEmpty(), !c.checksumBad) << c.name;
        if (c.checksumBad) {
            // The checksum warning is also the last line written to the log.
            EXPECT_EQ(t.shown.log.last(), t.ends[0].Warning);
        }
    }
}

// A read for a comparison or a backup: the module's image only in the end,
// the engine's image and the window's loading callback untouched; the log
// reads as for any read.
TEST(TransferEndOfARead, ImageOnlyLeavesTheEngineImageAndTheCallbackAlone) {
    TransferEnds t;
    TDeviceImage module = SampleImage();
    module.Bytes[1500] = 0x7E;
    std::fill(std::begin(module.Bytes) + 1700, std::end(module.Bytes), 0);
    const TDeviceImage before = t.image;
    // ImageOnly delivers the module's image only through the end; t.image and the window's loading
    // callback must stay untouched.
    t.engine.StartReading("COM9", TReadUse::ImageOnly);
    t.Feed(ReadAnswer(module));
    ASSERT_EQ(t.ends.size(), 1u);
    EXPECT_TRUE(SameBytes(t.ends[0].Image, module));
    EXPECT_TRUE(SameBytes(t.image, before));
    EXPECT_EQ(t.shown.imageReads, 0);
    // The log holds a single "loaded" line, the same as for a plain read.
    EXPECT_EQ(t.shown.log, QStringList{Loaded});

    // The next plain read loads again.
    t.engine.StartReading("COM9");
    // A plain read after an ImageOnly one copies the image into the engine and calls the loading
    // callback once.
    t.Feed(ReadAnswer(module));
    EXPECT_TRUE(SameBytes(t.image, module));
    EXPECT_EQ(t.shown.imageReads, 1);
}

TEST(TransferProgress, CountsAcknowledgedBytesAndReceivedBytesToTheEnd) {
    TransferEnds t;
    t.ProgramToLastFrame();
    t.Feed("OK*1");
    // 28 answers in all give 27 progress reports, because the answer to the start reports nothing.
    ASSERT_EQ(t.progress.size(), 27u); // frames 1..26 acknowledged, then the final answer
    // The first acknowledged frame counts 25 of 1195 bytes: 2500 / 1195 = 2 percent.
    EXPECT_EQ(t.progress.front(), std::make_pair(P, 25 * 100 / 1195));
    // Each report must be strictly higher than the one before, so no frame may be counted twice.
    for (std::size_t i = 1; i < t.progress.size(); ++i)
        EXPECT_GT(t.progress[i].second, t.progress[i - 1].second) << i;
    EXPECT_EQ(t.progress.back(), std::make_pair(P, 100));

    t.progress.clear();
    t.engine.StartReading("COM9");
    const QByteArray answer = ReadAnswer(SampleImage());
    // Chunks of 500 bytes of the 1703-byte answer give 29, 58 and 88 percent, then 100 when the
    // last 203 bytes complete the read.
    for (int i = 0; i < answer.size(); i += 500)
        t.Feed(answer.mid(i, 500));
    const std::vector<std::pair<TTransferKind, int>> reading = {
        {R, 500 * 100 / 1703}, {R, 1000 * 100 / 1703}, {R, 1500 * 100 / 1703}, {R, 100}};
    EXPECT_EQ(t.progress, reading);
}

} // namespace

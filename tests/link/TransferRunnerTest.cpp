// Jobs of the transfer runner over the real serial layer against the module
// emulator on a pseudo-terminal: reading the image, programming with a
// backup before and a read-back after, and how each step's failure ends the
// job.

#include "EmulatorProcess.h"
#include "TransferLineFixture.h"
#include "TTransferRunner.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <vector>

namespace {

// The module's memory before the job: the sample with a byte beyond what
// programming sends, so that only a read can bring it.
TDeviceImage FormerMemory() {
    TDeviceImage memory = SampleImage();
    memory.Bytes[1500] = 0x7E;
    return memory;
}

TDeviceImage AsRead(TDeviceImage memory) {
    std::fill(std::begin(memory.Bytes) + TTransferEngine::ReadImageBytes, std::end(memory.Bytes),
              0);
    return memory;
}

// What the job sends: other than the former memory in a few fields.
TDeviceImage NewImage() {
    TSettings settings{};
    SetDefaultSettings(settings);
    settings.UserPhone[1].assign("+48700100200");
    settings.SirenTime = 7;
    TDeviceImage image{};
    SettingsToImage(settings, image);
    return image;
}

bool SameProgrammedBytes(const TDeviceImage& a, const TDeviceImage& b) {
    return std::equal(a.Bytes, a.Bytes + TTransferEngine::ProgrammedBytes, b.Bytes);
}

class Runner : public TransferOnLine {
protected:
    QTemporaryDir dir;
    TTransferRunner runner{engine};
    std::vector<TRunStep> steps;
    std::optional<TRunResult> result;
    int finishedCount = 0;

    void SetUp() override {
        TransferOnLine::SetUp();
        QObject::connect(&runner, &TTransferRunner::StepStarted,
                         [this](TRunStep step) { steps.push_back(step); });
        QObject::connect(&runner, &TTransferRunner::Finished, [this](const TRunResult& r) {
            result = r;
            ++finishedCount;
        });
        QFile seed(MemoryFile());
        ASSERT_TRUE(seed.open(QIODevice::WriteOnly));
        const TDeviceImage memory = FormerMemory();
        seed.write(reinterpret_cast<const char*>(memory.Bytes), sizeof memory.Bytes);
    }
    QString MemoryFile() const { return dir.filePath("memory.bin"); }
    QStringList Loaded(QStringList options = {}) const {
        return QStringList{"--load", MemoryFile()} + options;
    }
    bool WaitForResult() {
        // A bound for a job that hangs, far beyond a loaded machine's pace.
        return QTest::qWaitFor([&] { return result.has_value(); }, 60000);
    }
};

TEST_F(Runner, ReadImageHandsOverTheModuleImageAndLoadsNothing) {
    EmulatorProcess module(Loaded());
    const TDeviceImage before = image;
    ASSERT_TRUE(runner.ReadImage(module.Path()));
    EXPECT_TRUE(runner.Running());
    ASSERT_TRUE(WaitForResult());
    EXPECT_TRUE(result->Ok) << result->Message.toStdString();
    EXPECT_EQ(result->Step, TRunStep::Reading);
    ASSERT_TRUE(result->Image);
    EXPECT_TRUE(SameBytes(*result->Image, AsRead(FormerMemory())));
    EXPECT_FALSE(result->ChecksumBad);
    EXPECT_FALSE(result->Programmed);
    EXPECT_TRUE(SameBytes(image, before));
    EXPECT_EQ(shown.imageReads, 0);
    EXPECT_EQ(shown.log, QStringList{"zaladowane ustawienia z eprom"});
    EXPECT_FALSE(runner.Running());
    EXPECT_EQ(steps, std::vector<TRunStep>{TRunStep::Reading});
}

// Jobs that run to their end; whether the module kept what it was sent is
// for the caller to judge from the two images.
struct ProgramCase {
    const char* name;
    QStringList emulator;
    bool verify;
    bool backup;
    std::vector<TRunStep> steps;
    int flipped; // image byte the module did not keep, -1 none
};

// Test listings name the row, not its bytes.
void PrintTo(const ProgramCase& c, std::ostream* os) {
    *os << c.name;
}

class RunnerProgram : public Runner, public ::testing::WithParamInterface<ProgramCase> {};

TEST_P(RunnerProgram, SendsTheImageAndHandsOverWhatTheModuleHolds) {
    const ProgramCase& c = GetParam();
    EmulatorProcess module(Loaded(c.emulator));
    std::optional<TDeviceImage> saved;
    TProgramJob job{NewImage(), c.verify, nullptr};
    if (c.backup)
        job.Backup = [&](const TDeviceImage& backup) {
            EXPECT_FALSE(module.Lines().contains("rx *2*1"))
                << "the backup comes before programming";
            saved = backup;
            return QString();
        };
    ASSERT_TRUE(runner.Program(module.Path(), job));
    ASSERT_TRUE(WaitForResult());
    EXPECT_TRUE(result->Ok) << result->Message.toStdString();
    EXPECT_TRUE(result->Programmed);
    EXPECT_EQ(steps, c.steps);
    EXPECT_TRUE(SameBytes(result->Sent, NewImage()));
    EXPECT_TRUE(module.WaitForLine("programmed"));
    EXPECT_TRUE(shown.log.contains("Programowanie zakończone pomyślnie."));

    EXPECT_EQ(result->Backup.has_value(), c.backup);
    if (c.backup) {
        ASSERT_TRUE(saved);
        EXPECT_TRUE(SameBytes(*saved, AsRead(FormerMemory())));
        EXPECT_TRUE(SameBytes(*result->Backup, *saved));
    }
    EXPECT_EQ(result->Image.has_value(), c.verify);
    if (c.verify) {
        TDeviceImage expected = NewImage();
        if (c.flipped >= 0)
            expected.Bytes[c.flipped] ^= 0xFF;
        EXPECT_TRUE(SameProgrammedBytes(*result->Image, expected));
        if (c.flipped >= 0) {
            EXPECT_FALSE(SameProgrammedBytes(*result->Image, NewImage()));
        }
        // What lies beyond the programmed bytes is the former memory's.
        EXPECT_EQ(result->Image->Bytes[1500], 0x7E);
    }
    EXPECT_EQ(shown.imageReads, 0) << "no read of a job loads anything";
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, RunnerProgram,
    ::testing::Values(
        ProgramCase{"ProgramOnly", {}, false, false, {TRunStep::Programming}, -1},
        ProgramCase{
            "ProgramAndReadBack", {}, true, false, {TRunStep::Programming, TRunStep::ReadBack}, -1},
        ProgramCase{"ReadBackFromAModuleThatLosesAByte",
                    {"--flip", "120"},
                    true,
                    false,
                    {TRunStep::Programming, TRunStep::ReadBack},
                    120},
        ProgramCase{"BackupProgramReadBack",
                    {"--chunk", "64", "--chunk-gap", "1"},
                    true,
                    true,
                    {TRunStep::Backup, TRunStep::Programming, TRunStep::ReadBack},
                    -1}),
    [](const ::testing::TestParamInfo<ProgramCase>& info) { return std::string(info.param.name); });

// A step that fails ends the job there: nothing after it is sent.
struct FailureCase {
    const char* name;
    QStringList emulator;
    bool backup;
    bool refuseBackup;
    TRunStep failedStep;
    std::optional<TTransferOutcome> outcome;
    bool programmed;
    const char* message; // the start of the reason
};

// Test listings name the row, not its bytes.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class RunnerFailure : public Runner, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(RunnerFailure, EndsTheJobAtTheFailedStep) {
    const FailureCase& c = GetParam();
    // The silent rows test the time-out itself, shortened. Every other row
    // ends on what the module does on the line: there the time-out must
    // never come first, however long a loaded machine keeps the emulator
    // from answering.
    engine.SetTimer1IntervalForTests(c.outcome == TTransferOutcome::NoAnswer
                                         ? 400
                                         : std::numeric_limits<int>::max());
    EmulatorProcess module(Loaded(c.emulator));
    TProgramJob job{NewImage(), true, nullptr};
    if (c.backup)
        job.Backup = [&](const TDeviceImage&) {
            return c.refuseBackup ? QStringLiteral("dysk pełny") : QString();
        };
    ASSERT_TRUE(runner.Program(module.Path(), job));
    ASSERT_TRUE(WaitForResult());
    EXPECT_FALSE(result->Ok);
    EXPECT_EQ(result->Step, c.failedStep);
    EXPECT_EQ(result->Outcome, c.outcome);
    EXPECT_EQ(result->Programmed, c.programmed);
    EXPECT_TRUE(result->Message.startsWith(QString::fromUtf8(c.message)))
        << result->Message.toStdString();
    // A lost line comes with its common reasons in Polish; nothing else does.
    EXPECT_EQ(result->Explanation.startsWith(QStringLiteral("Najczęstsze przyczyny")),
              c.outcome == TTransferOutcome::LineLost)
        << result->Explanation.toStdString();
    if (c.backup && !c.programmed) {
        EXPECT_FALSE(module.Lines().contains("rx *2*1")) << "nothing may be programmed";
    }
    EXPECT_FALSE(result->Image);
    EXPECT_FALSE(runner.Running());
    EXPECT_EQ(engine.ProgramState, 0);
    EXPECT_EQ(engine.ReadState, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, RunnerFailure,
    ::testing::Values(
        FailureCase{"SilentModuleAtBackup",
                    {"--silent"},
                    true,
                    false,
                    TRunStep::Backup,
                    TTransferOutcome::NoAnswer,
                    false,
                    "Brak oprowiedzi z modułu."},
        FailureCase{"ShortBackupAnswer",
                    {"--short-read", "600"},
                    true,
                    false,
                    TRunStep::Backup,
                    TTransferOutcome::ShortAnswer,
                    false,
                    "Niepełna odpowiedź modułu"},
        FailureCase{
            "BackupNotSaved", {}, true, true, TRunStep::Backup, std::nullopt, false, "dysk pełny"},
        FailureCase{"SilentModuleAtProgramming",
                    {"--silent"},
                    false,
                    false,
                    TRunStep::Programming,
                    TTransferOutcome::NoAnswer,
                    false,
                    "Brak oprowiedzi z modułu."},
        FailureCase{"LineLostWhileProgramming",
                    {"--hangup", "frame4"},
                    false,
                    false,
                    TRunStep::Programming,
                    TTransferOutcome::LineLost,
                    false,
                    "Programowanie przerwane: "},
        FailureCase{"LineLostAtReadBack",
                    {"--hangup", "read"},
                    false,
                    false,
                    TRunStep::ReadBack,
                    TTransferOutcome::LineLost,
                    true,
                    "Odczyt przerwany: "}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(Runner, PortThatCannotBeOpenedIsToldFromTheEventLoop) {
    ASSERT_TRUE(runner.ReadImage("/dev/velotar-no-such-port"));
    EXPECT_FALSE(result) << "Finished never comes inside the caller's own call";
    ASSERT_TRUE(WaitForResult());
    EXPECT_FALSE(result->Ok);
    EXPECT_FALSE(result->Outcome);
    EXPECT_TRUE(result->Message.startsWith("Unable to open com port"))
        << result->Message.toStdString();
    EXPECT_TRUE(result->Explanation.startsWith("Nie ma portu /dev/velotar-no-such-port."))
        << result->Explanation.toStdString();
    EXPECT_EQ(finishedCount, 1);
}

TEST_F(Runner, OneJobOrTransferAtATime) {
    EmulatorProcess module(Loaded());
    ASSERT_TRUE(runner.ReadImage(module.Path()));
    EXPECT_FALSE(runner.Program(module.Path(), TProgramJob{NewImage(), true, nullptr}));
    EXPECT_FALSE(runner.ReadImage(module.Path()));
    ASSERT_TRUE(WaitForResult());
    EXPECT_EQ(steps, std::vector<TRunStep>{TRunStep::Reading})
        << "the refused job changed the running one";
    EXPECT_TRUE(result->Ok);

    // A transfer started by the window's own click is not joined either,
    // and its end is not taken for a job's.
    result.reset();
    engine.StartReading(module.Path());
    EXPECT_FALSE(runner.ReadImage(module.Path()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.imageReads == 1; }, 5000));
    QCoreApplication::processEvents();
    EXPECT_FALSE(result);
    EXPECT_EQ(finishedCount, 1);
}

} // namespace

// velotar-cli on several ports at once, each with a module emulator of its
// own: every port ends as its own module does, none holds up or disturbs
// another; stdout gets one line per port, the log one line per module, and
// the exit status is the worst module's.

#include "CliFixture.h"
#include "CliTerminals.h"
#include "ConfigurationFile.h"
#include "EmulatorProcess.h"
#include "PortTools.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <vector>

namespace {

const QString Verified = QStringLiteral("Weryfikacja: moduł zawiera wysłane ustawienia.");

class Bench {
public:
    QTemporaryDir dir;
    std::vector<std::unique_ptr<EmulatorProcess>> modules;

    Bench() { WriteConfiguration(File(), SampleSettings()); }
    QString File() const { return dir.filePath("ustawienia.zmk"); }
    QString Log() const { return dir.filePath("dziennik.csv"); }
    QString Memory(std::size_t n) const {
        return dir.filePath(QStringLiteral("pamiec%1.bin").arg(n));
    }
    // A module on a port of its own, its memory saved after every frame.
    EmulatorProcess& Add(QStringList options = {}) {
        options << "--save" << Memory(modules.size());
        modules.push_back(std::make_unique<EmulatorProcess>(options));
        return *modules.back();
    }
    QStringList Ports() const {
        QStringList args;
        for (const auto& module : modules)
            args << "--port" << module->Path();
        return args;
    }
    // The log's lines after its header, by port.
    QMap<QString, QStringList> LoggedByPort() const {
        QMap<QString, QStringList> logged;
        const QStringList lines =
            QString::fromUtf8(FileBytes(Log())).split('\n', Qt::SkipEmptyParts);
        EXPECT_EQ(lines.value(0), QStringLiteral("czas,port,plik,wynik,różnice"));
        for (const QString& line : lines.mid(1))
            logged[line.section(',', 1, 1)] << line.section(',', 3, 3);
        return logged;
    }
    bool Programmed(std::size_t n) const {
        return SameProgrammedBytes(FileBytes(Memory(n)), ImageOf(SampleSettings()));
    }
};

struct FaultCase {
    const char* name;
    QStringList emulator; // the options of the third of four modules
    int exit;
    QString logged; // its result in the log
    QString line;   // how its line on stdout begins after "PORT: "
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class CliWorkbench : public ::testing::TestWithParam<FaultCase> {};

TEST_P(CliWorkbench, TheOtherPortsEndVerified) {
    const FaultCase& c = GetParam();
    Bench bench;
    for (int i = 0; i < 4; ++i)
        ASSERT_FALSE(bench.Add(i == 2 ? c.emulator : QStringList{}).Path().isEmpty());
    const CliRun run =
        RunCli(QStringList{"program", "--log", bench.Log(), bench.File()} + bench.Ports());
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, c.exit) << run.err.toStdString();

    // One line per port, in the order given.
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << run.out.toStdString();
    const QMap<QString, QStringList> logged = bench.LoggedByPort();
    for (std::size_t i = 0; i < 4; ++i) {
        const QString port = bench.modules[i]->Path();
        SCOPED_TRACE(port.toStdString());
        EXPECT_EQ(logged.value(port).size(), 1);
        if (i == 2) {
            EXPECT_TRUE(lines[2].startsWith(port + ": " + c.line)) << lines[2].toStdString();
            EXPECT_EQ(logged.value(port).value(0), c.logged);
            continue;
        }
        EXPECT_EQ(lines[qsizetype(i)], port + ": zweryfikowano");
        EXPECT_EQ(logged.value(port).value(0), "zweryfikowano");
        EXPECT_TRUE(bench.Programmed(i));
        // Its course on stderr, each line under its port's name.
        EXPECT_TRUE(run.err.contains(port + ": " + Verified)) << run.err.toStdString();
        EXPECT_EQ(bench.modules[i]->Count("rx *2*1"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    FourModules, CliWorkbench,
    ::testing::Values(FaultCase{"AllGood", {}, 0, "zweryfikowano", "zweryfikowano"},
                      FaultCase{
                          "OneSilent", {"--silent"}, 3, "błąd", "błąd: Brak oprowiedzi z modułu."},
                      FaultCase{"OneLosesItsLineMidProgramming",
                                {"--hangup", "frame4"},
                                3,
                                "błąd",
                                "błąd: Programowanie przerwane: Połączenie z modułem"},
                      // The user's first number opens with its quote at image byte 120.
                      FaultCase{"OneWhoseMemoryFlipsAByte",
                                {"--flip", "120"},
                                1,
                                "różnice",
                                "różnice: users[1].phone: „+48601234567” → brak"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// A module that keeps its first answer back: the others are programmed,
// verified and logged meanwhile, and it ends well once it answers.
TEST(CliWorkbenchCourse, APortHeldBackHoldsUpNoOther) {
    Bench bench;
    for (int i = 0; i < 3; ++i)
        ASSERT_FALSE(bench.Add().Path().isEmpty());
    EmulatorProcess& held = bench.Add({"--hold", "start:2"});
    ASSERT_FALSE(held.Path().isEmpty());
    CliProcess cli(QStringList{"program", "--log", bench.Log(), bench.File()} + bench.Ports());
    ASSERT_TRUE(held.WaitForLine("held start"));
    for (std::size_t i = 0; i < 3; ++i)
        ASSERT_TRUE(cli.WaitForErr(bench.modules[i]->Path() + ": " + Verified))
            << cli.Err().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bench.LoggedByPort().size() == 3; }, 30000));
    EXPECT_FALSE(held.Lines().contains("rx frame 1"));
    EXPECT_FALSE(cli.Out().contains(": zweryfikowano")) << "results come when all ports are done";

    held.Release();
    ASSERT_TRUE(cli.WaitForFinished());
    EXPECT_EQ(cli.ExitCode(), 0) << cli.Err().toStdString();
    EXPECT_EQ(cli.Out().count(": zweryfikowano"), 4) << cli.Out().toStdString();
    EXPECT_TRUE(bench.Programmed(3));
    EXPECT_EQ(bench.LoggedByPort().size(), 4);
}

// A batch on two ports: one port's adapter unplugged and plugged back in
// starts that port alone; Enter starts every port that waits; the end of
// input ends the batch with each port's count and the whole.
TEST(CliWorkbenchCourse, ABatchReplugStartsItsPortEnterStartsAll) {
    Bench bench;
    EmulatorProcess& fixed = bench.Add();
    EmulatorProcess& first = bench.Add();
    EmulatorProcess& second = bench.Add();
    const QString adapter = bench.dir.filePath("adapter");
    ASSERT_TRUE(QFile::link(first.Path(), adapter));
    const QString prompt = QStringLiteral("Podłącz następne moduły i naciśnij Enter");
    CliProcess cli({"program", "--repeat", "--log", bench.Log(), "--port", fixed.Path(), "--port",
                    adapter, bench.File()});
    ASSERT_TRUE(cli.WaitForOut(fixed.Path() + ": Moduł 1: zweryfikowano"))
        << cli.Err().toStdString();
    ASSERT_TRUE(cli.WaitForOut(adapter + ": Moduł 1: zweryfikowano")) << cli.Err().toStdString();
    ASSERT_TRUE(cli.WaitForErr(prompt));

    ASSERT_TRUE(QFile::remove(adapter));
    ASSERT_TRUE(cli.WaitForErr(adapter + ": Adapter odłączony"));
    ASSERT_TRUE(QFile::link(second.Path(), adapter));
    ASSERT_TRUE(cli.WaitForOut(adapter + ": Moduł 2: zweryfikowano")) << cli.Err().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cli.Err().count(prompt) == 2; }, 30000));
    EXPECT_EQ(fixed.Count("rx *2*1"), 1) << "a replug starts its own port only";

    cli.Write("\n");
    ASSERT_TRUE(cli.WaitForOut(fixed.Path() + ": Moduł 2: zweryfikowano"))
        << cli.Err().toStdString();
    ASSERT_TRUE(cli.WaitForOut(adapter + ": Moduł 3: zweryfikowano")) << cli.Err().toStdString();
    cli.CloseInput();
    ASSERT_TRUE(cli.WaitForFinished());
    EXPECT_EQ(cli.ExitCode(), 0) << cli.Err().toStdString();
    const QString out = cli.Out();
    EXPECT_TRUE(
        out.contains(fixed.Path() + ": modułów 2, poprawnie 2, z różnicami 0, nieudanych 0."))
        << out.toStdString();
    EXPECT_TRUE(out.contains(adapter + ": modułów 3, poprawnie 3, z różnicami 0, nieudanych 0."))
        << out.toStdString();
    EXPECT_TRUE(
        out.endsWith("Podsumowanie: modułów 5, poprawnie 5, z różnicami 0, nieudanych 0.\n"))
        << out.toStdString();

    EXPECT_EQ(fixed.Count("rx *2*1"), 2);
    EXPECT_EQ(first.Count("rx *2*1"), 1);
    EXPECT_EQ(second.Count("rx *2*1"), 2);
    const QMap<QString, QStringList> logged = bench.LoggedByPort();
    EXPECT_EQ(logged.value(fixed.Path()), QStringList(2, "zweryfikowano"));
    EXPECT_EQ(logged.value(adapter), QStringList(3, "zweryfikowano"));
}

// Reading and verifying several modules at once: a file per port in one
// folder, a port without a module failing alone.
TEST(CliWorkbenchCourse, ReadIntoAFolderAndVerify) {
    Bench bench;
    TSettings other = SampleSettings();
    other.SirenTime = 7;
    const QString holdsFile = bench.dir.filePath("jak-plik.bin");
    const QString holdsOther = bench.dir.filePath("inny.bin");
    WriteMemory(holdsFile, ImageOf(SampleSettings()));
    WriteMemory(holdsOther, ImageOf(other));
    EmulatorProcess& a = bench.Add({"--load", holdsFile});
    EmulatorProcess& b = bench.Add({"--load", holdsOther});
    const QString missing = QStringLiteral("/dev/velotar-no-such-port");
    const QString folder = bench.dir.filePath("odczyty/");

    const CliRun read =
        RunCli({"read", "--port", a.Path(), "--port", missing, "--port", b.Path(), "-o", folder});
    ASSERT_TRUE(read.finished);
    EXPECT_EQ(read.exitCode, 3) << read.err.toStdString();
    const auto fileOf = [&](const QString& port) {
        return folder + "pts_" + QFileInfo(port).fileName() + ".zmk";
    };
    EXPECT_EQ(read.out.toStdString(),
              (a.Path() + ": odczytano: " + fileOf(a.Path()) + "\n" + missing +
               ": błąd: Unable to open com port (error 2: No such file or directory): " + missing +
               "\n" + b.Path() + ": odczytano: " + fileOf(b.Path()) + "\n")
                  .toStdString());
    EXPECT_TRUE(read.err.contains(missing + ": Nie ma portu")) << read.err.toStdString();
    for (const auto& [port, settings] :
         {std::pair{a.Path(), SampleSettings()}, {b.Path(), other}}) {
        const Expected<Configuration> loaded =
            LoadConfiguration(QFile::encodeName(fileOf(port)).toStdString());
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        const TDeviceImage read = ImageOf(loaded->settings);
        const TDeviceImage expected = ImageOf(settings);
        EXPECT_EQ(std::memcmp(read.Bytes, expected.Bytes, sizeof read.Bytes), 0)
            << port.toStdString();
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2);

    const CliRun verify = RunCli({"verify", "--port", a.Path(), "--port", b.Path(), bench.File()});
    ASSERT_TRUE(verify.finished);
    EXPECT_EQ(verify.exitCode, 1) << verify.err.toStdString();
    EXPECT_EQ(verify.out.toStdString(),
              (a.Path() + ": zweryfikowano\n" + b.Path() + ": różnice: siren_time: 42 → 7\n")
                  .toStdString());
}

// No USB adapter on the machine: said, and nothing is tried. (A machine
// with adapters would have them programmed: the test keeps off them.)
TEST(CliWorkbenchCourse, PortsUsbWithoutAdaptersIsSaid) {
    for (const SerialPortInfo& port : ListSerialPorts())
        if (!port.vidPid.isEmpty())
            GTEST_SKIP() << "this machine has a USB serial adapter: " << port.path.toStdString();
    Bench bench;
    const CliRun run = RunCli({"verify", "--ports", "usb", bench.File()});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(run.err.contains("Nie znaleziono adapterów USB-szeregowych"))
        << run.err.toStdString();
    EXPECT_EQ(run.out, QString());
}

// On a terminal each port has one line, redrawn in place; what goes wrong
// on a port is written above the board; the results follow on stdout.
TEST(CliWorkbenchCourse, OnATerminalEachPortHasALineRedrawnInPlace) {
    Bench bench;
    ASSERT_FALSE(bench.Add().Path().isEmpty());
    ASSERT_FALSE(bench.Add({"--hangup", "frame4"}).Path().isEmpty());
    ASSERT_FALSE(bench.Add().Path().isEmpty());
    TerminalScreen terminal;
    ASSERT_FALSE(terminal.Path().isEmpty());
    CliProcess cli(QStringList{"program", bench.File()} + bench.Ports(), terminal.Path());
    cli.CloseInput();
    ASSERT_TRUE(cli.WaitForFinished());
    EXPECT_EQ(cli.ExitCode(), 3);
    const QString lost = bench.modules[1]->Path();
    EXPECT_TRUE(cli.Out().contains(lost + ": błąd: Programowanie przerwane"))
        << cli.Out().toStdString();

    // Everything the program wrote has reached the terminal once it ended.
    const QStringList screen = terminal.Lines();
    const QString shown = screen.join('\n');
    for (std::size_t i = 0; i < bench.modules.size(); ++i) {
        const QString port = bench.modules[i]->Path();
        const QRegularExpression board("^" + QRegularExpression::escape(port) + " +\\[");
        const QStringList rows = screen.filter(board);
        ASSERT_EQ(rows.size(), 1) << "the board of " << port.toStdString() << ":\n"
                                  << shown.toStdString();
        if (i == 1)
            EXPECT_TRUE(rows[0].contains("błąd: Programowanie przerwane")) << rows[0].toStdString();
        else
            EXPECT_TRUE(rows[0].endsWith("[####################] 100% zweryfikowano"))
                << rows[0].toStdString();
    }
    // The failure above the board, under its port's name; no plain course.
    const qsizetype boardAt = screen.indexOf(screen.filter(QRegularExpression(" +\\[")).value(0));
    const qsizetype failureAt =
        screen.indexOf(screen
                           .filter(QRegularExpression("^" + QRegularExpression::escape(lost) +
                                                      ": Programowanie przerwane: "))
                           .value(0));
    EXPECT_GE(failureAt, 0) << shown.toStdString();
    EXPECT_LT(failureAt, boardAt) << shown.toStdString();
    EXPECT_FALSE(shown.contains("Postęp")) << shown.toStdString();
    EXPECT_FALSE(shown.contains("Rozpoczęcie programowania.")) << shown.toStdString();
}

// A batch on a terminal: the board stays one and in place round after
// round, though the terminal echoes the Enter that starts the next round
// below it; Ctrl+D ends the batch.
TEST(CliWorkbenchCourse, OnATerminalABatchKeepsOneBoard) {
    Bench bench;
    ASSERT_FALSE(bench.Add().Path().isEmpty());
    ASSERT_FALSE(bench.Add().Path().isEmpty());
    TerminalScreen terminal;
    ASSERT_FALSE(terminal.Path().isEmpty());
    const QString prompt = QStringLiteral("Podłącz następne moduły i naciśnij Enter");
    CliProcess cli(QStringList{"program", "--repeat", bench.File()} + bench.Ports(),
                   terminal.Path());
    const auto prompts = [&] { return terminal.Lines().filter(prompt).size(); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompts() == 1; }, 30000))
        << terminal.Lines().join('\n').toStdString();
    terminal.Type("\r");
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompts() == 2; }, 30000))
        << terminal.Lines().join('\n').toStdString();
    terminal.Type("\x04");
    ASSERT_TRUE(cli.WaitForFinished());
    EXPECT_EQ(cli.ExitCode(), 0);
    EXPECT_TRUE(cli.Out().contains("Podsumowanie: modułów 4, poprawnie 4"))
        << cli.Out().toStdString();

    const QStringList screen = terminal.Lines();
    for (const auto& module : bench.modules) {
        const QStringList rows = screen.filter(
            QRegularExpression("^" + QRegularExpression::escape(module->Path()) + " +moduł"));
        ASSERT_EQ(rows.size(), 1) << screen.join('\n').toStdString();
        EXPECT_TRUE(QRegularExpression("moduł 2 +\\[#{20}\\] 100% zweryfikowano$")
                        .match(rows[0])
                        .hasMatch())
            << rows[0].toStdString();
    }
}

} // namespace

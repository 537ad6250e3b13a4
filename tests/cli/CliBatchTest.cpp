// velotar-cli program --repeat: one module after another, the next one
// announced by Enter or by the adapter unplugged and plugged back in, ended
// by the end of input or Ctrl+C with a summary and a CSV line per module.

#include "AdapterWatch.h"
#include "CliFixture.h"
#include "EmulatorProcess.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>

namespace {

const QString Prompt = QStringLiteral("Podłącz następny moduł i naciśnij Enter");

class CliBatch : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString File() const { return dir.filePath("ustawienia.zmk"); }
    QString Log() const { return dir.filePath("dziennik.csv"); }
    QString Memory(int n) const { return dir.filePath(QStringLiteral("pamiec%1.bin").arg(n)); }
    void SetUp() override { WriteConfiguration(File(), SampleSettings()); }
    QStringList LogLines() const {
        return QString::fromUtf8(FileBytes(Log())).split('\n', Qt::SkipEmptyParts);
    }
    QStringList Batch(const QString& port) const {
        return {"program", "--repeat", "--port", port, "--log", Log(), File()};
    }
};

TEST_F(CliBatch, EnterBringsTheNextModuleAndTheEndOfInputTheSummary) {
    EmulatorProcess module({"--save", Memory(1)});
    CliProcess cli(Batch(module.Path()));
    ASSERT_TRUE(cli.WaitForOut("Moduł 1: zweryfikowano")) << cli.Err().toStdString();
    ASSERT_TRUE(cli.WaitForErr(Prompt));
    cli.Write("\n");
    ASSERT_TRUE(cli.WaitForOut("Moduł 2: zweryfikowano")) << cli.Err().toStdString();
    cli.CloseInput();
    ASSERT_TRUE(cli.WaitForFinished());
    EXPECT_EQ(cli.ExitCode(), 0);
    EXPECT_TRUE(
        cli.Out().contains("Podsumowanie: modułów 2, poprawnie 2, z różnicami 0, nieudanych 0."))
        << cli.Out().toStdString();
    EXPECT_EQ(module.Lines().count("rx *2*1"), 2);

    const QStringList lines = LogLines();
    ASSERT_EQ(lines.size(), 3) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("czas,port,plik,wynik,różnice"));
    for (const QString& line : lines.mid(1)) {
        const QStringList fields = line.split(',');
        ASSERT_EQ(fields.size(), 5) << line.toStdString();
        // Local time with its offset from UTC.
        const QDateTime time = QDateTime::fromString(fields[0], Qt::ISODate);
        EXPECT_TRUE(time.isValid()) << fields[0].toStdString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("T\\d\\d:\\d\\d:\\d\\d[+-]\\d\\d:\\d\\d$"))
                        .match(fields[0])
                        .hasMatch())
            << fields[0].toStdString();
        EXPECT_EQ(time.offsetFromUtc(), QDateTime::currentDateTime().offsetFromUtc());
        EXPECT_EQ(fields[1], module.Path());
        EXPECT_EQ(fields[2], File());
        EXPECT_EQ(fields[3], "zweryfikowano");
        EXPECT_EQ(fields[4], "");
    }
}

// The port is a link, as /dev/serial/by-id gives one: pulling the adapter
// out takes it away, plugging another in brings it back to another device.
TEST_F(CliBatch, ReplugBringsTheNextModuleAndCtrlCEndsWithASummary) {
    EmulatorProcess first({"--save", Memory(1)});
    EmulatorProcess second({"--save", Memory(2), "--flip", "120"});
    const QString port = dir.filePath("adapter");
    ASSERT_TRUE(QFile::link(first.Path(), port));
    CliProcess cli(Batch(port));
    ASSERT_TRUE(cli.WaitForOut("Moduł 1: zweryfikowano")) << cli.Err().toStdString();
    ASSERT_TRUE(cli.WaitForErr(Prompt));
    ASSERT_TRUE(QFile::remove(port));
    ASSERT_TRUE(cli.WaitForErr("Adapter odłączony"));
    ASSERT_TRUE(QFile::link(second.Path(), port));
    ASSERT_TRUE(cli.WaitForOut("Moduł 2: różnice")) << cli.Err().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cli.Err().count(Prompt) == 2; }, 30000));
    cli.Interrupt();
    ASSERT_TRUE(cli.WaitForFinished());
    ASSERT_TRUE(cli.ExitedNormally()) << "Ctrl+C between modules ends cleanly";
    EXPECT_EQ(cli.ExitCode(), 1);
    EXPECT_TRUE(
        cli.Out().contains("Podsumowanie: modułów 2, poprawnie 1, z różnicami 1, nieudanych 0."))
        << cli.Out().toStdString();

    EXPECT_TRUE(SameProgrammedBytes(FileBytes(Memory(1)), ImageOf(SampleSettings())));
    EXPECT_EQ(first.Lines().count("rx *2*1"), 1);
    EXPECT_EQ(second.Lines().count("rx *2*1"), 1);
    const QStringList lines = LogLines();
    ASSERT_EQ(lines.size(), 3) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[1].contains(",zweryfikowano,"));
    // The module lost the quote that opens the first user's number.
    EXPECT_TRUE(lines[2].endsWith(",różnice,users[1].phone: „+48601234567” → brak"))
        << lines[2].toStdString();
}

// An adapter plugged in settles a moment before its module starts. A wait
// that ended meanwhile (Enter started the module) drops that settling: the
// next wait sees its own adapter plugged in and starts once it has settled,
// never earlier on the settling of the last one.
TEST(AdapterWatch, AWaitEndedWhileSettlingDropsTheSettling) {
    QTemporaryDir dir;
    const auto device = [&](const QString& name) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return file.fileName();
    };
    const QString port = dir.filePath("adapter");
    const auto plugIn = [&](const QString& target) {
        const QString staged = port + ".neu";
        ASSERT_TRUE(QFile::link(target, staged));
        ASSERT_EQ(
            std::rename(QFile::encodeName(staged).constData(), QFile::encodeName(port).constData()),
            0);
    };
    ASSERT_TRUE(QFile::link(device("a"), port));
    AdapterWatch watch(port);
    QSignalSpy plugged(&watch, &AdapterWatch::Plugged);
    QSignalSpy back(&watch, &AdapterWatch::Back);

    ASSERT_TRUE(watch.Begin());
    plugIn(device("b"));
    ASSERT_TRUE(plugged.wait(30000));
    watch.End(); // Enter: the next module started at once

    ASSERT_TRUE(watch.Begin());
    plugIn(device("c"));
    ASSERT_TRUE(back.wait(30000));
    EXPECT_EQ(plugged.count(), 2) << "the next module started on the last adapter's settling";
    EXPECT_EQ(back.count(), 1);
}

TEST_F(CliBatch, CtrlCDuringAModuleFinishesItFirst) {
    EmulatorProcess module({"--save", Memory(1)});
    CliProcess cli(Batch(module.Path()));
    ASSERT_TRUE(module.WaitForLine("rx frame 1", 30000));
    cli.Interrupt();
    ASSERT_TRUE(cli.WaitForFinished());
    ASSERT_TRUE(cli.ExitedNormally());
    EXPECT_EQ(cli.ExitCode(), 0);
    EXPECT_TRUE(cli.Err().contains("Przerwano: koniec po tym module")) << cli.Err().toStdString();
    EXPECT_TRUE(cli.Out().contains("Moduł 1: zweryfikowano"));
    EXPECT_TRUE(
        cli.Out().contains("Podsumowanie: modułów 1, poprawnie 1, z różnicami 0, nieudanych 0."));
    EXPECT_TRUE(SameProgrammedBytes(FileBytes(Memory(1)), ImageOf(SampleSettings())));
    EXPECT_EQ(LogLines().size(), 2); // the header and the module
}

// A log kept before, by hand or by an earlier run, gets no second header.
TEST_F(CliBatch, AnExistingLogGetsItsLinesAppended) {
    {
        QFile log(Log());
        ASSERT_TRUE(log.open(QIODevice::WriteOnly));
        log.write("czas,port,plik,wynik,różnice\n2025-03-07T14:05:09+01:00,x,y,zweryfikowano,");
    }
    EmulatorProcess module;
    const CliRun run = RunCli({"program", "--port", module.Path(), "--log", Log(), File()});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = LogLines();
    ASSERT_EQ(lines.size(), 3) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[1], "2025-03-07T14:05:09+01:00,x,y,zweryfikowano,");
    EXPECT_TRUE(lines[2].endsWith(",zweryfikowano,")) << lines[2].toStdString();
}

// A log that cannot take the module's line (the disk full, here a file size
// limit) is said; the module's result stands, and the log keeps what it had,
// without half a line.
TEST_F(CliBatch, ALogThatCannotBeWrittenKeepsWhatItHad) {
    EmulatorProcess module;
    const CliRun first = RunCli({"program", "--port", module.Path(), "--log", Log(), File()});
    ASSERT_TRUE(first.finished);
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    const QByteArray before = FileBytes(Log());
    ASSERT_EQ(LogLines().size(), 2);

    QProcess cli;
    cli.setProgram(CliProcess::Program());
    cli.setArguments({"program", "--port", module.Path(), "--log", Log(), File()});
    const rlim_t limit = rlim_t(before.size()) + 10;
    cli.setChildProcessModifier([limit] {
        ::signal(SIGXFSZ, SIG_IGN); // a write past the limit is cut short instead
        const rlimit fileSize{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &fileSize);
    });
    cli.start();
    cli.closeWriteChannel();
    ASSERT_TRUE(cli.waitForFinished(30000));
    const QString err = QString::fromUtf8(cli.readAllStandardError());
    EXPECT_EQ(cli.exitCode(), 0) << err.toStdString();
    EXPECT_TRUE(err.contains("Nie można zapisać dziennika „" + Log() + "”")) << err.toStdString();
    EXPECT_TRUE(
        QString::fromUtf8(cli.readAllStandardOutput()).contains("Weryfikacja: moduł zawiera"));
    EXPECT_EQ(FileBytes(Log()), before);
}

} // namespace

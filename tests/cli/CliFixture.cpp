// Starting velotar-cli and the files around it.

#include "CliFixture.h"

#include "Uplik.h"
#include "WindowLimits.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#ifdef Q_OS_UNIX
#include <csignal>
#endif

namespace {
// Bounds that only a broken program reaches: the slowest case is a module
// that stays silent for its 6-second time-out.
constexpr int BoundMs = 30000;
} // namespace

// Both constructors start the program immediately. An empty childSetup sets no modifier, and an
// empty terminal keeps the pipes for stdin and stderr.
CliProcess::CliProcess(const QStringList& args, const std::function<void()>& childSetup) {
    Start(args, childSetup, QString());
}

CliProcess::CliProcess(const QStringList& args, const QString& terminal) {
    Start(args, {}, terminal);
}

// Child set-up is honoured only on Unix; elsewhere the request records a failure and the program
// starts without it. With a terminal, stdin reads from the device and stderr appends to it. Stdout
// stays a pipe, so Out() still sees it.
void CliProcess::Start(const QStringList& args, const std::function<void()>& childSetup,
                       const QString& terminal) {
    m_process.setProgram(Program());
    m_process.setArguments(args);
    if (childSetup) {
#ifdef Q_OS_UNIX
        m_process.setChildProcessModifier(childSetup);
#else
        ADD_FAILURE() << "a child set-up needs a Unix system";
#endif
    }
    if (!terminal.isEmpty()) {
        m_process.setStandardInputFile(terminal);
        m_process.setStandardErrorFile(terminal, QIODevice::Append);
    }
    m_process.start();
    m_process.waitForStarted(BoundMs);
}

// A child still running when the test ends is killed and waited for. This keeps it from outliving
// the test or holding the emulator's port.
CliProcess::~CliProcess() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(BoundMs);
    }
}

QString CliProcess::Program() {
    return QStringLiteral(VELOTAR_CLI_PATH);
}

void CliProcess::Write(const QByteArray& bytes) {
    m_process.write(bytes);
    m_process.waitForBytesWritten(BoundMs);
}

void CliProcess::CloseInput() {
    m_process.closeWriteChannel();
}

// Sends SIGINT straight to the child's process id, which is what a terminal's Ctrl+C delivers.
void CliProcess::Interrupt() {
#ifdef Q_OS_UNIX
    ::kill(pid_t(m_process.processId()), SIGINT);
#else
    ADD_FAILURE() << "Ctrl+C is sent to a program as a Unix signal here";
#endif
}

// Appends whatever QProcess has buffered since the last call. Out and Err both call it, so the
// text accumulates and earlier output is never lost between polls.
void CliProcess::Collect() {
    m_out += m_process.readAllStandardOutput();
    m_err += m_process.readAllStandardError();
}

namespace {
// On Windows velotar-cli ends its lines as Windows does; the words are the same.
QString Text(const QByteArray& bytes) {
    QString text = QString::fromUtf8(bytes);
#ifdef Q_OS_WIN
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
#endif
    return text;
}
} // namespace

QString CliProcess::Out() {
    Collect();
    return Text(m_out);
}

QString CliProcess::Err() {
    Collect();
    return Text(m_err);
}

// QTest::qWaitFor keeps processing events while it polls, which lets the process buffers fill. It
// returns false once BoundMs passes without the text appearing.
bool CliProcess::WaitForOut(const QString& text) {
    return QTest::qWaitFor([&] { return Out().contains(text); }, BoundMs);
}

bool CliProcess::WaitForErr(const QString& text) {
    return QTest::qWaitFor([&] { return Err().contains(text); }, BoundMs);
}

// Collects after the wait, so output written just before the exit is included in Out and Err.
bool CliProcess::WaitForFinished() {
    const bool finished =
        QTest::qWaitFor([&] { return m_process.state() == QProcess::NotRunning; }, BoundMs);
    Collect();
    return finished;
}

// Stdin is closed first, so a program that reads it sees end of input instead of waiting. finished
// is true only for a normal exit within the bound; a crash or a kill leaves it false.
CliRun RunCli(const QStringList& args, const std::function<void()>& childSetup) {
    CliProcess cli(args, childSetup);
    cli.CloseInput();
    CliRun run;
    run.finished = cli.WaitForFinished() && cli.ExitedNormally();
    run.exitCode = cli.ExitCode();
    run.out = cli.Out();
    run.err = cli.Err();
    return run;
}

// A wrong exit code prints stderr, where the program explains itself. Each missing text prints the
// whole stream it was looked for in.
void ExpectEnded(const CliRun& run, int exit, const QStringList& out, const QStringList& err) {
    EXPECT_EQ(run.exitCode, exit) << run.err.toStdString();
    for (const QString& text : out)
        EXPECT_TRUE(run.out.contains(text)) << "stdout lacks: " << text.toStdString() << "\n"
                                            << run.out.toStdString();
    for (const QString& text : err)
        EXPECT_TRUE(run.err.contains(text)) << "stderr lacks: " << text.toStdString() << "\n"
                                            << run.err.toStdString();
}

// Starts from the window's start-up settings and moves a few fields away from them. UserPhone[0]
// here is listed as users[1].
TSettings SampleSettings() {
    TSettings settings = Catalogue::WindowStartConfiguration().settings;
    settings.Pin.assign("1234");
    settings.UserPhone[0].assign("+48601234567");
    settings.UserPhone[2].assign("600700800");
    settings.InputSmsText[2][1].assign("Alarm wejscie 3");
    settings.SirenTime = 42;
    return settings;
}

// Zero-initialised notes, with only the first user's name and the third user's notes filled in.
TUserNotes SampleNotes() {
    TUserNotes notes{};
    notes.User[0].Name.assign("Jan Kowalski");
    notes.User[2].Notes.assign("klucze u sasiada");
    return notes;
}

void WriteConfiguration(const QString& path, const TSettings& settings, const TUserNotes& notes) {
    SaveSettingsFile(settings, notes, QFile::encodeName(path).toStdString());
}

// Converts the settings into a zero-initialised image, so the bytes the conversion leaves alone
// stay zero.
TDeviceImage ImageOf(const TSettings& settings) {
    TDeviceImage image{};
    SettingsToImage(settings, image);
    return image;
}

// Writes every byte of the image. If the file cannot be opened, nothing is written and no failure
// is recorded here.
void WriteMemory(const QString& path, const TDeviceImage& image) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(reinterpret_cast<const char*>(image.Bytes), sizeof image.Bytes);
}

// An unreadable or missing file gives an empty array, which then fails any content check instead
// of stopping the test.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Compares only the first 1195 bytes. Memory shorter than that never matches, while bytes past it
// may differ freely.
bool SameProgrammedBytes(const QByteArray& memory, const TDeviceImage& image) {
    constexpr int programmed = 1195;
    return memory.size() >= programmed &&
           std::memcmp(memory.constData(), image.Bytes, programmed) == 0;
}

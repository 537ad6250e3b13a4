// Starting velotar-cli and the files and terminals around it.

#include "CliFixture.h"

#include "Uplik.h"
#include "WindowLimits.h"

#include <QFile>
#include <QSocketNotifier>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {
// Bounds that only a broken program reaches: the slowest case is a module
// that stays silent for its 6-second time-out.
constexpr int BoundMs = 30000;
} // namespace

CliProcess::CliProcess(const QStringList& args, const std::function<void()>& childSetup) {
    Start(args, childSetup, QString());
}

CliProcess::CliProcess(const QStringList& args, const QString& terminal) {
    Start(args, {}, terminal);
}

void CliProcess::Start(const QStringList& args, const std::function<void()>& childSetup,
                       const QString& terminal) {
    m_process.setProgram(Program());
    m_process.setArguments(args);
    if (childSetup)
        m_process.setChildProcessModifier(childSetup);
    if (!terminal.isEmpty()) {
        m_process.setStandardInputFile(terminal);
        m_process.setStandardErrorFile(terminal, QIODevice::Append);
    }
    m_process.start();
    m_process.waitForStarted(BoundMs);
}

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

void CliProcess::Interrupt() {
    ::kill(pid_t(m_process.processId()), SIGINT);
}

void CliProcess::Collect() {
    m_out += m_process.readAllStandardOutput();
    m_err += m_process.readAllStandardError();
}

QString CliProcess::Out() {
    Collect();
    return QString::fromUtf8(m_out);
}

QString CliProcess::Err() {
    Collect();
    return QString::fromUtf8(m_err);
}

bool CliProcess::WaitForOut(const QString& text) {
    return QTest::qWaitFor([&] { return Out().contains(text); }, BoundMs);
}

bool CliProcess::WaitForErr(const QString& text) {
    return QTest::qWaitFor([&] { return Err().contains(text); }, BoundMs);
}

bool CliProcess::WaitForFinished() {
    const bool finished =
        QTest::qWaitFor([&] { return m_process.state() == QProcess::NotRunning; }, BoundMs);
    Collect();
    return finished;
}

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

void ExpectEnded(const CliRun& run, int exit, const QStringList& out, const QStringList& err) {
    EXPECT_EQ(run.exitCode, exit) << run.err.toStdString();
    for (const QString& text : out)
        EXPECT_TRUE(run.out.contains(text)) << "stdout lacks: " << text.toStdString() << "\n"
                                            << run.out.toStdString();
    for (const QString& text : err)
        EXPECT_TRUE(run.err.contains(text)) << "stderr lacks: " << text.toStdString() << "\n"
                                            << run.err.toStdString();
}

TSettings SampleSettings() {
    TSettings settings = Catalogue::WindowStartConfiguration().settings;
    settings.Pin.assign("1234");
    settings.UserPhone[0].assign("+48601234567");
    settings.UserPhone[2].assign("600700800");
    settings.InputSmsText[2][1].assign("Alarm wejscie 3");
    settings.SirenTime = 42;
    return settings;
}

TUserNotes SampleNotes() {
    TUserNotes notes{};
    notes.User[0].Name.assign("Jan Kowalski");
    notes.User[2].Notes.assign("klucze u sasiada");
    return notes;
}

void WriteConfiguration(const QString& path, const TSettings& settings, const TUserNotes& notes) {
    SaveSettingsFile(settings, notes, QFile::encodeName(path).toStdString());
}

TDeviceImage ImageOf(const TSettings& settings) {
    TDeviceImage image{};
    SettingsToImage(settings, image);
    return image;
}

void WriteMemory(const QString& path, const TDeviceImage& image) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(reinterpret_cast<const char*>(image.Bytes), sizeof image.Bytes);
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool SameProgrammedBytes(const QByteArray& memory, const TDeviceImage& image) {
    constexpr int programmed = 1195;
    return memory.size() >= programmed &&
           std::memcmp(memory.constData(), image.Bytes, programmed) == 0;
}

WatchedTerminal::WatchedTerminal() {
    termios raw{};
    cfmakeraw(&raw);
    char name[256] = {};
    if (::openpty(&m_master, &m_slave, name, &raw, nullptr) != 0)
        return;
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_path = QString::fromLocal8Bit(name);
    m_watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ::inotify_add_watch(m_watch, name, IN_OPEN);
}

WatchedTerminal::~WatchedTerminal() {
    for (int fd : {m_watch, m_slave, m_master})
        if (fd >= 0)
            ::close(fd);
}

bool WatchedTerminal::Opened() {
    char events[4096];
    return ::read(m_watch, events, sizeof events) > 0;
}

QByteArray WatchedTerminal::Received() {
    QByteArray bytes;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(m_master, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, n);
    return bytes;
}

TerminalScreen::TerminalScreen(int columns) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = 40;
    char name[256] = {};
    if (::openpty(&m_master, &m_slave, name, nullptr, &size) != 0)
        return;
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_path = QString::fromLocal8Bit(name);
    // The program writes as long as it runs: the terminal is read from the
    // test's event loop, so it never fills and holds the program up.
    m_notifier = new QSocketNotifier(m_master, QSocketNotifier::Read);
    QObject::connect(m_notifier, &QSocketNotifier::activated, [this] { Drain(); });
}

TerminalScreen::~TerminalScreen() {
    delete m_notifier;
    for (int fd : {m_slave, m_master})
        if (fd >= 0)
            ::close(fd);
}

void TerminalScreen::Drain() {
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(m_master, buffer, sizeof buffer)) > 0)
        m_bytes.append(buffer, n);
}

void TerminalScreen::Type(const QByteArray& keys) {
    [[maybe_unused]] const ssize_t n = ::write(m_master, keys.constData(), size_t(keys.size()));
}

const QByteArray& TerminalScreen::Bytes() {
    Drain();
    return m_bytes;
}

QStringList TerminalScreen::Lines() {
    const QString text = QString::fromUtf8(Bytes());
    QStringList screen{QString()};
    qsizetype row = 0;
    qsizetype column = 0;
    const auto put = [&](QChar c) {
        QString& line = screen[row];
        if (line.size() < column)
            line += QString(column - line.size(), u' ');
        line.replace(column, 1, c);
        ++column;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            column = 0;
        } else if (c == u'\n') {
            ++row;
            column = 0;
            while (screen.size() <= row)
                screen << QString();
        } else if (c == u'\x1b' && i + 1 < text.size() && text[i + 1] == u'[') {
            qsizetype end = i + 2;
            while (end < text.size() && text[end].isDigit())
                ++end;
            if (end == text.size())
                break;
            const int count = std::max(1, text.mid(i + 2, end - i - 2).toInt());
            switch (text[end].unicode()) {
            case 'A':
                row = std::max<qsizetype>(0, row - count);
                break;
            case 'B':
                row += count;
                while (screen.size() <= row)
                    screen << QString();
                break;
            case 'K':
                screen[row].truncate(column);
                break;
            case 'J':
                screen[row].truncate(column);
                screen.resize(row + 1);
                break;
            default:
                break;
            }
            i = end;
        } else {
            put(c);
        }
    }
    for (QString& line : screen)
        while (line.endsWith(u' '))
            line.chop(1);
    while (!screen.isEmpty() && screen.constLast().isEmpty())
        screen.removeLast();
    return screen;
}

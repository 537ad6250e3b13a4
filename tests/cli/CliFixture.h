#pragma once
// velotar-cli started as an installer starts it, and what the tests need
// around it: configuration files, a module memory for the emulator, and a
// bare terminal that tells whether anybody opened it or wrote to it.

#include "Udecl.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>

// A running velotar-cli; its stdin is a pipe the test writes or closes.
class CliProcess final {
public:
    // childSetup runs in the child before velotar-cli starts (a limit, a
    // signal left ignored).
    explicit CliProcess(const QStringList& args, const std::function<void()>& childSetup = {});
    // terminal: a terminal's device for stdin and stderr instead of pipes,
    // as an installer starts it.
    CliProcess(const QStringList& args, const QString& terminal);
    ~CliProcess();
    CliProcess(const CliProcess&) = delete;
    CliProcess& operator=(const CliProcess&) = delete;

    static QString Program();

    void Write(const QByteArray& bytes);
    void CloseInput();
    void Interrupt(); // Ctrl+C

    // Each waits for its condition (bounded only so that a broken program
    // ends the test instead of hanging it).
    bool WaitForOut(const QString& text);
    bool WaitForErr(const QString& text);
    bool WaitForFinished();

    qint64 ProcessId() const { return m_process.processId(); }
    int ExitCode() const { return m_process.exitCode(); }
    bool ExitedNormally() const { return m_process.exitStatus() == QProcess::NormalExit; }
    QString Out();
    QString Err();

private:
    void Start(const QStringList& args, const std::function<void()>& childSetup,
               const QString& terminal);
    void Collect();

    QProcess m_process;
    QByteArray m_out;
    QByteArray m_err;
};

struct CliRun {
    bool finished = false;
    int exitCode = -1;
    QString out;
    QString err;
};

// The run ended with this status, and its stdout and stderr hold these texts.
void ExpectEnded(const CliRun& run, int exit, const QStringList& out, const QStringList& err);

// Runs velotar-cli with its input closed until it ends.
CliRun RunCli(const QStringList& args, const std::function<void()>& childSetup = {});

// A configuration with some fields away from what the window starts with,
// as the window would save it.
TSettings SampleSettings();
TUserNotes SampleNotes();
void WriteConfiguration(const QString& path, const TSettings& settings,
                        const TUserNotes& notes = {});
TDeviceImage ImageOf(const TSettings& settings);
// The 2048 bytes the emulator starts with (--load) or saves (--save).
void WriteMemory(const QString& path, const TDeviceImage& image);
QByteArray FileBytes(const QString& path);
bool SameProgrammedBytes(const QByteArray& memory, const TDeviceImage& image);

// A pseudo-terminal with nobody answering on it: tells whether anybody
// opened its device and what reached it.
class WatchedTerminal final {
public:
    WatchedTerminal();
    ~WatchedTerminal();
    WatchedTerminal(const WatchedTerminal&) = delete;
    WatchedTerminal& operator=(const WatchedTerminal&) = delete;

    const QString& Path() const { return m_path; }
    bool Opened();
    QByteArray Received();

private:
    int m_master = -1;
    int m_slave = -1;
    int m_watch = -1;
    QString m_path;
};

// A terminal for velotar-cli's stderr, and the screen a VT100 terminal would
// show of what reached it (the cursor's moves up and down, the clearing of
// a line or of the rest of the screen), so that a test sees what the
// installer sees, not the bytes that drew it.
class TerminalScreen final {
public:
    explicit TerminalScreen(int columns = 100);
    ~TerminalScreen();
    TerminalScreen(const TerminalScreen&) = delete;
    TerminalScreen& operator=(const TerminalScreen&) = delete;

    const QString& Path() const { return m_path; }
    // The screen's lines, without their trailing blanks.
    QStringList Lines();
    // Everything that reached the terminal so far.
    const QByteArray& Bytes();
    // Keys typed on the terminal ("\r" for Enter, "\x04" for Ctrl+D).
    void Type(const QByteArray& keys);

private:
    void Drain();

    int m_master = -1;
    int m_slave = -1;
    QString m_path;
    QByteArray m_bytes;
    class QSocketNotifier* m_notifier = nullptr;
};

#pragma once
// velotar-cli started as an installer starts it, and what the tests need
// around it: configuration files and a module memory for the emulator
// (the terminals around it: CliTerminals.h).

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

#pragma once
// Terminals around velotar-cli, made as pseudo-terminals (Linux only): a
// bare one that tells whether anybody opened it or wrote to it, and one
// that shows what the installer would see.

#include <QByteArray>
#include <QString>
#include <QStringList>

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

#pragma once
// Where velotar-cli says what: results on stdout, so that they can be piped;
// the course of a transfer on stderr, as a bar with percent when stderr is a
// terminal and as one plain line per step otherwise; errors and warnings on
// stderr always. --quiet leaves out the course.
//
// With several ports at once each port has an output of its own over the
// command's: its lines on stderr start with the port's name, what its steps
// found (the end of programming, the verification, a backup's file) is part
// of its course, since stdout gets one line per port from the command; on a
// terminal its bar is its line on the board of ports.

#include <QSet>
#include <QString>

class ProgressBoard;

class CliOutput final {
public:
    // Decides from stderr itself whether it is a terminal.
    explicit CliOutput(bool quiet);
    CliOutput(bool quiet, bool terminal) : m_quiet(quiet), m_terminal(terminal) {}
    // One port's output over the command's (board: on a terminal, the board
    // of ports, which the command's output uses too).
    CliOutput(const CliOutput& command, const QString& port, ProgressBoard* board);

    bool Quiet() const { return m_quiet; }
    bool Terminal() const { return m_terminal; }
    // From now on the command's own lines go above the board of ports.
    void SetBoard(ProgressBoard* board) { m_board = board; }

    void Result(const QString& line);
    void Error(const QString& line);
    // Something the installer should know that stops nothing (said also
    // with --quiet).
    void Warning(const QString& line);
    // A step of the course (a transfer starting, a module of a batch).
    void Step(const QString& line);
    // A line of the engine's log, the progress line ("Postęp: 42% ####…")
    // included: a line of its own when stderr is not a terminal, each line
    // once per step; on a terminal the bar shows the course and the command
    // says how it ended.
    void LogLine(const QString& line);
    // On a terminal: the bar for the running step, redrawn in place.
    void Bar(const QString& label, int percent);
    // Ends the bar's line, so that what follows starts on a fresh one.
    void EndBar();
    // Ctrl+C was pressed: on a terminal its echoed "^C" ends its line.
    void Interrupted();
    // The last line written on stderr (to say a failure only once).
    const QString& LastStderrLine() const { return m_lastLine; }
    // A port's next module begins: its results are said in its course
    // unless the engine's log has said them already.
    void BeginModule() { m_loggedInModule.clear(); }

private:
    void Stderr(const QString& line);
    // line, each of its lines after the port's name when this is a port's output.
    QString Prefixed(const QString& line) const;

    bool m_quiet = false;
    bool m_terminal = false;
    bool m_barShown = false;
    QString m_port; // empty: the command's own output
    ProgressBoard* m_board = nullptr;
    QString m_lastLine;
    QSet<QString> m_loggedInStep;   // the engine's lines said since the last step began
    QSet<QString> m_loggedInModule; // and since the port's module began
};

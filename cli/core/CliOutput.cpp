// Results, course and errors of velotar-cli on its two output streams.

#include "CliOutput.h"

#include "ProgressBoard.h"
#include "Terminal.h"

#include <algorithm>
#include <cstdio>

namespace {

void Write(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fflush(stream);
}

constexpr int BarWidth = 30;

} // namespace

CliOutput::CliOutput(bool quiet) : m_quiet(quiet), m_terminal(IsTerminal(stderr)) {
    PrepareTerminal();
}

CliOutput::CliOutput(const CliOutput& command, const QString& port, ProgressBoard* board)
    : m_quiet(command.m_quiet), m_terminal(command.m_terminal), m_port(port), m_board(board) {}

void CliOutput::Result(const QString& line) {
    if (!m_port.isEmpty()) {
        // Told on stdout by the command, in the port's one line; here it
        // is a part of the port's course ("Programowanie zakończone
        // pomyślnie." only once).
        if (!m_quiet && !m_terminal && !m_loggedInModule.contains(line))
            Stderr(line);
        return;
    }
    if (m_board && IsTerminal(stdout)) {
        m_board->Above(stdout, line);
        return;
    }
    EndBar(); // on a terminal both streams share the screen
    Write(stdout, line + u'\n');
}

void CliOutput::Error(const QString& line) {
    Stderr(line);
}

void CliOutput::Warning(const QString& line) {
    Stderr(line);
}

void CliOutput::Step(const QString& line) {
    m_loggedInStep.clear();
    if (m_quiet)
        return;
    // On the board the step is the port's state, until its bar names it.
    if (m_board && !m_port.isEmpty())
        m_board->SetState(m_port, line);
    else
        Stderr(line);
}

void CliOutput::LogLine(const QString& line) {
    if (m_quiet || m_terminal)
        return;
    // The engine tells the start of programming ("Rozpoczęcie programowania."
    // and its "postęp: " line) again for every piece of an answer the line
    // splits; the window's log shows that, a plain course says it once.
    if (m_loggedInStep.contains(line))
        return;
    m_loggedInStep.insert(line);
    if (!m_port.isEmpty())
        m_loggedInModule.insert(line);
    Stderr(line);
}

void CliOutput::Bar(const QString& label, int percent) {
    if (m_quiet || !m_terminal)
        return;
    if (m_board && !m_port.isEmpty()) {
        m_board->Update(m_port, label, percent);
        return;
    }
    percent = std::clamp(percent, 0, 100);
    const int filled = percent * BarWidth / 100;
    Write(stderr, QStringLiteral("\r\x1b[K%1 [%2%3] %4%")
                      .arg(label, -14)
                      .arg(QString(filled, u'#'), QString(BarWidth - filled, u'-'))
                      .arg(percent, 3));
    m_barShown = true;
}

void CliOutput::EndBar() {
    if (m_barShown)
        Write(stderr, QStringLiteral("\n"));
    m_barShown = false;
}

void CliOutput::Interrupted() {
    if (m_terminal && !m_barShown)
        Write(stderr, QStringLiteral("\n"));
    EndBar();
    if (m_board)
        m_board->Detach();
}

QString CliOutput::Prefixed(const QString& line) const {
    if (m_port.isEmpty())
        return line;
    QString text;
    for (const QString& part : line.split(u'\n'))
        text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + m_port +
                QStringLiteral(": ") + part;
    return text;
}

void CliOutput::Stderr(const QString& line) {
    m_lastLine = line;
    if (m_board) {
        m_board->Above(stderr, Prefixed(line));
        return;
    }
    EndBar();
    Write(stderr, Prefixed(line) + u'\n');
}

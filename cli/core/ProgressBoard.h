#pragma once
// The course of several ports on a terminal: one line per port (its name,
// the module's number in a batch, a bar with percent, and its state),
// redrawn in place on stderr. Anything else said meanwhile (an error, a
// result, the prompt of a batch) is written above the board, which is then
// drawn again below it, so the lines never mix.

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdio>

class ProgressBoard final {
public:
    // width: the terminal's columns; no line of the board is longer, so
    // none wraps and the cursor's way back up stays right.
    ProgressBoard(const QStringList& ports, int width);

    void Update(const QString& port, const QString& state, int percent);
    void SetState(const QString& port, const QString& state);
    // 0: no number shown (a single round).
    void SetModule(const QString& port, int module);
    // text (lines without their final newline) on stream above the board.
    void Above(std::FILE* stream, const QString& text);
    // The terminal echoed a line typed (an Enter) below the board: the next
    // drawing goes back up over it, so the board stays one and in place.
    void LineEchoed();
    // The cursor stands somewhere the board cannot tell ("^C" echoed and
    // a new line begun): the board is left where it stands, and the next
    // drawing starts a fresh one where the cursor is.
    void Detach();

private:
    struct Row {
        QString Port;
        QString State;
        int Percent = 0;
        int Module = 0;
    };

    QString Line(const Row& row) const;
    void DrawAll();
    void DrawRow(qsizetype index);
    qsizetype IndexOf(const QString& port) const;

    QList<Row> m_rows;
    int m_width = 80;
    int m_portWidth = 0;
    bool m_drawn = false; // the board stands on the lines just above the cursor
    bool m_detached = false;
    int m_echoed = 0; // lines the terminal's echo added below the board
};

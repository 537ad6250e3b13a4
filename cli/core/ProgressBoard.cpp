// Drawing the board of ports on a terminal.

#include "ProgressBoard.h"

#include <algorithm>

namespace {

// Cells in the bar; each cell stands for 5 percent.
constexpr int BarWidth = 20;
// Port names longer than this are trimmed in Line; shorter boards use the longest name's length.
constexpr int LongestPortShown = 28;

// Flushed after every write so that each redraw shows at once, even when the stream is buffered.
void Write(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fflush(stream);
}

// Escape sequences of a VT100 terminal, understood by every terminal an
// installer runs.
QString Up(qsizetype lines) {
    return QStringLiteral("\x1b[%1A").arg(lines);
}
QString Down(qsizetype lines) {
    return QStringLiteral("\x1b[%1B").arg(lines);
}
// ClearLine goes to column 0 and erases to the line's end; ClearBelow goes to column 0 and erases
// everything from there down.
const QString ClearLine = QStringLiteral("\r\x1b[K");
const QString ClearBelow = QStringLiteral("\r\x1b[J");

} // namespace

// The width is never taken below 20 columns, and the port column is as wide as the longest port,
// capped at LongestPortShown.
ProgressBoard::ProgressBoard(const QStringList& ports, int width) : m_width(std::max(width, 20)) {
    for (const QString& port : ports) {
        m_rows.append(Row{port, QString(), 0, 0});
        m_portWidth = std::max(m_portWidth, int(port.size()));
    }
    m_portWidth = std::min(m_portWidth, LongestPortShown);
}

QString ProgressBoard::Line(const Row& row) const {
    // A long by-id name keeps its end, which tells two adapters apart.
    QString port =
        row.Port.size() > m_portWidth ? u'…' + row.Port.right(m_portWidth - 1) : row.Port;
    // Integer division floors: 57 percent gives 57*20/100 = 11 filled cells and 9 dashes.
    const int filled = std::clamp(row.Percent, 0, 100) * BarWidth / 100;
    // A negative field width left-justifies, padding the name with spaces to m_portWidth.
    QString line = QStringLiteral("%1 ").arg(port, -m_portWidth);
    if (row.Module > 0)
        line += QStringLiteral("moduł %1 ").arg(row.Module, -3);
    line += QStringLiteral("[%1%2] %3% %4")
                .arg(QString(filled, u'#'), QString(BarWidth - filled, u'-'))
                .arg(std::clamp(row.Percent, 0, 100), 3)
                .arg(row.State);
    // One column short of the width: a line that fills it puts some
    // terminals' cursor on the next line.
    return line.left(m_width - 1);
}

// A linear search; -1 for a port the board was not built with, which Update, SetState and
// SetModule then ignore.
qsizetype ProgressBoard::IndexOf(const QString& port) const {
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].Port == port)
            return i;
    return -1;
}

void ProgressBoard::Update(const QString& port, const QString& state, int percent) {
    const qsizetype index = IndexOf(port);
    if (index < 0)
        return;
    Row& row = m_rows[index];
    // An unchanged row is skipped only once the board is drawn; before that, any Update draws the
    // whole board.
    if (row.State == state && row.Percent == percent && m_drawn)
        return;
    row.State = state;
    row.Percent = percent;
    DrawRow(index);
}

void ProgressBoard::SetState(const QString& port, const QString& state) {
    const qsizetype index = IndexOf(port);
    if (index >= 0)
        Update(port, state, m_rows[index].Percent);
}

void ProgressBoard::SetModule(const QString& port, int module) {
    const qsizetype index = IndexOf(port);
    if (index < 0)
        return;
    m_rows[index].Module = module;
    DrawRow(index);
}

void ProgressBoard::Above(std::FILE* stream, const QString& text) {
    // Moves up over the board and any echoed lines and clears them, so the text takes the board's
    // place; a detached board is left standing and the text goes where the cursor is.
    if (m_drawn && !m_detached)
        Write(stderr, Up(m_rows.size() + m_echoed) + ClearBelow);
    m_echoed = 0;
    m_drawn = false;
    m_detached = false;
    Write(stream, text + u'\n');
    // The text's lines now stand where the board was, so the board is drawn afresh below them.
    DrawAll();
}

void ProgressBoard::LineEchoed() {
    // Counted only while the board is in place; otherwise the next drawing starts fresh anyway.
    if (m_drawn && !m_detached)
        ++m_echoed;
}

void ProgressBoard::Detach() {
    if (m_drawn)
        m_detached = true;
}

void ProgressBoard::DrawAll() {
    QString text;
    if (m_drawn && !m_detached)
        text += Up(m_rows.size() + m_echoed) + ClearBelow;
    for (const Row& row : m_rows)
        text += ClearLine + Line(row) + u'\n';
    Write(stderr, text);
    m_drawn = true;
    m_detached = false;
    m_echoed = 0;
}

void ProgressBoard::DrawRow(qsizetype index) {
    // Any echoed line has pushed the board up out of its expected place, so the whole board is
    // redrawn instead of one row.
    if (!m_drawn || m_detached || m_echoed > 0) {
        DrawAll();
        return;
    }
    // The cursor stands on the line just below the last row, so row i is size minus i lines up:
    // with 3 rows, row 0 is 3 up. Down(up) and '\r' return the cursor there.
    const qsizetype up = m_rows.size() - index;
    Write(stderr, Up(up) + ClearLine + Line(m_rows[index]) + Down(up) + u'\r');
}

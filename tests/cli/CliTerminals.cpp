// Pseudo-terminals around velotar-cli.

#include "CliTerminals.h"

#include <QObject>
#include <QSocketNotifier>

#include <algorithm>
#include <fcntl.h>
#include <pty.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

// Raw mode keeps the line discipline from echoing or rewriting bytes, so Received returns exactly
// what the program wrote; if openpty fails every descriptor stays -1 and Path is empty.
WatchedTerminal::WatchedTerminal() {
    termios raw{};
    cfmakeraw(&raw);
    char name[256] = {};
    if (::openpty(&m_master, &m_slave, name, &raw, nullptr) != 0)
        return;
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_path = QString::fromLocal8Bit(name);
    // The watch is added after openpty, so openpty's own opening of the slave is not counted; it
    // is non-blocking so that Opened returns at once when nothing has opened the device.
    m_watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ::inotify_add_watch(m_watch, name, IN_OPEN);
}

WatchedTerminal::~WatchedTerminal() {
    for (int fd : {m_watch, m_slave, m_master})
        if (fd >= 0)
            ::close(fd);
}

// Any event read means the device was opened; reading consumes the queued events, so a second call
// is false until someone opens it again.
bool WatchedTerminal::Opened() {
    char events[4096];
    return ::read(m_watch, events, sizeof events) > 0;
}

// The master is non-blocking, so the loop ends when read finds nothing left; each call returns
// only the bytes that arrived since the previous one.
QByteArray WatchedTerminal::Received() {
    QByteArray bytes;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(m_master, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, n);
    return bytes;
}

// Unlike WatchedTerminal this keeps the default terminal settings and only sets the window size,
// columns wide and 40 rows, so a program reading the window size sees those columns.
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
    // The notifier is deleted before the master is closed, so its lambda cannot run on a closed
    // descriptor or a destroyed object.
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

// Bytes written to the master reach the program as input on the slave.
void TerminalScreen::Type(const QByteArray& keys) {
    [[maybe_unused]] const ssize_t n = ::write(m_master, keys.constData(), size_t(keys.size()));
}

const QByteArray& TerminalScreen::Bytes() {
    Drain();
    return m_bytes;
}

// Printable characters overwrite at the cursor, \r returns to column 0 and \n starts the next row:
// "ab\r c" gives " c", the blank overwriting a and c overwriting b.
QStringList TerminalScreen::Lines() {
    const QString text = QString::fromUtf8(Bytes());
    QStringList screen{QString()};
    qsizetype row = 0;
    qsizetype column = 0;
    const auto put = [&](QChar c) {
        QString& line = screen[row];
        // A cursor past the line's end is padded with blanks first; replacing at the very end
        // appends.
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
            // A sequence cut off by the end of the bytes stops the decoding.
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

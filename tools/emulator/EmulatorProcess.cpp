// The emulator as a child process.

#include "EmulatorProcess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <algorithm>

// If the process does not start, or prints no full first line within the bound, m_path stays
// empty. Path() reports that as failure. Output already read after the first line stays buffered
// for Lines().
EmulatorProcess::EmulatorProcess(const QStringList& options) {
    m_process.setProgram(Program());
    m_process.setArguments(options);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(); // stdin stays a pipe: the emulator ends when it closes
    // Bounds for a machine that is busy with other work, not expected times.
    if (!m_process.waitForStarted(10000))
        return;
    // Waits for a whole line, not just any bytes. waitForReadyRead returning false (timeout or
    // exit) ends the wait early.
    QDeadlineTimer deadline(10000);
    while (!m_process.canReadLine() && !deadline.hasExpired())
        if (!m_process.waitForReadyRead(int(deadline.remainingTime())))
            break;
    if (m_process.canReadLine())
        m_path = QString::fromLocal8Bit(m_process.readLine()).trimmed();
}

EmulatorProcess::~EmulatorProcess() {
    Kill();
}

// The environment variable takes precedence over the path fixed at build time.
QString EmulatorProcess::Program() {
    const QByteArray fromEnvironment = qgetenv("VELOTAR_EMULATOR");
    if (!fromEnvironment.isEmpty())
        return QString::fromLocal8Bit(fromEnvironment);
    return QStringLiteral(VELOTAR_EMULATOR_PATH);
}

// Only text up to a newline becomes a line; a trailing fragment waits in m_partial. m_lines is
// never cleared, so Count and WaitForLine see every line since start.
QStringList EmulatorProcess::Lines() {
    m_partial += m_process.readAllStandardOutput();
    qsizetype end;
    while ((end = m_partial.indexOf('\n')) >= 0) {
        m_lines.append(QString::fromLocal8Bit(m_partial.left(end)));
        m_partial.remove(0, end + 1);
    }
    return m_lines;
}

bool EmulatorProcess::WaitForLine(const QString& text, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!Lines().contains(text)) {
        if (deadline.hasExpired())
            return false;
        // Short slices keep the caller's port, which is served by this thread's event loop,
        // reading while it waits.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        m_process.waitForReadyRead(10);
    }
    return true;
}

bool EmulatorProcess::WaitForLineWithoutEvents(const QString& text, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!Lines().contains(text)) {
        if (deadline.hasExpired())
            return false;
        // The wait is clamped to at least 1 ms, so a negative remainder never becomes an endless
        // wait.
        m_process.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
    }
    return true;
}

// The newest "received" line wins: after "received 4" and "received 10" this gives 10, and with
// none yet it gives 0.
qint64 EmulatorProcess::BytesReceived() {
    const QString prefix = QStringLiteral("received ");
    const QStringList lines = Lines();
    for (auto it = lines.crbegin(); it != lines.crend(); ++it)
        if (it->startsWith(prefix))
            return it->mid(prefix.size()).toLongLong();
    return 0;
}

void EmulatorProcess::Release() {
    m_process.write("\n");
    m_process.waitForBytesWritten(3000);
}

// Waits after killing so the line is really closed when this returns.
void EmulatorProcess::Kill() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    m_process.waitForFinished(5000);
}

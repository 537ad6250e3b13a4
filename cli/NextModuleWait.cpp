// Waiting for the next module of a batch.

#include "NextModuleWait.h"

#include "CliOutput.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

int InterruptPipe[2] = {-1, -1};

void OnInterrupt(int) {
    const char byte = 'i';
    [[maybe_unused]] const ssize_t n = ::write(InterruptPipe[1], &byte, 1);
}

// udev gives a new adapter's device its group a moment after the device
// appears; opening it at once would be refused.
constexpr int SettleMs = 1000;

QString GoneLine() {
    return QStringLiteral("Adapter odłączony: czekam, aż zostanie podłączony.");
}

bool DeviceOf(const QString& path, dev_t& device, ino_t& inode) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    device = st.st_rdev;
    inode = st.st_ino;
    return true;
}

} // namespace

NextModuleWait::NextModuleWait(const QString& portPath, CliOutput& output, QObject* parent)
    : QObject(parent), m_portPath(portPath), m_output(output) {
    if (::pipe2(InterruptPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        m_interrupt = std::make_unique<QSocketNotifier>(InterruptPipe[0], QSocketNotifier::Read);
        connect(m_interrupt.get(), &QSocketNotifier::activated, this, &NextModuleWait::Interrupt);
        struct sigaction action {};
        action.sa_handler = OnInterrupt;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(SIGINT, &action, nullptr);
    }
    m_input = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
    m_input->setEnabled(false);
    connect(m_input.get(), &QSocketNotifier::activated, this, &NextModuleWait::ReadInput);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this,
            &NextModuleWait::PortFolderChanged);
}

NextModuleWait::~NextModuleWait() {
    ::signal(SIGINT, SIG_DFL);
    m_interrupt.reset();
    for (int& fd : InterruptPipe)
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
}

NextModuleWait::Event NextModuleWait::Wait(const QString& prompt) {
    if (m_interrupted)
        return Event::Interrupted;
    if (m_inputEnded)
        return Event::EndOfInput;
    // An Enter pressed while the last module was being programmed does not
    // count for the next one.
    if (::isatty(STDIN_FILENO))
        ::tcflush(STDIN_FILENO, TCIFLUSH);
    m_gone = !DeviceOf(m_portPath, m_device, m_inode);
    m_settling = false;
    WatchFolders();
    m_output.Step(prompt);
    if (m_gone)
        m_output.Step(GoneLine());

    QEventLoop loop;
    m_loop = &loop;
    m_waiting = true;
    m_input->setEnabled(true);
    loop.exec();
    m_input->setEnabled(false);
    m_waiting = false;
    m_loop = nullptr;
    return m_event;
}

void NextModuleWait::Finish(Event event) {
    m_event = event;
    if (m_loop)
        m_loop->quit();
}

void NextModuleWait::ReadInput() {
    char buffer[256];
    const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (n < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    if (n <= 0) {
        m_inputEnded = true;
        m_input->setEnabled(false);
        if (m_waiting)
            Finish(Event::EndOfInput);
        return;
    }
    if (m_waiting && std::find(buffer, buffer + n, '\n') != buffer + n)
        Finish(Event::Next);
}

void NextModuleWait::Interrupt() {
    char buffer[16];
    while (::read(InterruptPipe[0], buffer, sizeof buffer) > 0) {
    }
    if (m_interrupted)
        return;
    m_interrupted = true;
    m_output.Interrupted();
    // A second Ctrl+C ends the program at once, as everywhere else.
    ::signal(SIGINT, SIG_DFL);
    if (m_waiting) {
        Finish(Event::Interrupted);
    } else {
        m_output.Error(QStringLiteral(
            "Przerwano: koniec po tym module (Ctrl+C jeszcze raz przerywa od razu)."));
    }
}

// The port's own folder (where a by-id link lives) and the folder of the
// device it names (/dev), so that both a replaced link and a device that
// comes and goes are seen. A folder that vanished is watched again once back.
void NextModuleWait::WatchFolders() {
    const QStringList folders = {
        QFileInfo(m_portPath).absolutePath(),
        QFileInfo(QFileInfo(m_portPath).canonicalFilePath()).absolutePath()};
    for (const QString& folder : folders)
        if (!folder.isEmpty() && QFileInfo(folder).isDir() &&
            !m_watcher.directories().contains(folder))
            m_watcher.addPath(folder);
}

void NextModuleWait::PortFolderChanged() {
    if (!m_waiting || m_settling)
        return;
    WatchFolders();
    dev_t device = 0;
    ino_t inode = 0;
    if (!DeviceOf(m_portPath, device, inode)) {
        if (!m_gone)
            m_output.Step(GoneLine());
        m_gone = true;
        return;
    }
    if (!m_gone && device == m_device && inode == m_inode)
        return;
    m_settling = true;
    m_output.Step(QStringLiteral("Adapter podłączony."));
    QTimer::singleShot(SettleMs, this, [this] {
        m_settling = false;
        dev_t device = 0;
        ino_t inode = 0;
        if (!m_waiting)
            return;
        if (DeviceOf(m_portPath, device, inode))
            Finish(Event::Next);
        else
            m_gone = true; // pulled out again: the next plug-in counts
    });
}

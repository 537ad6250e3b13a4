// Watching a port's adapter between modules.

#include "AdapterWatch.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

// udev gives a new adapter's device its group a moment after the device
// appears; opening it at once would be refused.
constexpr int SettleMs = 1000;

bool DeviceOf(const QString& path, dev_t& device, ino_t& inode) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    device = st.st_rdev;
    inode = st.st_ino;
    return true;
}

} // namespace

AdapterWatch::AdapterWatch(const QString& portPath, QObject* parent)
    : QObject(parent), m_portPath(portPath) {
    m_settle.setSingleShot(true);
    m_settle.setInterval(SettleMs);
    connect(&m_settle, &QTimer::timeout, this, &AdapterWatch::Settled);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &AdapterWatch::FolderChanged);
}

QString AdapterWatch::GoneLine() {
    return QStringLiteral("Adapter odłączony: czekam, aż zostanie podłączony.");
}

QString AdapterWatch::PluggedLine() {
    return QStringLiteral("Adapter podłączony.");
}

bool AdapterWatch::Begin() {
    m_gone = !DeviceOf(m_portPath, m_device, m_inode);
    m_settle.stop();
    m_waiting = true;
    WatchFolders();
    return !m_gone;
}

// A device that settles after the wait has ended (the next module was
// started by Enter meanwhile) must not start another one at the next wait.
void AdapterWatch::End() {
    m_waiting = false;
    m_settle.stop();
}

// The port's own folder (where a by-id link lives) and the folder of the
// device it names (/dev), so that both a replaced link and a device that
// comes and goes are seen. A folder that vanished is watched again once back.
void AdapterWatch::WatchFolders() {
    const QStringList folders = {
        QFileInfo(m_portPath).absolutePath(),
        QFileInfo(QFileInfo(m_portPath).canonicalFilePath()).absolutePath()};
    for (const QString& folder : folders)
        if (!folder.isEmpty() && QFileInfo(folder).isDir() &&
            !m_watcher.directories().contains(folder))
            m_watcher.addPath(folder);
}

void AdapterWatch::FolderChanged() {
    if (!m_waiting || m_settle.isActive())
        return;
    WatchFolders();
    dev_t device = 0;
    ino_t inode = 0;
    if (!DeviceOf(m_portPath, device, inode)) {
        if (!m_gone) {
            m_gone = true;
            emit Gone();
        }
        return;
    }
    if (!m_gone && device == m_device && inode == m_inode)
        return;
    m_settle.start();
    emit Plugged();
}

void AdapterWatch::Settled() {
    dev_t device = 0;
    ino_t inode = 0;
    if (!m_waiting)
        return;
    if (DeviceOf(m_portPath, device, inode))
        emit Back();
    else
        m_gone = true; // pulled out again: the next plug-in counts
}

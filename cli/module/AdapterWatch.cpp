// Watching a port's adapter between modules.

#include "AdapterWatch.h"

#include "AdapterDevice.h"

#include <QFileInfo>

namespace {

// udev gives a new adapter's device its group a moment after the device
// appears, and Windows installs its driver; opening it at once would be
// refused.
constexpr int SettleMs = 1000;

} // namespace

AdapterWatch::AdapterWatch(const QString& portPath, QObject* parent)
    : QObject(parent), m_portPath(portPath) {
    m_settle.setSingleShot(true);
    m_settle.setInterval(SettleMs);
    connect(&m_settle, &QTimer::timeout, this, &AdapterWatch::Settled);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &AdapterWatch::PortsChanged);
    m_listCheck.setInterval(PortListCheckMs());
    connect(&m_listCheck, &QTimer::timeout, this, &AdapterWatch::PortsChanged);
}

QString AdapterWatch::GoneLine() {
    return QStringLiteral("Adapter odłączony: czekam, aż zostanie podłączony.");
}

QString AdapterWatch::PluggedLine() {
    return QStringLiteral("Adapter podłączony.");
}

bool AdapterWatch::Begin() {
    m_device = DeviceOnPort(m_portPath);
    m_gone = m_device.isEmpty();
    m_settle.stop();
    m_waiting = true;
    WatchFolders();
    if (m_listCheck.interval() > 0)
        m_listCheck.start();
    return !m_gone;
}

// A device that settles after the wait has ended (the next module was
// started by Enter meanwhile) must not start another one at the next wait.
void AdapterWatch::End() {
    m_waiting = false;
    m_settle.stop();
    m_listCheck.stop();
}

// The port's own folder (where a by-id link lives) and the folder of the
// device it names (/dev), so that both a replaced link and a device that
// comes and goes are seen. A folder that vanished is watched again once back.
void AdapterWatch::WatchFolders() {
    for (const QString& folder : FoldersOfPort(m_portPath))
        if (!folder.isEmpty() && QFileInfo(folder).isDir() &&
            !m_watcher.directories().contains(folder))
            m_watcher.addPath(folder);
}

void AdapterWatch::PortsChanged() {
    if (!m_waiting || m_settle.isActive())
        return;
    WatchFolders();
    const QByteArray device = DeviceOnPort(m_portPath);
    if (device.isEmpty()) {
        if (!m_gone) {
            m_gone = true;
            emit Gone();
        }
        return;
    }
    if (!m_gone && device == m_device)
        return;
    m_settle.start();
    emit Plugged();
}

void AdapterWatch::Settled() {
    if (!m_waiting)
        return;
    if (!DeviceOnPort(m_portPath).isEmpty())
        emit Back();
    else
        m_gone = true; // pulled out again: the next plug-in counts
}

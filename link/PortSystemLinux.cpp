// The serial ports, ModemManager and the device's group as Linux tells them.

#include "PortSystem.h"

#include "KernelTables.h"

#include <QFile>

#include <grp.h>
#include <sys/stat.h>

// Lists the serial ports from the kernel's terminal table, as bare device paths or with the USB
// adapter's details, finds a running ModemManager in /proc, and names the group that owns a device
// node.
QList<SerialPortInfo> SystemSerialPorts(bool withDetails) {
    const QString table = QStringLiteral("/sys/class/tty");
    if (withDetails)
        return SerialPortsIn(table);
    QList<SerialPortInfo> ports;
    for (const QString& path : SerialDevicesIn(table))
        ports.append(SerialPortInfo{path, {}, {}, {}, {}});
    return ports;
}

bool ModemManagerRuns() {
    return ModemManagerIn(QStringLiteral("/proc"));
}

QString DeviceGroup(const QString& devicePath) {
    struct stat st {};
    if (::stat(QFile::encodeName(devicePath).constData(), &st) == 0)
        if (const group* owner = ::getgrgid(st.st_gid); owner && st.st_gid != 0)
            return QString::fromLocal8Bit(owner->gr_name);
    // Reached when stat fails, when the gid has no group entry, or when the device's group is 0.
    return QStringLiteral("dialout");
}

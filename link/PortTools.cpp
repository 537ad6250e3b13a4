// The port list as the port box and the command line show it, and the
// words for what the system knows of a device. The system itself is asked
// through PortSystem.

#include "PortTools.h"

#include "PortSystem.h"

#include <QFileInfo>

#include <algorithm>

void ReplaceWithSortedPortNames(QStringList& Items, QStringList names) {
    names.sort(Qt::CaseInsensitive);
    Items = std::move(names);
}

QStringList PortDetails(const SerialPortInfo& port) {
    const struct {
        const char* label;
        const QString& value;
    } details[] = {
        {"Urządzenie: ", port.description},
        {"Producent: ", port.manufacturer},
        {"VID:PID: ", port.vidPid},
        {"Numer seryjny: ", port.serialNumber},
    };
    QStringList lines;
    for (const auto& d : details)
        if (!d.value.isEmpty())
            lines << QString::fromUtf8(d.label) + d.value;
    if (lines.isEmpty())
        lines << QStringLiteral("System nie podaje nic więcej o tym urządzeniu.");
    return lines;
}

void ListComPorts(QStringList& Items) {
    QStringList names;
    for (const SerialPortInfo& port : SystemSerialPorts(false))
        names << port.path;
    ReplaceWithSortedPortNames(Items, names);
}

QList<SerialPortInfo> ListSerialPorts() {
    QList<SerialPortInfo> ports = SystemSerialPorts(true);
    std::stable_sort(ports.begin(), ports.end(),
                     [](const SerialPortInfo& a, const SerialPortInfo& b) {
                         return a.path.compare(b.path, Qt::CaseInsensitive) < 0;
                     });
    return ports;
}

SerialPortInfo PortInfoIn(const QList<SerialPortInfo>& ports, const QString& devicePath) {
    const QString wanted = SameDevice(devicePath);
    for (const SerialPortInfo& port : ports)
        if (port.path == devicePath || SameDevice(port.path) == wanted)
            return port;
    SerialPortInfo unknown;
    unknown.path = devicePath;
    return unknown;
}

QString SameDevice(const QString& devicePath) {
#ifdef Q_OS_WIN
    // Asking for the file behind "COM5" would open the port itself.
    QString name = devicePath.trimmed().toUpper();
    if (name.startsWith(QStringLiteral("\\\\.\\")))
        name = name.mid(4);
    if (name.endsWith(u':'))
        name.chop(1);
    return name;
#else
    // Links lead to the device file itself; a path that leads nowhere is
    // compared as it is.
    const QString target = QFileInfo(devicePath).canonicalFilePath();
    return target.isEmpty() ? devicePath : target;
#endif
}

SerialPortInfo PortInfoOf(const QString& devicePath) {
    return PortInfoIn(SystemSerialPorts(true), devicePath);
}

QString Win32PortPath(const QString& portName) {
    if (portName.startsWith(QStringLiteral("\\\\")))
        return portName;
    QString name = portName.trimmed();
    if (name.endsWith(u':'))
        name.chop(1); // "COM5:" as the old programs wrote it
    return QStringLiteral("\\\\.\\") + name;
}

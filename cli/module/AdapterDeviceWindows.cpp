// A port's device as the COM port list shows it: there, or not. The same
// adapter plugged in again comes back under its COM number, which the watch
// sees as gone and back.

#include "AdapterDevice.h"

#include "PortSystem.h"

QByteArray DeviceOnPort(const QString& portPath) {
    for (const SerialPortInfo& port : SystemSerialPorts(false))
        if (port.path.compare(portPath, Qt::CaseInsensitive) == 0)
            return port.path.toUpper().toUtf8();
    return {};
}

QStringList FoldersOfPort(const QString&) {
    return {};
}

// The registry's short list is cheap to read; half a second is as soon as
// an installer looks up after plugging.
int PortListCheckMs() {
    return 500;
}

// The serial ports as Qt finds them (udev on Linux, the registry's
// SERIALCOMM and SetupAPI on Windows); no ModemManager and no device groups.

#include "PortSystem.h"

#include <QSerialPortInfo>

namespace {

// The name a user types: the device's path where devices are files
// (/dev/ttyUSB0), the port's name on Windows (COM3).
QString TypedName(const QSerialPortInfo& info) {
#ifdef Q_OS_WIN
    return info.portName();
#else
    return info.systemLocation();
#endif
}

QString Hex4(quint16 id) {
    return QStringLiteral("%1").arg(id, 4, 16, QLatin1Char('0'));
}

} // namespace

QList<SerialPortInfo> SystemSerialPorts(bool withDetails) {
    QList<SerialPortInfo> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        SerialPortInfo port;
        port.path = TypedName(info);
        if (withDetails) {
            port.description = info.description().simplified();
            port.manufacturer = info.manufacturer().simplified();
            if (info.hasVendorIdentifier() && info.hasProductIdentifier())
                port.vidPid = Hex4(info.vendorIdentifier()) + u':' + Hex4(info.productIdentifier());
            port.serialNumber = info.serialNumber().simplified();
        }
        ports.append(port);
    }
    return ports;
}

bool ModemManagerRuns() {
    return false;
}

QString DeviceGroup(const QString&) {
    return QStringLiteral("dialout");
}

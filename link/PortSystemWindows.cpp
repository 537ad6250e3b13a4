// The serial ports as Windows lists them: the registry's SERIALCOMM, where
// every driver (Wine's too) enters the COM ports it made, and for the
// details the devices of the "Ports (COM & LPT)" class from SetupAPI,
// matched by their port name. No ModemManager and no device groups.

#include "PortSystem.h"

#include <QHash>
#include <QRegularExpression>

#include <windows.h>

#include <setupapi.h>

namespace {

// GUID_DEVCLASS_PORTS, the class Device Manager shows as "Porty (COM i LPT)".
constexpr GUID PortsClass = {
    0x4d36e978, 0xe325, 0x11ce, {0xbf, 0xc1, 0x08, 0x00, 0x2b, 0xe1, 0x03, 0x18}};

// A registry string as Windows stores it: with or without its final null.
QString RegistryText(const wchar_t* data, DWORD bytes) {
    QString text = QString::fromWCharArray(data, int(bytes / sizeof(wchar_t)));
    if (const qsizetype end = text.indexOf(QChar(0)); end >= 0)
        text.truncate(end);
    return text.trimmed();
}

QStringList RegisteredPorts() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_QUERY_VALUE,
                      &key) != ERROR_SUCCESS)
        return {};
    QStringList ports;
    for (DWORD index = 0;; ++index) {
        wchar_t name[256];
        DWORD nameLength = DWORD(std::size(name));
        wchar_t data[256];
        DWORD dataBytes = sizeof data;
        DWORD type = 0;
        const LONG result = RegEnumValueW(key, index, name, &nameLength, nullptr, &type,
                                          reinterpret_cast<BYTE*>(data), &dataBytes);
        if (result == ERROR_NO_MORE_ITEMS)
            break;
        if (result != ERROR_SUCCESS || type != REG_SZ)
            continue;
        if (const QString port = RegistryText(data, dataBytes);
            !port.isEmpty() && !ports.contains(port))
            ports << port;
    }
    RegCloseKey(key);
    return ports;
}

QString DeviceProperty(HDEVINFO devices, SP_DEVINFO_DATA& device, DWORD property) {
    wchar_t data[512];
    DWORD type = 0;
    DWORD bytes = 0;
    if (!SetupDiGetDeviceRegistryPropertyW(devices, &device, property, &type,
                                           reinterpret_cast<BYTE*>(data), sizeof data, &bytes) ||
        type != REG_SZ)
        return {};
    return RegistryText(data, bytes).simplified();
}

QString PortNameOf(HDEVINFO devices, SP_DEVINFO_DATA& device) {
    const HKEY key =
        SetupDiOpenDevRegKey(devices, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
    if (key == INVALID_HANDLE_VALUE)
        return {};
    wchar_t data[256];
    DWORD bytes = sizeof data;
    DWORD type = 0;
    QString port;
    if (RegQueryValueExW(key, L"PortName", nullptr, &type, reinterpret_cast<BYTE*>(data), &bytes) ==
            ERROR_SUCCESS &&
        type == REG_SZ)
        port = RegistryText(data, bytes);
    RegCloseKey(key);
    return port;
}

// The USB ids and the adapter's serial number from the device's instance id:
// "USB\VID_10C4&PID_EA60\0001", or FTDI's "FTDIBUS\VID_0403+PID_6001+A50285BIA\0000".
// An id that Windows made up (it holds "&") is no serial number.
void ReadInstanceId(const QString& id, SerialPortInfo& port) {
    static const QRegularExpression ids(
        QStringLiteral("VID_([0-9A-Fa-f]{4})[&+]PID_([0-9A-Fa-f]{4})(?:[\\\\+]([^\\\\+]*))?"));
    const QRegularExpressionMatch match = ids.match(id);
    if (!match.hasMatch())
        return;
    port.vidPid = match.captured(1).toLower() + u':' + match.captured(2).toLower();
    if (const QString serial = match.captured(3); !serial.isEmpty() && !serial.contains(u'&'))
        port.serialNumber = serial;
}

// What SetupAPI knows of each present COM port, by its port name.
QHash<QString, SerialPortInfo> PortDevices() {
    QHash<QString, SerialPortInfo> found;
    const HDEVINFO devices = SetupDiGetClassDevsW(&PortsClass, nullptr, nullptr, DIGCF_PRESENT);
    if (devices == INVALID_HANDLE_VALUE)
        return found;
    SP_DEVINFO_DATA device{};
    device.cbSize = sizeof device;
    for (DWORD index = 0; SetupDiEnumDeviceInfo(devices, index, &device); ++index) {
        SerialPortInfo port;
        port.path = PortNameOf(devices, device);
        if (port.path.isEmpty())
            continue;
        port.description = DeviceProperty(devices, device, SPDRP_FRIENDLYNAME);
        if (port.description.isEmpty())
            port.description = DeviceProperty(devices, device, SPDRP_DEVICEDESC);
        port.manufacturer = DeviceProperty(devices, device, SPDRP_MFG);
        wchar_t id[512];
        if (SetupDiGetDeviceInstanceIdW(devices, &device, id, DWORD(std::size(id)), nullptr))
            ReadInstanceId(QString::fromWCharArray(id), port);
        found.insert(port.path.toUpper(), port);
    }
    SetupDiDestroyDeviceInfoList(devices);
    return found;
}

} // namespace

QList<SerialPortInfo> SystemSerialPorts(bool withDetails) {
    const QHash<QString, SerialPortInfo> details =
        withDetails ? PortDevices() : QHash<QString, SerialPortInfo>();
    QList<SerialPortInfo> ports;
    for (const QString& name : RegisteredPorts()) {
        SerialPortInfo port = details.value(name.toUpper());
        port.path = name;
        ports.append(port);
    }
    return ports;
}

bool ModemManagerRuns() {
    return false;
}

QString DeviceGroup(const QString&) {
    return {};
}

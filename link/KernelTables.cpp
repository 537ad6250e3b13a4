// Reading the kernel's tables. The port list comes from the table of
// terminal devices: asking udev for the same list reads a few thousand files
// at every start of the program; the table is one directory and a file or
// two per port. What a USB adapter says of itself (product, maker, ids,
// serial number) is read from the USB device above the port in the device
// tree, only when asked for.

#include "KernelTables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <functional>
#include <sys/stat.h>

namespace {

QByteArray ReadAttribute(const QByteArray& path, qint64 limit = 64) {
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(limit).trimmed();
}

// A terminal is a serial port when some device stands behind it (virtual
// consoles and pseudo-terminals have none). The serial core shows the UART
// type of its ports; type 0 is a slot the driver reserved with no UART
// fitted, as most of /dev/ttyS0..31 on a PC.
bool IsSerialPort(const QByteArray& entry) {
    struct stat info {};
    if (::stat((entry + "/device").constData(), &info) != 0)
        return false;
    return ReadAttribute(entry + "/type") != "0"; // no type shown: not the serial core
}

// Calls found with the table entry's folder and the device path of every
// serial port in the table.
void ForEachSerialPort(
    const QString& ttyClassDir,
    const std::function<void(const QByteArray& entry, const QString& path)>& found) {
    const QByteArray dir = QFile::encodeName(ttyClassDir);
    DIR* table = ::opendir(dir.constData());
    if (!table)
        return;
    while (const dirent* entry = ::readdir(table)) {
        const QByteArray name(entry->d_name);
        const QByteArray folder = dir + '/' + name;
        if (name.startsWith('.') || !IsSerialPort(folder))
            continue;
        // Devices in a subdirectory of /dev are named with '!' for '/'.
        found(folder, QStringLiteral("/dev/") + QFile::decodeName(name).replace(u'!', u'/'));
    }
    ::closedir(table);
}

QString Text(const QByteArray& raw) {
    return QString::fromUtf8(raw).simplified();
}

// A USB adapter's port hangs a level or two below the USB device itself
// (the interface, then the port); the device is the first folder upwards
// that names a vendor id. A port on the board has none above it.
constexpr int UsbDeviceLevels = 4;

void ReadUsbDetails(const QByteArray& entry, SerialPortInfo& port) {
    QString folder = QFileInfo(QFile::decodeName(entry + "/device")).canonicalFilePath();
    for (int level = 0; level <= UsbDeviceLevels && !folder.isEmpty(); ++level) {
        const QByteArray device = QFile::encodeName(folder);
        const QByteArray vendor = ReadAttribute(device + "/idVendor");
        if (!vendor.isEmpty()) {
            port.description = Text(ReadAttribute(device + "/product", 256));
            port.manufacturer = Text(ReadAttribute(device + "/manufacturer", 256));
            port.vidPid = Text(vendor) + u':' + Text(ReadAttribute(device + "/idProduct"));
            port.serialNumber = Text(ReadAttribute(device + "/serial", 256));
            return;
        }
        const QString up = QFileInfo(folder).path();
        if (up == folder)
            return;
        folder = up;
    }
}

} // namespace

QStringList SerialDevicesIn(const QString& ttyClassDir) {
    QStringList devices;
    ForEachSerialPort(ttyClassDir,
                      [&](const QByteArray&, const QString& path) { devices.append(path); });
    return devices;
}

QList<SerialPortInfo> SerialPortsIn(const QString& ttyClassDir) {
    QList<SerialPortInfo> ports;
    ForEachSerialPort(ttyClassDir, [&](const QByteArray& entry, const QString& path) {
        SerialPortInfo port;
        port.path = path;
        ReadUsbDetails(entry, port);
        ports.append(port);
    });
    return ports;
}

bool ModemManagerIn(const QString& procRoot) {
    const QDir proc(procRoot);
    for (const QString& entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isProcess = false;
        entry.toLongLong(&isProcess);
        if (!isProcess)
            continue;
        QFile comm(proc.filePath(entry + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readLine().trimmed() == "ModemManager")
            return true;
    }
    return false;
}

// The port list: sorted without regard to case, replacing what was there;
// the kernel's tables as Linux shows them.

#include "KernelTables.h"
#include "PortMessages.h"
#include "PortTools.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

namespace {

TEST(PortList, SortsIgnoringCaseAndReplaces) {
    struct Case {
        QStringList found;
        QStringList listed;
    };
    const Case cases[] = {
        {{"COM2", "COM10", "COM1"}, {"COM1", "COM10", "COM2"}},
        {{"/dev/ttyUSB2", "/dev/ttyUSB10", "/dev/ttyACM0"},
         {"/dev/ttyACM0", "/dev/ttyUSB10", "/dev/ttyUSB2"}},
        {{"com3", "COM2", "Com1"}, {"Com1", "COM2", "com3"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        QStringList items{"left from before"};
        ReplaceWithSortedPortNames(items, c.found);
        EXPECT_EQ(items, c.listed) << c.found.join(u' ').toStdString();
    }
}

// A kernel table of terminal devices as the port list sees it: an entry per
// terminal, with a device behind real ports and a UART type on the serial
// core's ones.
TEST(PortList, OffersTerminalsWithADeviceBehindThem) {
    struct Entry {
        const char* name;
        bool device;
        const char* type; // nullptr: the driver shows no type
        bool offered;
    };
    const Entry entries[] = {
        {"tty0", false, nullptr, false},    // a virtual console
        {"ptmx", false, nullptr, false},
        {"ttyS0", true, "4\n", true},       // a 16550A on the board
        {"ttyS1", true, "0\n", false},      // a slot with no UART fitted
        {"ttyUSB0", true, nullptr, true},   // a USB adapter
        {"ttyACM0", true, nullptr, true},
        {"serial!ttyX1", true, nullptr, true},
    };
    QTemporaryDir table;
    ASSERT_TRUE(table.isValid());
    QStringList expected;
    for (const Entry& e : entries) {
        const QString dir = table.filePath(e.name);
        ASSERT_TRUE(QDir().mkpath(e.device ? dir + "/device" : dir));
        if (e.type) {
            QFile type(dir + "/type");
            ASSERT_TRUE(type.open(QIODevice::WriteOnly));
            type.write(e.type);
        }
        if (e.offered)
            expected << QStringLiteral("/dev/") + QString::fromLatin1(e.name).replace(u'!', u'/');
    }
    QStringList found = SerialDevicesIn(table.path());
    found.sort();
    expected.sort();
    EXPECT_EQ(found, expected);
    EXPECT_TRUE(SerialDevicesIn(table.filePath("missing")).isEmpty());
}

// What the port box's tooltips say of each device: a USB adapter's product,
// maker, ids and serial number are found on the USB device above the port
// (two levels up for a USB-serial converter, one for a modem-class device);
// a port on the board has none of them.
TEST(PortList, TellsWhatTheSystemKnowsOfEachDevice) {
    struct UsbDevice {
        const char* tty;
        const char* portBelow; // the folders between the USB device and the port's own
        const char* vendor;
        const char* product;
        const char* productText; // nullptr: the device gives none
        const char* maker;
        const char* serial;
    };
    const UsbDevice usb[] = {
        {"ttyUSB0", "1-1:1.0/ttyUSB0", "0403\n", "6001\n", "FT232R USB UART\n", "FTDI\n", "A50285BI\n"},
        {"ttyUSB1", "1-2:1.0/ttyUSB1", "0403\n", "6001\n", "FT232R USB UART\n", "FTDI\n", "A9K3P0Q2\n"},
        {"ttyACM0", "1-3:1.0", "1a86\n", "55d4\n", nullptr, nullptr, nullptr},
    };
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString table = root.filePath("class/tty");
    ASSERT_TRUE(QDir().mkpath(table));
    auto write = [](const QString& path, const char* text) {
        if (!text)
            return;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(text);
    };
    QList<SerialPortInfo> expected;
    int bus = 1;
    for (const UsbDevice& d : usb) {
        const QString device = root.filePath(QStringLiteral("devices/usb%1/1-%1").arg(bus++));
        const QString port = device + u'/' + QString::fromLatin1(d.portBelow);
        ASSERT_TRUE(QDir().mkpath(port));
        write(device + "/idVendor", d.vendor);
        write(device + "/idProduct", d.product);
        write(device + "/product", d.productText);
        write(device + "/manufacturer", d.maker);
        write(device + "/serial", d.serial);
        const QString entry = table + u'/' + QString::fromLatin1(d.tty);
        ASSERT_TRUE(QDir().mkpath(entry));
        ASSERT_TRUE(QFile::link(port, entry + "/device"));
        SerialPortInfo info;
        info.path = QStringLiteral("/dev/") + QString::fromLatin1(d.tty);
        info.description = QString::fromLatin1(d.productText ? d.productText : "").trimmed();
        info.manufacturer = QString::fromLatin1(d.maker ? d.maker : "").trimmed();
        info.vidPid = QString::fromLatin1(d.vendor).trimmed() + u':' + QString::fromLatin1(d.product).trimmed();
        info.serialNumber = QString::fromLatin1(d.serial ? d.serial : "").trimmed();
        expected << info;
    }
    // A 16550A on the board: a device behind it, but no USB device above.
    const QString board = root.filePath("devices/pnp0/00:04");
    ASSERT_TRUE(QDir().mkpath(board));
    ASSERT_TRUE(QDir().mkpath(table + "/ttyS0"));
    ASSERT_TRUE(QFile::link(board, table + "/ttyS0/device"));
    write(table + "/ttyS0/type", "4\n");
    SerialPortInfo onBoard;
    onBoard.path = QStringLiteral("/dev/ttyS0");
    expected << onBoard;

    auto byPath = [](const SerialPortInfo& a, const SerialPortInfo& b) { return a.path < b.path; };
    QList<SerialPortInfo> found = SerialPortsIn(table);
    std::sort(found.begin(), found.end(), byPath);
    std::sort(expected.begin(), expected.end(), byPath);
    ASSERT_EQ(found.size(), expected.size());
    for (qsizetype i = 0; i < found.size(); ++i) {
        SCOPED_TRACE(expected[i].path.toStdString());
        EXPECT_EQ(found[i].path, expected[i].path);
        EXPECT_EQ(found[i].description, expected[i].description);
        EXPECT_EQ(found[i].manufacturer, expected[i].manufacturer);
        EXPECT_EQ(found[i].vidPid, expected[i].vidPid);
        EXPECT_EQ(found[i].serialNumber, expected[i].serialNumber);
    }
    // The same ports as the plain list, which reads no USB details.
    QStringList paths = SerialDevicesIn(table);
    paths.sort();
    QStringList foundPaths;
    for (const SerialPortInfo& p : found)
        foundPaths << p.path;
    EXPECT_EQ(paths, foundPaths);
}

TEST(PortList, MachinePortsReplaceTheListAsDevicePaths) {
    QStringList items{"left from before"};
    ListComPorts(items);
    EXPECT_FALSE(items.contains("left from before"));
    QStringList sorted = items;
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(items, sorted);
    for (const QString& name : items)
        EXPECT_TRUE(name.startsWith("/dev/")) << name.toStdString();
    // The detailed list names the same ports in the same order.
    QStringList detailed;
    for (const SerialPortInfo& port : ListSerialPorts())
        detailed << port.path;
    EXPECT_EQ(detailed, items);
}

// The adapter behind a port named by a link (/dev/serial/by-id/...) is the
// listed port the link leads to; a port the list lacks has only its path.
TEST(PortList, TheAdapterBehindAPortIsFoundThroughLinks) {
    QTemporaryDir dev;
    ASSERT_TRUE(dev.isValid());
    const QString usb0 = dev.filePath("ttyUSB0");
    const QString usb1 = dev.filePath("ttyUSB1");
    for (const QString& path : {usb0, usb1}) {
        QFile device(path);
        ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir().mkpath(dev.filePath("serial/by-id")));
    const QString byId = dev.filePath("serial/by-id/usb-FTDI_FT232R_A50285BI-if00-port0");
    ASSERT_TRUE(QFile::link("../../ttyUSB1", byId));
    const QList<SerialPortInfo> ports = {
        {usb0, "CP2102", "Silicon Labs", "10c4:ea60", "0001"},
        {usb1, "FT232R USB UART", "FTDI", "0403:6001", "A50285BI"},
    };
    EXPECT_EQ(PortInfoIn(ports, usb0).serialNumber, "0001");
    EXPECT_EQ(PortInfoIn(ports, byId).serialNumber, "A50285BI");
    const SerialPortInfo unlisted = PortInfoIn(ports, dev.filePath("ttyACM0"));
    EXPECT_EQ(unlisted.path, dev.filePath("ttyACM0"));
    EXPECT_TRUE(unlisted.serialNumber.isEmpty());
}

TEST(PortMessages, OpenFailureNamesCodeReasonAndForPermissionTheGroup) {
    const QString missing = OpenFailureMessage("/dev/ttyUSB7", ENOENT);
    EXPECT_TRUE(missing.startsWith("Unable to open com port (error 2: ")) << missing.toStdString();
    EXPECT_TRUE(missing.contains("/dev/ttyUSB7"));
    EXPECT_FALSE(missing.contains(u'\n'));

    const QString denied = OpenFailureMessage("/dev/ttyUSB0", EACCES);
    EXPECT_TRUE(denied.startsWith("Unable to open com port (error 13: "));
    const QString hint = OpenFailureExplanation("/dev/ttyUSB0", EACCES, "uucp", false);
    EXPECT_TRUE(hint.contains("uucp")) << hint.toStdString();
    EXPECT_TRUE(hint.contains(QStringLiteral("zaloguj ponownie")));
}

// What each failure tells the installer to check, in Polish.
TEST(PortMessages, ExplanationSaysWhatToCheck) {
    const struct {
        const char* port;
        int error;
        bool modemManager;
        const char* says;        // a part of the explanation, or "" for none
        bool namesModemManager;
    } cases[] = {
        {"/dev/ttyUSB7", ENOENT, false, "przejściówka USB modułu jest podłączona", false},
        {"", EISDIR, false, "Nie wybrano portu", false},
        {"  ", ENOENT, false, "Nie wybrano portu", false},
        {"/dev/ttyUSB0", EBUSY, false, "Zamknij program, który go używa", false},
        {"/dev/ttyUSB0", EBUSY, true, "Zamknij program, który go używa", true},
        {"/dev/ttyUSB0", ENOENT, true, "jest podłączona", false},
        {"/dev/ttyUSB0", EACCES, false, "usermod", false},
        {"/home/jan/plik", ENOTTY, false, "nie jest portem szeregowym", false},
        {"/dev/ttyUSB0", EIO, false, "", false},
    };
    for (const auto& c : cases) {
        const QString text = OpenFailureExplanation(QString::fromUtf8(c.port), c.error, "dialout", c.modemManager);
        SCOPED_TRACE(std::string(c.port) + " error " + std::to_string(c.error));
        if (*c.says == 0) {
            EXPECT_TRUE(text.isEmpty()) << text.toStdString();
            continue;
        }
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.says))) << text.toStdString();
        EXPECT_EQ(text.contains("ModemManager"), c.namesModemManager) << text.toStdString();
        if (!QString::fromUtf8(c.port).trimmed().isEmpty() && c.error != EACCES) {
            EXPECT_TRUE(text.contains(QString::fromUtf8(c.port))) << "names the port";
        }
    }
    EXPECT_FALSE(LineLossReasons(false).contains("ModemManager"));
    EXPECT_TRUE(LineLossReasons(true).contains("ModemManager"));
}

// ModemManager is found by the process name the kernel lists.
TEST(PortMessages, ModemManagerIsFoundAmongTheProcesses) {
    const struct {
        const char* name;
        std::vector<std::pair<const char*, const char*>> processes; // directory, comm
        bool runs;
    } cases[] = {
        {"running", {{"1", "systemd\n"}, {"812", "ModemManager\n"}}, true},
        {"not running", {{"1", "systemd\n"}, {"900", "NetworkManager\n"}}, false},
        {"only a look-alike", {{"77", "ModemManagerX\n"}, {"self", "ModemManager\n"}}, false},
        {"no processes", {}, false},
    };
    for (const auto& c : cases) {
        QTemporaryDir proc;
        for (const auto& [pid, comm] : c.processes) {
            ASSERT_TRUE(QDir(proc.path()).mkpath(pid));
            QFile file(proc.filePath(QString::fromLatin1(pid) + "/comm"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(comm);
        }
        EXPECT_EQ(ModemManagerIn(proc.path()), c.runs) << c.name;
    }
    EXPECT_FALSE(ModemManagerIn(QStringLiteral("/velotar-no-such-dir")));
}

} // namespace

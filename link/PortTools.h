#pragma once
// The list of serial ports offered in the port box, and what the system
// knows of the device behind each (so two USB adapters can be told apart).

#include <QList>
#include <QString>
#include <QStringList>

// One serial port as the system shows it. The texts other than the path are
// empty when the system does not know them (a port on the board has no USB
// description, maker, ids or serial number).
struct SerialPortInfo {
    QString path;         // the device, e.g. /dev/ttyUSB0: the text typed into the port box
    QString description;  // the USB product text, e.g. "FT232R USB UART"
    QString manufacturer; // the maker as the device names itself, e.g. "FTDI"
    QString vidPid;       // USB vendor and product id, "0403:6001"
    QString serialNumber; // the adapter's own serial number, "A50285BI"

    bool operator==(const SerialPortInfo&) const = default;
};

// What the system knows of a port's device in the window's words, one
// "label: value" text a known detail ("Urządzenie: FT232R USB UART",
// "VID:PID: 0403:6001"), or one sentence saying it knows nothing more. The
// port box's tooltip and the command line's list of ports both say it so.
QStringList PortDetails(const SerialPortInfo& port);

// Replaces the list's contents with the machine's serial device paths (such
// as /dev/ttyUSB0, or COM3 on Windows: the same text a user may type),
// sorted ascending without regard to case.
void ListComPorts(QStringList& Items);

// The machine's serial ports with what the system knows of each, sorted as
// ListComPorts sorts them.
QList<SerialPortInfo> ListSerialPorts();

// The device a port's path reaches, to tell two names of one port apart
// from two ports: on Linux the file that links lead to (a by-id link and
// /dev/ttyUSB0 are one device), the path itself when it leads nowhere; on
// Windows the COM port's name in capitals (COM ports are no files, and their
// names are taken in any case).
QString SameDevice(const QString& devicePath);

// What the system knows of the device behind a port's path (as TComPort
// opens it, /dev/ttyUSB0): the listed port that is the same device, reached
// through a link such as /dev/serial/by-id/... too; only the path when the
// system does not list it (a pseudo-terminal, a port that is gone).
SerialPortInfo PortInfoOf(const QString& devicePath);
// The same among the given ports.
SerialPortInfo PortInfoIn(const QList<SerialPortInfo>& ports, const QString& devicePath);

// The sorting and replacing step on its own: Items becomes names sorted
// ascending ignoring case (so COM10 comes before COM2).
void ReplaceWithSortedPortNames(QStringList& Items, QStringList names);

// The name Windows opens a COM port by: "COM5" as "\\.\COM5", which also
// reaches COM10 and above; a name given that way already stays as it is.
QString Win32PortPath(const QString& portName);

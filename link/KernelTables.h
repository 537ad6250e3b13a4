#pragma once
// What the Linux kernel tells of serial ports and processes, read from its
// tables in sysfs and procfs (or a copy of them in a test). The Linux
// implementations of PortSystem read them; the tests give them made-up tables.

#include "PortTools.h"

#include <QList>
#include <QString>
#include <QStringList>

// The device paths of the serial ports in the kernel's table of terminal
// devices (/sys/class/tty on a running system), in the table's order.
QStringList SerialDevicesIn(const QString& ttyClassDir);

// The same ports with the USB device's description, maker, ids and serial
// number read from the device tree behind each entry, in the table's order.
QList<SerialPortInfo> SerialPortsIn(const QString& ttyClassDir);

// True when a process named ModemManager runs, as procRoot ("/proc") lists
// the processes.
bool ModemManagerIn(const QString& procRoot);

#pragma once
// What the link asks the operating system about serial ports, behind one
// seam with an implementation per system chosen when building:
// PortSystemLinux reads the kernel's tables (KernelTables); PortSystemWindows
// reads the registry and SetupAPI; PortSystemQt asks Qt Serial Port, for
// macOS and for Linux with VELOTAR_PORTABLE, which keeps it tested here.

#include "PortTools.h"

#include <QList>
#include <QString>

// The serial ports the system offers, in no particular order; withDetails
// adds what it knows of each device (on Linux that costs a few reads a port).
QList<SerialPortInfo> SystemSerialPorts(bool withDetails);

// True when ModemManager runs. It probes every new USB serial adapter, and
// the module, a GSM device, answers its modem commands, so it may hold the
// port for a while. Always false where there is no ModemManager.
bool ModemManagerRuns();

// The group whose members may use the device (the one to join for access);
// "dialout" when the device cannot be inspected, empty on Windows, where
// access to a port is no matter of groups.
QString DeviceGroup(const QString& devicePath);

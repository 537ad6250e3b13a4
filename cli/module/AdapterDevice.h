#pragma once
// What the adapter watch asks the system about a port, on each system: on
// Linux the device file and the folders that show it come and go
// (AdapterDevicePosix.cpp); on Windows the COM port list, looked at now and
// then, since a console program gets no word of devices arriving
// (AdapterDeviceWindows.cpp).

#include <QByteArray>
#include <QString>
#include <QStringList>

// The device on the port now, as something that differs when another
// device (or the same one plugged in anew, where the system tells) has
// taken it; empty when there is none.
QByteArray DeviceOnPort(const QString& portPath);

// The folders whose change may mean the port's device changed: the port's
// own folder (where a by-id link lives) and the folder of the device it
// names. None where the system keeps its ports elsewhere.
QStringList FoldersOfPort(const QString& portPath);

// How often the system's port list is looked at, in milliseconds, where no
// folder tells; 0 where folders do.
int PortListCheckMs();

#pragma once
// The texts the installer sees when the serial port fails: the serial
// layer's message as it always read, and below it an explanation in Polish
// of what to check.

#include <QString>

// "Unable to open com port (error N: reason): path".
QString OpenFailureMessage(const QString& portName, int errorCode);

// What to check after a failed open, in Polish; empty when there is nothing
// to add. deviceGroup is the group to join for a missing permission; when a
// port is busy and ModemManager runs, it is named as the likely taker.
QString OpenFailureExplanation(const QString& portName, int errorCode, const QString& deviceGroup,
                               bool modemManagerRuns);

// The common reasons of a lost line, in Polish, for the log line that
// follows the report of the loss (the system's reason there is English and
// often not the real one).
QString LineLossReasons(bool modemManagerRuns);

// The group that owns the device (the one to join for access); "dialout"
// when the device cannot be inspected.
QString DeviceGroup(const QString& devicePath);

// True when a process named ModemManager runs, as procRoot ("/proc") lists
// the processes. ModemManager probes every new USB serial adapter, and the
// module, a GSM device, answers its modem commands, so it may hold the port.
bool ModemManagerRuns(const QString& procRoot = QStringLiteral("/proc"));

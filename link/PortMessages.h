#pragma once
// The texts the installer sees when the serial port fails: the serial
// layer's message as it always read, and below it an explanation in Polish
// of what to check. The explanations speak of the system the program runs
// on (a group and ModemManager on Linux, Device Manager and the COM number
// on Windows); the variants taking a PortSystemKind let either be said, and
// tested, anywhere.

#include <QString>

// Whose words the explanations use.
enum class PortSystemKind { Linux, Windows };

// The system this program was built for (Linux for every system but Windows).
PortSystemKind ThisPortSystem();

// The errno-style reason (as SerialLine::Open gives it) of a Win32 error met
// opening a COM port: no such port (2, 3, 123) is ENOENT, a port another
// program holds (5, 32) is EBUSY, a device that is no serial port ENOTTY.
int OpenErrorOfWindowsError(unsigned long windowsError);

// A port's name as the installer would type it on the system, for examples
// in help and explanations: "/dev/ttyUSB0", on Windows "COM3".
QString ExamplePortName(PortSystemKind system = ThisPortSystem());

// The reason of a write that did not end in time.
QString WriteTimeoutReason();

// "Unable to open com port (error N: reason): path".
QString OpenFailureMessage(const QString& portName, int errorCode);

// What to check after a failed open, in Polish; empty when there is nothing
// to add. deviceGroup is the group to join for a missing permission; when a
// port is busy and ModemManager runs, it is named as the likely taker (both
// as PortSystem finds them).
QString OpenFailureExplanation(const QString& portName, int errorCode, const QString& deviceGroup,
                               bool modemManagerRuns);
QString OpenFailureExplanation(PortSystemKind system, const QString& portName, int errorCode,
                               const QString& deviceGroup, bool modemManagerRuns);

// The common reasons of a lost line, in Polish, for the log line that
// follows the report of the loss (the system's reason there is English and
// often not the real one).
QString LineLossReasons(bool modemManagerRuns);
QString LineLossReasons(PortSystemKind system, bool modemManagerRuns);

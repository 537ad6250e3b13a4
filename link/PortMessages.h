#pragma once
// The texts the installer sees when the serial port fails: the serial
// layer's message as it always read, and below it an explanation in Polish
// of what to check.

#include <QString>

// "Unable to open com port (error N: reason): path".
QString OpenFailureMessage(const QString& portName, int errorCode);

// What to check after a failed open, in Polish; empty when there is nothing
// to add. deviceGroup is the group to join for a missing permission; when a
// port is busy and ModemManager runs, it is named as the likely taker (both
// as PortSystem finds them).
QString OpenFailureExplanation(const QString& portName, int errorCode, const QString& deviceGroup,
                               bool modemManagerRuns);

// The common reasons of a lost line, in Polish, for the log line that
// follows the report of the loss (the system's reason there is English and
// often not the real one).
QString LineLossReasons(bool modemManagerRuns);

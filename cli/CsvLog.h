#pragma once
// The installer's CSV log of a batch: one line per module, appended. The
// file is rewritten through the atomic save, so a failure never leaves half
// a line or loses the lines already there.

#include <QString>
#include <QStringList>

// Appends one line (RFC 4180 quoting), after the header row when the log is
// new or empty; returns the reason it could not, or an empty text.
QString AppendCsvLine(const QString& path, const QStringList& header, const QStringList& fields);

// Whether a log can be kept at path, checked before the port is opened.
QString CheckLogPath(const QString& path);

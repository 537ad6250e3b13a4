#pragma once
// The installer's CSV log of a batch: one line per module, appended at the
// file's end (a log of a long delivery day is never read or rewritten
// whole, which would grow the work and the memory of every module with it).
// A write that fails is cut back off, so a failure never leaves half a line
// or loses the lines already there.

#include <QString>
#include <QStringList>

// Appends one line (RFC 4180 quoting), after the header row when the log is
// new or empty; returns the reason it could not, or an empty text.
QString AppendCsvLine(const QString& path, const QStringList& header, const QStringList& fields);

// Whether a log can be kept at path, checked before the port is opened.
QString CheckLogPath(const QString& path);

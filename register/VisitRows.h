#pragma once
// A visit as the register stores it: the checklist and the configuration
// check as small JSON texts, voltages in tenths of a volt, the date as
// "2026-12-13", the kind as its code ("okresowy"). The texts are kept as
// they were on the day (labels, expectations, the differences' words), so
// the protocol printed years later says what the installer saw.
//   items: [{"key": "input3", "label": "Wejście 3", "expected": "…",
//            "result": "usterka", "note": "czujka nie reaguje"}]
//   check: {"outcome": "differs", "version": 4, "fields": [{"key", "path", "a", "b"}]}

#include "RowCopies.h"
#include "VisitRecords.h"

#include <QString>

#include <optional>

class QSqlQuery;

namespace VisitRows {

// A visit's fields in their stored forms (the copy's UUIDs, time, installer
// and hash left for the caller).
VisitCopy StoredForm(const VisitInput& visit);
// Voltages as stored: tenths of a volt, so one decimal exactly.
std::optional<int> Decivolts(const std::optional<double>& volts);

// A copy from a row of `w.uuid, s.uuid` (the site's) and then
// HistoryRows::VisitCopyColumns.
VisitCopy CopyOf(const QSqlQuery& row);

// The columns of a visit entry of the visit `w`, and the entry from a row
// whose columns start with them at `first`.
QString EntryColumns();
VisitEntry EntryOf(const QSqlQuery& row, int first = 0);

} // namespace VisitRows

#pragma once
// What the installer typed for a visit (velotar-cli visit add), checked
// whole before anything is read or recorded: the kind, the date, each
// --item KEY=ok|usterka[:NOTE]|brak against the site's checklist, the two
// voltages. The first thing wrong is said, in Polish, and nothing else
// happens.

#include "VisitRecords.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

struct CliRequest;

struct VisitArguments {
    VisitInput visit; // items: the whole checklist, "nie sprawdzono" where not given
    QString refusal;  // non-empty: refused, and why
};

// today: the visit's date when none is given, and the latest it may be.
VisitArguments VisitArgumentsOf(const CliRequest& request,
                                const std::vector<Service::ChecklistItem>& checklist,
                                const QDate& today);

// "2026-12-13" as a date; nothing for anything else (2026-02-30 included).
std::optional<QDate> IsoDate(const QString& text);


#pragma once
// The service calendar as an iCalendar file for the installer's own
// calendar (velotar-cli visit due --ics): one all-day event per site on the
// day its service is due (for an overdue site, the day it was due),
// "Przegląd: NAME" at the site's address. Written by libical, saved whole
// or not at all.

#include "VisitRecords.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <vector>

// The calendar's text; stamped: when it was made (UTC).
QByteArray CalendarOf(const std::vector<ServiceDue>& sites, const QDateTime& stamped);

// The reason it could not be saved, or an empty text.
QString SaveCalendar(const std::vector<ServiceDue>& sites, const QString& path);

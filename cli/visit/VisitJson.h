#pragma once
// Service visits as velotar-cli's --json prints them (README, "velotar-cli:
// the register's JSON documents"): a field once printed keeps its name, its
// type and its meaning. Dates are ISO ("2026-12-13"); the time a visit was
// recorded is UTC with milliseconds, as every time of the register.

#include "VisitRecords.h"

#include <QJsonArray>
#include <QJsonObject>

// {"key", "label", "expected": [lines]}
QJsonObject ChecklistItemJson(const Service::ChecklistItem& item);
QJsonObject VisitJson(const VisitEntry& visit);
QJsonObject ServiceDueJson(const ServiceDue& due, int within);

// "ok", "usterka", "brak": the codes --item takes.
QString ResultCode(ItemResult result);

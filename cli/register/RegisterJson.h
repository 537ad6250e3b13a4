#pragma once
// The register's records as velotar-cli's --json prints them. Scripts read
// these documents, so a field, once printed, keeps its name, its type and
// its meaning (README, "velotar-cli: the register's JSON documents"); new
// fields may be added. Times are UTC with milliseconds, as the register keeps
// them: "2026-05-02T10:15:30.123Z".

#include "RegisterRecords.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

QJsonObject SiteJson(const SiteSummary& site);
// The site with who made it and every state of its details.
QJsonObject SiteRecordJson(const SiteRecord& record);
QJsonObject VersionJson(const VersionEntry& version);
// The version and what changed since the one before it.
QJsonObject HistoryEntryJson(const HistoryEntry& entry);

// Indented, without the last line's end (CliOutput adds it).
QString JsonText(const QJsonObject& document);
QString JsonText(const QJsonArray& document);

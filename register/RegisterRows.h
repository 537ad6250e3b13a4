#pragma once
// Reading the register's rows into its records, and the stored forms of
// times and UUIDs, shared by the operations of LocalRegister.

#include "RegisterRecords.h"

#include <QDateTime>
#include <QString>
#include <QUuid>
#include <QVariant>

class QSqlQuery;

namespace RegisterRows {

// Times are stored as UTC text with milliseconds, "2026-05-02T10:15:30.123Z",
// which sorts as it reads; UUIDs as 36 lower-case characters.
QString TimeText(const QDateTime& time);
QDateTime TimeOf(const QVariant& stored);
QString UuidText(const QUuid& uuid);
QUuid UuidOf(const QVariant& stored);

// A SELECT of site summaries from the sites' state (SiteIndex.h), with the
// given WHERE and ORDER BY text; `s` is the state's row.
QString SiteSummarySql(const QString& whereAndOrder);
SiteSummary SiteSummaryOf(const QSqlQuery& row);

// The columns of a version entry of the version `v`, and the entry from a
// row whose columns start with them at `first`.
QString VersionColumns();
VersionEntry VersionEntryOf(const QSqlQuery& row, int first = 0);
constexpr int VersionColumnCount = 12;

// The columns of a site revision of the revision `r`, and the revision from
// a row whose columns start with them at `first`.
QString RevisionColumns();
SiteRevision SiteRevisionOf(const QSqlQuery& row, int first = 0);

} // namespace RegisterRows

// Service visits: recording one (with the read of the module it made, if
// any), reading them back, and when each site is next due.

#include "LocalRegister.h"

#include "HistoryRows.h"
#include "RegisterDatabase.h"
#include "RegisterRows.h"
#include "RegisterSentences.h"
#include "VersionEvent.h"
#include "VisitRows.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

RegisterStatus VoltsFit(const std::optional<double>& volts, const char* what) {
    if (volts && !VoltsInRange(*volts))
        return RegisterFailure(
            RegisterFault::BadInput,
            QStringLiteral("Nie zapisano przeglądu: napięcie %1 %2 V jest "
                           "poza zakresem 0–%3 V.")
                .arg(QLatin1String(what), QString::number(*volts), QString::number(HighestVolts)));
    return {};
}

RegisterStatus VisitFits(const VisitInput& visit) {
    if (!visit.date.isValid())
        return RegisterFailure(RegisterFault::BadInput,
                               QStringLiteral("Nie zapisano przeglądu: brak prawidłowej daty."));
    QSet<QString> keys;
    for (const ItemCheck& check : visit.items) {
        const QString key = QString::fromStdString(check.item.key);
        if (key.isEmpty() || keys.contains(key))
            return RegisterFailure(RegisterFault::BadInput,
                                   QStringLiteral("Nie zapisano przeglądu: punkt listy kontrolnej "
                                                  "bez klucza albo powtórzony („%1”).")
                                       .arg(key));
        keys.insert(key);
    }
    if (RegisterStatus supply = VoltsFit(visit.supplyVolts, "zasilania"); !supply)
        return supply;
    return VoltsFit(visit.batteryVolts, "akumulatora");
}

// The values ServiceSql binds before the caller's: the events that mean the
// module was programmed (the service interval of a site without a visit
// counts from the first of them), then the periodic visit's code.
QVariantList ServiceValues(const QVariantList& whereValues) {
    QVariantList values;
    for (VersionEvent event :
         {VersionEvent::Programmed, VersionEvent::ProgrammedVerified, VersionEvent::VerifyFailed})
        values << QString::fromLatin1(EventCode(event));
    values << QString::fromLatin1(KindCode(VisitKind::Periodic));
    return values + whereValues;
}

// Each site's calendar entry from its state, its last periodic visit and,
// only when it has none, its first programming (else its first version);
// `where` chooses the sites; ServiceValues binds its values. The versions
// are looked up by the index of their numbers and only for sites never
// visited: their rows hold the .zmk bytes, and reading them for every site
// would cost the calendar most of its time.
QString ServiceSql(const QString& where) {
    return QStringLiteral(
               "SELECT c.site_id, c.name, c.address, c.service_months, c.last_visit, "
               "CASE WHEN c.last_visit IS NULL THEN COALESCE("
               "  (SELECT recorded_at FROM versions WHERE site_id = c.site_id "
               "   AND event IN (?, ?, ?) ORDER BY number LIMIT 1), "
               "  (SELECT recorded_at FROM versions WHERE site_id = c.site_id "
               "   ORDER BY number LIMIT 1)) END "
               "FROM (SELECT s.site_id, s.name, s.address, s.service_months, "
               "  (SELECT MAX(visit_date) FROM visits WHERE site_id = s.site_id AND kind = ?) "
               "  AS last_visit FROM site_state s ") +
           where + QStringLiteral(") c");
}

ServiceDue ServiceOf(const QSqlQuery& row, const QDate& today) {
    ServiceDue due;
    due.site = row.value(0).toInt();
    due.name = row.value(1).toString();
    due.address = row.value(2).toString();
    due.months = row.value(3).toInt();
    due.lastVisit = QDate::fromString(row.value(4).toString(), Qt::ISODate);
    // The day the module was first programmed, as the installer's calendar
    // had it.
    const QDate start = due.lastVisit.isValid()
                            ? due.lastVisit
                            : RegisterRows::TimeOf(row.value(5)).toLocalTime().date();
    if (due.months > 0 && start.isValid()) {
        due.next = NextServiceDate(start, due.months);
        due.daysLeft = static_cast<int>(today.daysTo(due.next));
    }
    return due;
}

} // namespace

RegisterResult<VisitEntry> LocalRegister::RecordVisit(int site, const VisitInput& visit,
                                                      const std::optional<VersionInput>& read) {
    if (RegisterStatus writable = Writable(); !writable)
        return writable.failure();
    if (RegisterStatus fits = VisitFits(visit); !fits)
        return fits.failure();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    std::optional<HistoryRows::PreparedVersion> version;
    if (read) {
        RegisterResult<HistoryRows::PreparedVersion> prepared = HistoryRows::Prepare(*read, now);
        if (!prepared)
            return prepared.failure();
        version = std::move(prepared).value();
    }
    const VisitCopy stored = VisitRows::StoredForm(visit);
    const QString installer = Installer();
    return m_db->Write([&]() -> RegisterResult<VisitEntry> {
        RegisterResult<SiteSummary> current = Summary(site);
        if (!current)
            return current.failure();
        if (current->archived)
            return RegisterFailure(RegisterFault::BadInput,
                                   RegisterSentences::Archived(*current, QStringLiteral("przeglądy")));
        if (version)
            if (RegisterResult<VersionEntry> recorded =
                    HistoryRows::InsertVersion(*m_db, site, *version, installer);
                !recorded)
                return recorded.failure();
        return HistoryRows::InsertVisit(*m_db, site, stored, installer, now);
    });
}

RegisterResult<std::vector<VisitEntry>> LocalRegister::Visits(int site) {
    if (RegisterResult<SiteSummary> exists = Summary(site); !exists)
        return exists.failure();
    std::vector<VisitEntry> visits;
    RegisterStatus read = m_db->Run(
        QStringLiteral("SELECT ") + VisitRows::EntryColumns() +
            QStringLiteral(" FROM visits w WHERE w.site_id = ? "
                           "ORDER BY w.number"),
        {site}, [&visits](const QSqlQuery& row) { visits.push_back(VisitRows::EntryOf(row)); });
    if (!read)
        return read.failure();
    return visits;
}

RegisterResult<VisitEntry> LocalRegister::Visit(int site, int number) {
    RegisterResult<SiteSummary> summary = Summary(site);
    if (!summary)
        return summary.failure();
    std::optional<VisitEntry> found;
    int count = 0;
    RegisterStatus read =
        m_db->Run(QStringLiteral("SELECT ") + VisitRows::EntryColumns() +
                      QStringLiteral(" FROM visits w WHERE w.site_id = ? AND w.number = ?"),
                  {site, number}, [&](const QSqlQuery& row) { found = VisitRows::EntryOf(row); });
    if (read && !found) {
        RegisterResult<QVariant> visits =
            m_db->Value(QStringLiteral("SELECT COUNT(*) FROM visits WHERE site_id = ?"), {site});
        if (!visits)
            return visits.failure();
        count = visits->toInt();
    }
    if (!read)
        return read.failure();
    if (!found) {
        const QString has = count == 0 ? QStringLiteral("nie ma jeszcze żadnego przeglądu")
                                       : QStringLiteral("ma przeglądy 1–%1").arg(count);
        return RegisterFailure(
            RegisterFault::UnknownVisit,
            QStringLiteral("Obiekt %1 (%2) nie ma przeglądu %3: %4.")
                .arg(QString::number(site), summary->details.name, QString::number(number), has));
    }
    return std::move(*found);
}

RegisterResult<std::vector<ServiceDue>> LocalRegister::ServiceCalendar(const QDate& today) {
    std::vector<ServiceDue> calendar;
    RegisterStatus read =
        m_db->Run(ServiceSql(QStringLiteral("WHERE s.archived = 0 AND s.service_months > 0")),
                  ServiceValues({}),
                  [&](const QSqlQuery& row) { calendar.push_back(ServiceOf(row, today)); });
    if (!read)
        return read.failure();
    // By date, so the most overdue come first; then by number. Sites with
    // nothing to count from last.
    std::sort(calendar.begin(), calendar.end(), [](const ServiceDue& a, const ServiceDue& b) {
        if (a.next.isValid() != b.next.isValid())
            return a.next.isValid();
        if (a.next != b.next)
            return a.next < b.next;
        return a.site < b.site;
    });
    return calendar;
}

RegisterResult<ServiceDue> LocalRegister::SiteService(int site, const QDate& today) {
    if (RegisterResult<SiteSummary> exists = Summary(site); !exists)
        return exists.failure();
    std::optional<ServiceDue> due;
    RegisterStatus read =
        m_db->Run(ServiceSql(QStringLiteral("WHERE s.site_id = ?")), ServiceValues({site}),
                  [&](const QSqlQuery& row) { due = ServiceOf(row, today); });
    if (!read)
        return read.failure();
    return std::move(*due);
}

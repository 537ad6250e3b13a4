// The service calendar through libical.

#include "VisitCalendar.h"

#include "AtomicFile.h"
#include "LocalPath.h"
#include "VelotarError.h"
#include "Version.h"

#include <libical/ical.h>

#include <memory>

namespace {

// Deleter for the calendar's unique_ptr. Freeing a libical component also frees the components
// added to it, so the events are never freed on their own.
struct ComponentFree {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

icaltimetype Day(const QDate& date) {
    // icaltime_null_date makes a date-only value, so DTSTART and DTEND are written as whole days
    // without a time.
    icaltimetype day = icaltime_null_date();
    day.year = date.year();
    day.month = date.month();
    day.day = date.day();
    return day;
}

// The same site due on the same day is the same event in the installer's
// calendar, however often the file is imported again.
QByteArray EventUid(const ServiceDue& due) {
    // Built from the site number and the due day as yyyyMMdd, so the same site with a different
    // due day gets a different UID.
    return QStringLiteral("przeglad-%1-%2@velotar")
        .arg(QString::number(due.site), due.next.toString(QStringLiteral("yyyyMMdd")))
        .toUtf8();
}

} // namespace

QByteArray CalendarOf(const std::vector<ServiceDue>& sites, const QDateTime& stamped) {
    Component calendar(icalcomponent_new_vcalendar());
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(
        calendar.get(), icalproperty_new_prodid("-//Velotar//Velotar " VELOTAR_VERSION "//PL"));
    // One DTSTAMP, taken in UTC, is shared by every event in the file.
    const QDateTime utc = stamped.toUTC();
    icaltimetype stamp =
        icaltime_from_timet_with_zone(utc.toSecsSinceEpoch(), 0, icaltimezone_get_utc_timezone());
    for (const ServiceDue& due : sites) {
        // A site without a valid due day gets no event.
        if (!due.next.isValid())
            continue;
        icalcomponent* event = icalcomponent_new_vevent();
        icalcomponent_add_property(event, icalproperty_new_uid(EventUid(due).constData()));
        icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));
        icalcomponent_add_property(event, icalproperty_new_dtstart(Day(due.next)));
        // An all-day event ends (exclusively) on the next day.
        icalcomponent_add_property(event, icalproperty_new_dtend(Day(due.next.addDays(1))));
        icalcomponent_add_property(
            event, icalproperty_new_summary(
                       QStringLiteral("Przegląd: %1").arg(due.name).toUtf8().constData()));
        if (!due.address.isEmpty())
            icalcomponent_add_property(event,
                                       icalproperty_new_location(due.address.toUtf8().constData()));
        // TRANSPARENT keeps the all-day event from marking the day as busy.
        icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        icalcomponent_add_component(calendar.get(), event);
    }
    // The _r variant returns a buffer the caller owns. It is copied into bytes and then released
    // with icalmemory_free_buffer.
    char* text = icalcomponent_as_ical_string_r(calendar.get());
    const QByteArray bytes(text);
    icalmemory_free_buffer(text);
    return bytes;
}

QString SaveCalendar(const std::vector<ServiceDue>& sites, const QString& path) {
    const QByteArray text = CalendarOf(sites, QDateTime::currentDateTimeUtc());
    // WriteFileAtomically reports failure by throwing VelotarError; its message becomes the
    // returned reason.
    try {
        WriteFileAtomically(LocalPath(path), std::vector<std::uint8_t>(text.begin(), text.end()));
    } catch (const VelotarError& e) {
        return QString::fromStdString(e.what());
    }
    return QString();
}

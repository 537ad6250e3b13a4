#pragma once
// A service visit as the register keeps it: added, never changed, like a
// version. Numbered within its site from 1 by each register as the visit
// enters it (a visit from another laptop takes the site's next number when
// it arrives); its UUID is its identity on every laptop and on the team's
// server.

#include "Differences.h"
#include "ServiceChecklist.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>
#include <vector>

// "przegląd okresowy", "serwis", "montaż". Only a periodic visit starts a
// new service interval.
enum class VisitKind { Periodic, Service, Installation };

// "sprawne", "usterka", "nie sprawdzono".
enum class ItemResult { NotChecked, Working, Fault };

// One checklist item as it was found.
struct ItemCheck {
    Service::ChecklistItem item; // key, label and expectation as on the day
    ItemResult result = ItemResult::NotChecked;
    QString note; // what is wrong, for a fault
};

// The module read during the visit against the site's latest version:
// "moduł zawiera wersję N", "różni się od wersji N w K polach",
// "nie odczytano".
struct ConfigurationCheck {
    enum class Outcome { NotRead, Matches, Differs };
    Outcome outcome = Outcome::NotRead;
    int version = 0; // the site's version the module was compared with
    std::vector<Catalogue::Difference> differences;
};

// What the installer records.
struct VisitInput {
    QDate date;
    VisitKind kind = VisitKind::Periodic;
    std::vector<ItemCheck> items; // every checklist item, in its order
    std::optional<double> supplyVolts;  // one decimal
    std::optional<double> batteryVolts; // one decimal
    ConfigurationCheck check;
    QString notes;
};

// A recorded visit. The overall result follows from the items: "bez
// usterek" when none is a fault, else "usterki do usunięcia".
struct VisitEntry {
    int site = 0;
    int number = 0; // 1, 2, 3 ... within the site
    QUuid uuid;
    QDateTime recorded; // UTC, when it was written down
    QString installer;
    VisitInput visit;
    bool waiting = false; // not yet on the team's server
};

// How many days ahead a site counts as due ("w ciągu 30 dni"): the
// default of the setting the window and `visit due --within` use.
constexpr int DefaultDueWithinDays = 30;

// A site's place in the service calendar.
struct ServiceDue {
    int site = 0;
    QString name;
    QString address;
    int months = 12;   // 0: no periodic service
    QDate lastVisit;   // the last periodic visit; null when none
    QDate next;        // null when months is 0 or nothing is known to start from
    int daysLeft = 0;  // negative: overdue by that many days; 0 when next is null

    bool Overdue() const { return next.isValid() && daysLeft < 0; }
    // Overdue, or due within `days` from today.
    bool DueWithin(int days) const { return next.isValid() && daysLeft <= days; }
};

// The highest voltage a visit records: a 12 V system's supply with room to
// spare, and still a value no typing slip reaches ("138" for 13,8).
constexpr double HighestVolts = 60.0;

// A measured voltage as the installer types it, "13,8" or "13.8", kept
// with one decimal. The window, the command line and the register all read
// and bound it here.
struct VoltsReading {
    enum class Problem { None, NotANumber, OutOfRange };
    std::optional<double> volts; // none when the text is no voltage
    Problem problem = Problem::None;
};
VoltsReading ReadVolts(const QString& text);
bool VoltsInRange(double volts); // 0 to HighestVolts, a finite number

// The date `months` after `from`; a day the month lacks becomes its last
// day (31 January + 1 month = 28 or 29 February).
QDate NextServiceDate(const QDate& from, int months);

// The words every face uses (window, command line, protocol, register).
QString KindWords(VisitKind kind);                 // "przegląd okresowy"
std::string_view KindCode(VisitKind kind);         // "okresowy", "serwis", "montaz"
std::optional<VisitKind> KindFromCode(std::string_view code);
QString ResultWords(ItemResult result);            // "sprawne"
QString CheckWords(const ConfigurationCheck& check); // "różni się od wersji 4 w 2 polach"
bool HasFaults(const VisitInput& visit);
QString OverallWords(const VisitInput& visit);     // "bez usterek" / "usterki do usunięcia"

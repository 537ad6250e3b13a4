#pragma once
// A site's service term in the installer's words, for every place of the
// window that shows it (the list of visits due, the register's window, the
// status bar at start): when the next visit falls, whether it is overdue
// or due within the days the installer chose, and how far off it is.

#include "VisitRecords.h"

#include <QString>

namespace ServiceTerms {

// How many days ahead a visit counts as due: 30 unless the store of
// remembered choices says otherwise ("service/dueWithinDays", 0..365).
int DueWithinDays();

enum class Term {
    Overdue, // its date has passed
    Due,     // today or within the chosen days
    Later,   // further off
    None,    // no periodic service, or nothing to count from
};
Term TermOf(const ServiceDue& due, int withinDays);

// "1 dzień", "5 dni".
QString Days(int days);
// "w ciągu 30 dni", "w ciągu 1 dnia".
QString WithinDays(int days);
// "12 dni po terminie", "dziś", "za 5 dni"; "bez przeglądów okresowych" for a
// site serviced only when called, "brak daty" when nothing counts.
QString WhenWords(const ServiceDue& due);
// "co 12 miesięcy", "co 3 miesiące", "co miesiąc", "bez przeglądów okresowych".
QString IntervalWords(int months);
// A date as the window shows dates: "13.12.2026"; "—" for none.
QString DateWords(const QDate& date);

// "Przeglądy: 2 po terminie, 3 w ciągu 30 dni"; empty when nothing is due.
QString StatusSentence(const std::vector<ServiceDue>& calendar, int withinDays);

} // namespace ServiceTerms

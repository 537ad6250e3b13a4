// A site's service term in words.

#include "ServiceTerms.h"

#include "ProgramPlaces.h"

#include <QVariant>

namespace ServiceTerms {

// toInt clears number for text that is not a number. A number outside 0..365, such as 400, also
// falls back to the default. A stored 0 is kept.
int DueWithinDays() {
    bool number = false;
    const int days =
        ProgramPlaces::Remembered(QStringLiteral("service/dueWithinDays")).toInt(&number);
    // A damaged or missing entry gives the usual month, never "nothing is due".
    return number && days >= 0 && days <= 365 ? days : DefaultDueWithinDays;
}

// The checks run in this order: a site with no interval or no valid date is None even when it has
// a date. Only after that is a passed date Overdue before any within-days test.
Term TermOf(const ServiceDue& due, int withinDays) {
    if (due.months <= 0 || !due.next.isValid())
        return Term::None;
    if (due.Overdue())
        return Term::Overdue;
    return due.DueWithin(withinDays) ? Term::Due : Term::Later;
}

QString Days(int days) {
    return days == 1 ? QStringLiteral("1 dzień") : QStringLiteral("%1 dni").arg(days);
}

QString WithinDays(int days) {
    return days == 1 ? QStringLiteral("w ciągu 1 dnia")
                     : QStringLiteral("w ciągu %1 dni").arg(days);
}

QString WhenWords(const ServiceDue& due) {
    if (due.months <= 0)
        return IntervalWords(0);
    if (!due.next.isValid())
        return QStringLiteral("brak daty");
    // A negative count is negated for the words: −12 gives "12 dni po terminie".
    if (due.daysLeft < 0)
        return QStringLiteral("%1 po terminie").arg(Days(-due.daysLeft));
    if (due.daysLeft == 0)
        return QStringLiteral("dziś");
    return QStringLiteral("za %1").arg(Days(due.daysLeft));
}

QString IntervalWords(int months) {
    if (months <= 0)
        return QStringLiteral("bez przeglądów okresowych");
    // 1 miesiąc, 2-4 miesiące (not 12-14), else miesięcy.
    const int tens = months % 100 / 10;
    const int ones = months % 10;
    const QString noun = months == 1                           ? QStringLiteral("miesiąc")
                         : tens != 1 && ones >= 2 && ones <= 4 ? QStringLiteral("miesiące")
                                                               : QStringLiteral("miesięcy");
    return months == 1 ? QStringLiteral("co miesiąc")
                       : QStringLiteral("co %1 %2").arg(QString::number(months), noun);
}

QString DateWords(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("—");
}

// Each comparison adds 0 or 1, and Later and None count nowhere. With 2 overdue, 3 due and 30 days
// the result is "Przeglądy: 2 po terminie, 3 w ciągu 30 dni". With neither, it is empty.
QString StatusSentence(const std::vector<ServiceDue>& calendar, int withinDays) {
    int overdue = 0;
    int due = 0;
    for (const ServiceDue& site : calendar) {
        const Term term = TermOf(site, withinDays);
        overdue += term == Term::Overdue;
        due += term == Term::Due;
    }
    QStringList parts;
    if (overdue)
        parts << QStringLiteral("%1 po terminie").arg(overdue);
    if (due)
        parts << QStringLiteral("%1 %2").arg(QString::number(due), WithinDays(withinDays));
    return parts.isEmpty() ? QString()
                           : QStringLiteral("Przeglądy: ") + parts.join(QStringLiteral(", "));
}

} // namespace ServiceTerms

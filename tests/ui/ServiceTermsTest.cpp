// A site's service term in words, as the list, the register's window and
// the status bar say it: the count of sites due with the days the
// installer chose (a damaged choice gives the usual 30), and the interval
// with the Polish plural.

#include "ServiceTerms.h"
#include "ProgramPlaces.h"

#include <gtest/gtest.h>

namespace {

// A due entry whose next term is days after a fixed date, with daysLeft to match; a negative count
// means overdue. The other fields keep their defaults.
ServiceDue DueIn(int days) {
    ServiceDue due;
    due.next = QDate(2026, 12, 13).addDays(days);
    due.daysLeft = days;
    return due;
}

// The daysLeft of each site, the days counted as due, and the expected sentence, which is empty
// when nothing is due.
struct SentenceCase {
    const char* name;
    std::vector<int> daysLeft; // of each site
    int within;
    const char* sentence;
};
// Lets gtest print a case by its name.
void PrintTo(const SentenceCase& c, std::ostream* os) {
    *os << c.name;
}

class StatusSentence : public ::testing::TestWithParam<SentenceCase> {};

TEST_P(StatusSentence, CountsOverdueAndDueApart) {
    std::vector<ServiceDue> calendar;
    for (int days : GetParam().daysLeft)
        calendar.push_back(DueIn(days));
    // A site serviced only when called never counts.
    ServiceDue called;
    // Months 0 marks a site serviced only when called; it is added to every case and must change
    // no count.
    called.months = 0;
    calendar.push_back(called);
    EXPECT_EQ(ServiceTerms::StatusSentence(calendar, GetParam().within),
              QString::fromUtf8(GetParam().sentence));
}

// In "both", -40 and -1 are overdue (2), while 0, 12 and 30 are due within 30 (3), so today counts
// as due and the limit is inclusive. 31 counts as neither. "one_day" takes the singular "dnia".
INSTANTIATE_TEST_SUITE_P(
    Sites, StatusSentence,
    ::testing::Values(SentenceCase{"nothing_due", {31, 200}, 30, ""},
                      SentenceCase{"both",
                                   {-40, -1, 0, 12, 30, 31},
                                   30,
                                   "Przeglądy: 2 po terminie, 3 w ciągu 30 dni"},
                      SentenceCase{"only_overdue", {-3, 90}, 30, "Przeglądy: 1 po terminie"},
                      SentenceCase{"only_due", {5}, 30, "Przeglądy: 1 w ciągu 30 dni"},
                      SentenceCase{"a_week", {5, 10}, 7, "Przeglądy: 1 w ciągu 7 dni"},
                      SentenceCase{"one_day", {1}, 1, "Przeglądy: 1 w ciągu 1 dnia"}),
    [](const ::testing::TestParamInfo<SentenceCase>& info) {
        return std::string(info.param.name);
    });

TEST(ServiceTerms, DueWithinIsTheInstallersChoiceOrThirtyDays) {
    const QString key = QStringLiteral("service/dueWithinDays");
    // A valid stored 14 is used; text, a negative value and 9999 each fall back to
    // DefaultDueWithinDays.
    ASSERT_TRUE(ProgramPlaces::Remember(key, 14));
    EXPECT_EQ(ServiceTerms::DueWithinDays(), 14);
    for (const QVariant& damaged :
         {QVariant(QStringLiteral("trzydzieści")), QVariant(-5), QVariant(9999)}) {
        ASSERT_TRUE(ProgramPlaces::Remember(key, damaged));
        EXPECT_EQ(ServiceTerms::DueWithinDays(), DefaultDueWithinDays)
            << damaged.toString().toStdString();
    }
}

TEST(ServiceTerms, IntervalAndTermInWords) {
    const struct {
        int months;
        // The plural follows the number: 3 and 24 take "miesiące", 6, 12 and 14 take "miesięcy", 1
        // is "co miesiąc", and 0 means no periodic service.
        const char* words;
    } intervals[] = {{0, "bez przeglądów okresowych"},
                     {1, "co miesiąc"},
                     {3, "co 3 miesiące"},
                     {6, "co 6 miesięcy"},
                     {12, "co 12 miesięcy"},
                     {14, "co 14 miesięcy"},
                     {24, "co 24 miesiące"}};
    for (const auto& i : intervals)
        EXPECT_EQ(ServiceTerms::IntervalWords(i.months), QString::fromUtf8(i.words)) << i.months;

    // One day overdue takes the singular "dzień"; 0 days is "dziś".
    EXPECT_EQ(ServiceTerms::WhenWords(DueIn(-1)), QStringLiteral("1 dzień po terminie"));
    EXPECT_EQ(ServiceTerms::WhenWords(DueIn(-22)), QStringLiteral("22 dni po terminie"));
    EXPECT_EQ(ServiceTerms::WhenWords(DueIn(0)), QStringLiteral("dziś"));
    EXPECT_EQ(ServiceTerms::WhenWords(DueIn(5)), QStringLiteral("za 5 dni"));
    // A default ServiceDue has no date to count from.
    ServiceDue nothing; // no visit, no version to count from
    EXPECT_EQ(ServiceTerms::WhenWords(nothing), QStringLiteral("brak daty"));
}

} // namespace

// When the register last synced, as the server dialog and velotar-cli sync
// --status both say it.

#include "SyncSentences.h"

#include <gtest/gtest.h>

TEST(SyncSentences, LastSyncIsADayAndMonthOfTwoDigitsOrNever) {
    const QDateTime morning(QDate(2026, 5, 2), QTime(9, 5));
    EXPECT_EQ(SyncSentences::LastSync(morning), QStringLiteral("02.05.2026 09:05"));
    EXPECT_EQ(SyncSentences::LastSync(QDateTime()), QStringLiteral("nigdy"));
}

// The status bar and velotar-cli sync both show a long pull with these words.
TEST(SyncSentences, FetchingSetsThousandsApartBySpaces) {
    const struct {
        qint64 fetched;
        qint64 total;
        const char* said;
    } cases[] = {
        {40000, 100000, "Rejestr: pobieranie 40 000 z 100 000…"},
        {0, 999, "Rejestr: pobieranie 0 z 999…"},
        {999, 1000, "Rejestr: pobieranie 999 z 1 000…"},
        {1000, 1001, "Rejestr: pobieranie 1 000 z 1 001…"},
        {123456, 1234567, "Rejestr: pobieranie 123 456 z 1 234 567…"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SyncSentences::Fetching(c.fetched, c.total), QString::fromUtf8(c.said))
            << c.fetched << " / " << c.total;
}

// When the register last synced, as the server dialog and velotar-cli sync
// --status both say it.

#include "SyncSentences.h"

#include <gtest/gtest.h>

TEST(SyncSentences, LastSyncIsADayAndMonthOfTwoDigitsOrNever) {
    const QDateTime morning(QDate(2026, 5, 2), QTime(9, 5));
    EXPECT_EQ(SyncSentences::LastSync(morning), QStringLiteral("02.05.2026 09:05"));
    EXPECT_EQ(SyncSentences::LastSync(QDateTime()), QStringLiteral("nigdy"));
}

// The record's start-up values.

#include "KeptRecords.h"
#include "Udecl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

// Views the whole record as bytes, so a test can check every byte, including those that belong to
// no named field.
const Byte* Raw(const TSettings& s) { return reinterpret_cast<const Byte*>(&s); }

// Starts from an all-zero record, so any nonzero byte found afterwards was written by
// SetDefaultSettings.
TEST(Defaults, OnAZeroRecordExactlyTheStartUpBytesAreSet) {
    TSettings s{};
    SetDefaultSettings(s);

    std::set<std::size_t> expectedOnes;
    // Bytes 0–7, 16–23 and 1225–1227 must read 1: 8 + 8 + 3 = 19 bytes.
    for (std::size_t i = 0; i <= 7; ++i) expectedOnes.insert(i);
    for (std::size_t i = 16; i <= 23; ++i) expectedOnes.insert(i);
    for (std::size_t i = 1225; i <= 1227; ++i) expectedOnes.insert(i);
    std::set<std::size_t> expectedInactive;
    // Bytes 41–56 and 73–84 must read 0x80: 16 + 12 = 28 bytes. No offset is in both sets, so the
    // order of the two lookups on the want line does not matter.
    for (std::size_t i = 41; i <= 56; ++i) expectedInactive.insert(i);
    for (std::size_t i = 73; i <= 84; ++i) expectedInactive.insert(i);

    int nonZero = 0;
    for (std::size_t i = 0; i < sizeof s; ++i) {
        const Byte want = expectedOnes.count(i) ? 1 : expectedInactive.count(i) ? 0x80 : 0;
        EXPECT_EQ(Raw(s)[i], want) << "byte " << i;
        nonZero += Raw(s)[i] != 0;
    }
    // 19 ones plus 28 bytes of 0x80 give 47, so changing a range above means changing this count
    // too.
    EXPECT_EQ(nonZero, 47);
}

TEST(Defaults, OnlyLengthsOfTextsAreClearedAndUnlistedFieldsKeepTheirValues) {
    // Restores the global records when the test ends, since UserNotes is overwritten below.
    const KeptRecords kept;
    TSettings s{};
    s.InputSmsText[0][0].assign("ABC");
    s.SmsCentre.assign("+48601000310");
    s.Pin.assign("1234");
    s.CallingTime = 77;
    s.Reserved13 = 5;
    s.OptionFlags = 0x21;
    TUserNotes notes{};
    notes.User[2].Name.assign("Jan");
    UserNotes = notes;

    SetDefaultSettings(s);

    EXPECT_EQ(s.InputSmsText[0][0].Len, 0);
    // The characters stay behind the cleared length, because only the length byte is reset.
    EXPECT_EQ(std::memcmp(s.InputSmsText[0][0].Chars, "ABC", 3), 0);
    EXPECT_EQ(s.Pin.Len, 0);
    EXPECT_EQ(std::memcmp(s.Pin.Chars, "1234", 4), 0);
    // Unlike the PIN and the SMS texts, the SMS centre keeps its length as well as its characters.
    EXPECT_EQ(s.SmsCentre.view(), "+48601000310");
    EXPECT_EQ(s.CallingTime, 77);
    EXPECT_EQ(s.Reserved13, 5);
    EXPECT_EQ(s.OptionFlags, 0x21);
    // The global notes are read after SetDefaultSettings(s), so that call must leave them alone.
    EXPECT_EQ(UserNotes.User[2].Name.view(), "Jan");
}

// A test that fills the global records for its case leaves the tests after
// it the records it found.
TEST(KeptRecords, PutsTheGlobalRecordsBackWhenTheTestEnds) {
    const TSettings settings = Settings;
    const TUserNotes notes = UserNotes;
    const TDeviceImage image = DeviceImage;
    {
        const KeptRecords kept;
        Settings.Pin.assign("9876");
        UserNotes.User[2].Name.assign("Jan");
        // Flipping all eight bits changes the byte, whatever it held.
        DeviceImage.Bytes[41] ^= 0xFF;
    }
    EXPECT_EQ(std::memcmp(&Settings, &settings, sizeof settings), 0);
    EXPECT_EQ(std::memcmp(&UserNotes, &notes, sizeof notes), 0);
    EXPECT_EQ(std::memcmp(&DeviceImage, &image, sizeof image), 0);
}

TEST(ShortStringAccess, AnOverlongLengthByteNeverReachesPastTheField) {
    struct {
        ShortString<4> field;
        Byte guard[4];
    } record{};
    // A length of 200 claims far more than the four characters the field holds, so every access
    // must clamp it to 4.
    record.field.Len = 200;
    std::memset(record.guard, 0xAA, sizeof record.guard);
    EXPECT_EQ(record.field.length(), 4u);
    EXPECT_EQ(record.field.view().size(), 4u);
    // With the length clamped, the field counts as full and the append is refused.
    EXPECT_FALSE(record.field.append('x'));
    // Eight characters are cut to the first four.
    record.field.assign("abcdefgh");
    EXPECT_EQ(record.field.view(), "abcd");
    for (Byte g : record.guard)
        EXPECT_EQ(g, 0xAA);
}

} // namespace

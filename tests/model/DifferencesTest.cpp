// Two configurations compared through the catalogue.

#include "Differences.h"
#include "SampleConfigurations.h"

#include <gtest/gtest.h>

namespace {

using namespace Catalogue;

TEST(Differences, OfTheSameBytesAreNone) {
    // Equal bytes give an empty list, not a list of unchanged entries.
    EXPECT_TRUE(DifferencesOf(Samples::FullConfiguration(), Samples::FullConfiguration()).empty());
}

// Every entry changed alone, over a configuration where every field is in
// use: exactly that entry differs, under its own key.
TEST(Differences, OfEachEntryChangedAloneNameOnlyThatEntry) {
    // The full sample puts a value in every field, so each flip below lands inside what some entry
    // shows.
    const Configuration a = Samples::FullConfiguration();
    for (const Entry& e : Entries()) {
        Configuration b = a;
        const Field& f = e.TheField();
        // A text's first character; a flag byte's bits of this entry.
        const std::size_t at = f.offset + (f.kind == Kind::Text ? 1 : 0);
        // A flag entry XORs its own mask, which leaves the other entries sharing that byte
        // unchanged. Every other kind flips the lowest bit, so a number 15 reads 14.
        b.Bytes(f.record)[at] ^= f.kind == Kind::Flags ? e.mask : Byte{0x01};
        const std::vector<Difference> d = DifferencesOf(a, b);
        ASSERT_EQ(d.size(), 1u) << e.key;
        EXPECT_EQ(d[0].key, e.key);
        EXPECT_EQ(d[0].entry, &e);
        // Equal renderings would mean the difference was found but not shown.
        EXPECT_NE(d[0].a, d[0].b) << e.key << ": both read " << d[0].a;
    }
}

TEST(Differences, OneFlagOneTextOneNumberInTheWindowsOrder) {
    const Configuration a = Samples::FullConfiguration();
    Configuration b = a;
    Samples::Set(b, "options.sms_programming=false");
    Samples::Set(b, "users[2].name=Anna Nowak-Kos");
    Samples::Set(b, "inputs[3].reaction_time=7");

    const std::vector<Difference> d = DifferencesOf(a, b);
    // The access code keeps its bytes: the window's emptying it is a mark
    // on its value, not a difference.
    ASSERT_EQ(d.size(), 3u);
    // Each difference is a line with path and key, then one line per side. Each side's line is
    // labelled with the name given for it and indented by four spaces.
    EXPECT_EQ(DifferencesText(d, "a.zmk", "b.json"),
              "Podstawowe › Funkcje programowania przez SMS › Zezwolenie na programowanie sms-em. "
              "(options.sms_programming)\n"
              "    a.zmk: tak\n"
              "    b.json: nie\n"
              "numery telefonów › Użytkownik 2 › Nazwa (users[2].name)\n"
              "    a.zmk: „Anna Nowak”\n"
              "    b.json: „Anna Nowak-Kos”\n"
              "Wejścia › Wejście 3 (-) › Czas reakcji (inputs[3].reaction_time)\n"
              "    a.zmk: 15 × 0,1 s\n"
              "    b.json: 7 × 0,1 s\n");
    EXPECT_EQ(d[1].key, "users[2].name");
    EXPECT_EQ(d[1].entry->key, "users[2].name");
}

TEST(Differences, OnlyInTheBytesAfterATextAreShownAsBytes) {
    Configuration a = Configuration::Defaults();
    Samples::Set(a, "users[1].name=Anna");
    Configuration b = a;
    Samples::Set(b, "users[1].name=Ola Kowalska");
    // Going back to the four-letter name sets the length to 4 again. Characters 5–12 of the
    // twelve-character name stay behind that length, eight bytes that a does not hold, and they
    // are shown in hex after the text.
    Samples::Set(b, "users[1].name=Anna");

    const std::vector<Difference> d = DifferencesOf(a, b);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].a, "„Anna”");
    EXPECT_EQ(d[0].b, "„Anna” [dalsze bajty: 4B 6F 77 61 6C 73 6B 61]");
}

TEST(Differences, OfABoxOnItsOwnLineAreNotPartOfTheReaction) {
    const Configuration a = Configuration::Defaults();
    Configuration b = a;
    Samples::Set(b, "special[5].reactions[2].outputs.use_arming_time=true");
    const std::vector<Difference> d = DifferencesOf(a, b);
    ASSERT_EQ(d.size(), 1u);
    // The arming-time box is listed on its own line, so its path leads to that line and not to the
    // special input's reaction.
    EXPECT_EQ(d[0].path, "Podstawowe › Dodatkowe › Załącz \"czas uzbrajania\"");
    EXPECT_EQ(d[0].a, "nie");
    EXPECT_EQ(d[0].b, "tak");
}

TEST(Differences, OfTheUserNotesCount) {
    const Configuration a = Configuration::Defaults();
    Configuration b = a;
    // The fourth user (index 3) is reported as users[4], because keys count from 1.
    b.notes.User[3].Notes.Chars[200] = 'x'; // after the (empty) text
    const std::vector<Difference> d = DifferencesOf(a, b);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].key, "users[4].notes");
}

} // namespace

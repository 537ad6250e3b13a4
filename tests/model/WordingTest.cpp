// Polish plural forms and quotation marks, the pieces every face's
// sentences are built from.

#include "Wording.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Expected words for one number: its nominative with "plik" and its locative with "polu"/"polach".
struct CountCase {
    std::size_t n;
    const char* files;  // nominative: "Wyeksportowano 2 pliki"
    const char* fields; // locative: "w 2 polach"
};

// A failing case is named by its number rather than by a byte dump of the struct.
void PrintTo(const CountCase& c, std::ostream* os) {
    *os << c.n;
}

class Counts : public ::testing::TestWithParam<CountCase> {};

TEST_P(Counts, TakeThePolishFormOfTheirNumber) {
    const CountCase& c = GetParam();
    // CountOf takes the singular, the form for numbers ending in 2 to 4, and the form for the
    // rest. The rows show 12, 14 and 112 taking the third form despite their last digit, while 22
    // and 1004 take the second.
    EXPECT_EQ(Wording::CountOf(c.n, "plik", "pliki", "plików"), c.files);
    // The locative has two forms: the singular for exactly 1, and the plural for everything else,
    // 0 and 21 included.
    EXPECT_EQ(Wording::InCountOf(c.n, "polu", "polach"), c.fields);
}

INSTANTIATE_TEST_SUITE_P(Numbers, Counts,
                         ::testing::Values(CountCase{0, "0 plików", "0 polach"},
                                           CountCase{1, "1 plik", "1 polu"},
                                           CountCase{2, "2 pliki", "2 polach"},
                                           CountCase{4, "4 pliki", "4 polach"},
                                           CountCase{5, "5 plików", "5 polach"},
                                           CountCase{12, "12 plików", "12 polach"},
                                           CountCase{14, "14 plików", "14 polach"},
                                           CountCase{21, "21 plików", "21 polach"},
                                           CountCase{22, "22 pliki", "22 polach"},
                                           CountCase{25, "25 plików", "25 polach"},
                                           CountCase{101, "101 plików", "101 polach"},
                                           CountCase{112, "112 plików", "112 polach"},
                                           CountCase{1004, "1004 pliki", "1004 polach"}),
                         [](const auto& info) { return std::to_string(info.param.n); });

TEST(Wording, PlacesOfDifferencesJoinFieldsAndBytes) {
    // With no bytes only the fields are named, and with no fields only the bytes. When both are
    // present they are joined with "i".
    EXPECT_EQ(Wording::InFieldsAndBytes(3, 0), "3 polach");
    EXPECT_EQ(Wording::InFieldsAndBytes(0, 1), "1 bajcie obrazu poza polami");
    EXPECT_EQ(Wording::InFieldsAndBytes(1, 2), "1 polu i 2 bajtach obrazu poza polami");
}

TEST(Wording, QuotedUsesPolishMarksAndKeepsTheTextAsItIs) {
    EXPECT_EQ(Wording::Quoted("Kowalscy %1"), "„Kowalscy %1”");
    // Empty text still gets both marks.
    EXPECT_EQ(Wording::Quoted(""), "„”");
}

} // namespace

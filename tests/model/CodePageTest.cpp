// Windows-1250 and UTF-8: every byte goes there and back, Polish letters land
// on their bytes, and what the code page lacks is refused by name.

#include "CodePage1250.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

TEST(CodePage1250, EveryByteComesBackUnchanged) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const Expected<std::string> back = CodePage1250::FromUtf8(CodePage1250::ToUtf8(all));
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(*back, all);
}

TEST(CodePage1250, EveryCharacterItHoldsIsTakenIn) {
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(CodePage1250::CountLacking(CodePage1250::ToUtf8(all)), 0u);
}

TEST(CodePage1250, PolishLettersLandOnTheirBytes) {
    const Expected<std::string> bytes = CodePage1250::FromUtf8("Zażółć gęślą jaźń ŁĄŚŻŹĆŃÓĘ");
    ASSERT_TRUE(bytes.ok()) << bytes.error();
    EXPECT_EQ(*bytes,
              "Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1 \xA3\xA5\x8C\xAF\x8F\xC6\xD1\xD3\xCA");
}

struct RefusalCase {
    const char* name;
    std::string utf8;
    const char* message;
    std::string substituted; // as the window stores it
    std::size_t lacking;     // characters a box of the window refuses to take in
};

// A failing row names itself in the test list.
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class CodePageRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(CodePageRefusal, NamesTheCharacterAndItsPlace) {
    const RefusalCase& c = GetParam();
    EXPECT_EQ(CodePage1250::FromUtf8(c.utf8).error(), c.message);
    EXPECT_EQ(CodePage1250::FromUtf8Substituting(c.utf8), c.substituted);
    EXPECT_EQ(CodePage1250::CountLacking(c.utf8), c.lacking);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CodePageRefusal,
    ::testing::Values(
        RefusalCase{"Cyrillic", "ab Жc",
                    "znak „Ж” (U+0416, znak 4) nie istnieje w stronie kodowej Windows-1250",
                    "ab \x1A"
                    "c",
                    1},
        RefusalCase{"BeyondTheBasicPlane", "😀",
                    "znak „😀” (U+1F600, znak 1) nie istnieje w stronie kodowej Windows-1250",
                    "\x1A", 1},
        // Left out when stored, but no box takes it in either.
        RefusalCase{"ZeroWidthSpace", "a\u200Bb",
                    "znak „\u200B” (U+200B, znak 2) nie istnieje w stronie kodowej Windows-1250",
                    "ab", 1},
        RefusalCase{"LoneContinuationByte", "a\x80", "niepoprawny zapis UTF-8 przy znaku 2",
                    "a\x1A", 1},
        RefusalCase{"CutSequence", "ą\xC5", "niepoprawny zapis UTF-8 przy znaku 2", "\xB9\x1A", 1},
        RefusalCase{"OverlongZero", "\xC0\x80", "niepoprawny zapis UTF-8 przy znaku 1", "\x1A\x1A",
                    2},
        RefusalCase{"Surrogate", "\xED\xA0\x80", "niepoprawny zapis UTF-8 przy znaku 1",
                    "\x1A\x1A\x1A", 3}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

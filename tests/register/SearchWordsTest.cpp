// The words a site is found by, and the ways a typed text is read.

#include "SearchWords.h"
#include "AccountName.h"

#include <gtest/gtest.h>

namespace {

// One row of the word table: a test name, the text, which reader gets it, and the words expected
// back in order.
struct WordsCase {
    const char* name;
    const char* text;
    bool number; // through OfNumber, else OfText
    std::vector<const char*> words;
};

// gtest prints a failing parameter through PrintTo; printing only the name keeps the report to the
// case's name.
void PrintTo(const WordsCase& c, std::ostream* os) {
    *os << c.name;
}

class Words : public ::testing::TestWithParam<WordsCase> {};

TEST_P(Words, AreFoldedAndSplit) {
    const QString text = QString::fromUtf8(GetParam().text);
    const QStringList words =
        GetParam().number ? SearchWords::OfNumber(text) : SearchWords::OfText(text);
    QStringList expected;
    for (const char* w : GetParam().words)
        expected << QString::fromUtf8(w);
    EXPECT_EQ(words, expected);
}

// The last lambda names each test after its first field. OfText folds Polish marks and case to
// plain lowercase Latin, splits at signs and drops them, and keeps characters with no Latin form
// as they are. OfNumber keeps digits only, and with a leading +48 it also gives the number without
// it: "+48 601-000-310" yields "48601000310" and then "601000310". Text with no digits gives no
// words.
INSTANTIATE_TEST_SUITE_P(
    Texts, Words,
    ::testing::Values(
        WordsCase{"PolishLetters", "Żółć Łódź ĄĘŚĆŃ", false, {"zolc", "lodz", "aescn"}},
        WordsCase{
            "Punctuation", "ul. Polna 3/5, m.12", false, {"ul", "polna", "3", "5", "m", "12"}},
        WordsCase{"OtherScripts", "Straße Ørsted 北京", false, {"strasse", "orsted", "北京"}},
        WordsCase{"NothingButSigns", " -- ; ", false, {}},
        WordsCase{"NumberWithCountryCode", "+48 601-000-310", true, {"48601000310", "601000310"}},
        WordsCase{"ShortNumber", "112", true, {"112"}}, WordsCase{"NoDigits", "brak", true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// OfQuery returns alternatives. The first is the split words. Here both words are digits, so a
// second alternative joins them, letting "601 000" also match a number stored as "601000".
TEST(SearchQuery, APhoneNumberTypedWithSpacesIsAlsoOneNumber) {
    EXPECT_EQ(SearchWords::OfQuery(QStringLiteral("601 000")),
              (QList<QStringList>{{QStringLiteral("601"), QStringLiteral("000")},
                                  {QStringLiteral("601000")}}));
    // A word that is not digits leaves only the split alternative.
    EXPECT_EQ(SearchWords::OfQuery(QStringLiteral("Polna 3")),
              (QList<QStringList>{{QStringLiteral("polna"), QStringLiteral("3")}}));
    // Text made only of signs gives no alternative at all.
    EXPECT_TRUE(SearchWords::OfQuery(QStringLiteral(" ; ")).isEmpty());
}

struct GecosCase {
    const char* name;
    const char* gecos;
    const char* fullName;
};

void PrintTo(const GecosCase& c, std::ostream* os) {
    *os << c.name;
}

class Gecos : public ::testing::TestWithParam<GecosCase> {};

// The full name is the text before the first comma of the comment field. When that part is empty
// or only spaces, the login passed in is returned instead.
TEST_P(Gecos, GivesTheFullNameOrTheLogin) {
    EXPECT_EQ(FullNameFromGecos(QByteArray(GetParam().gecos), QStringLiteral("jnowak")),
              QString::fromUtf8(GetParam().fullName));
}

INSTANTIATE_TEST_SUITE_P(Entries, Gecos,
                         ::testing::Values(GecosCase{"FullNameAlone", "Jan Nowak", "Jan Nowak"},
                                           GecosCase{"WithRoomAndPhones",
                                                     "Zdzisław Żółkiewski,pok. 12,,",
                                                     "Zdzisław Żółkiewski"},
                                           GecosCase{"CommasOnly", ",,,", "jnowak"},
                                           GecosCase{"Empty", "", "jnowak"},
                                           GecosCase{"Blank", "  ,x", "jnowak"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

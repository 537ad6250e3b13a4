// What programming refuses before anything is sent, as the window and the
// command line both ask the model.

#include "Refusals.h"
#include "SampleConfigurations.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

using namespace Catalogue;

struct RefusalCase {
    const char* name;
    std::vector<const char*> assignments; // over the full sample, which passes
    std::vector<const char*> refused;     // the keys refused, in the order said
};

// A failing row names itself in the test list.
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class Refused : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refused, ExactlyTheseFieldsWithTheirMessages) {
    Configuration c = Samples::FullConfiguration();
    for (const char* a : GetParam().assignments)
        Samples::Set(c, a);
    const std::vector<Refusal> refusals = RefusalsBeforeProgramming(c);
    std::vector<std::string> keys;
    for (const Refusal& r : refusals) {
        keys.push_back(r.key);
        EXPECT_EQ(r.message, MessageOf(r.rule)) << r.key;
        EXPECT_EQ(r.rule, FindField(r.key)->tooShort) << r.key;
    }
    EXPECT_EQ(keys, std::vector<std::string>(GetParam().refused.begin(), GetParam().refused.end()));
}

INSTANTIATE_TEST_SUITE_P(
    Programming, Refused,
    ::testing::Values(
        RefusalCase{"NothingRefused", {}, {}},
        RefusalCase{"EmptyNumbersAndCodesGo", {"users[1].phone=", "pin=", "sms_access_code="}, {}},
        RefusalCase{"NumberOfThreeCharactersGoes", {"users[1].phone=112"}, {}},
        RefusalCase{"NumberOfTwoCharacters", {"users[4].phone=12"}, {"users[4].phone"}},
        RefusalCase{"NumberOfOneCharacter", {"users[2].phone=1"}, {"users[2].phone"}},
        // A Polish letter is one character in the module's code page.
        RefusalCase{"NumberOfTwoPolishLetters", {"users[3].phone=ąę"}, {"users[3].phone"}},
        RefusalCase{"PinOfThreeDigits", {"pin=123"}, {"pin"}},
        RefusalCase{"PinOfFiveCharactersGoes", {"pin=12345"}, {}},
        RefusalCase{"AccessCodeWhileProgrammingBySms", {"sms_access_code=12"}, {"sms_access_code"}},
        // The window empties the code while the option is off: nothing to refuse.
        RefusalCase{"AccessCodeWithoutProgrammingBySms",
                    {"sms_access_code=12", "options.sms_programming=false"},
                    {}},
        // The window says the numbers first.
        RefusalCase{"NumbersBeforeCodes",
                    {"pin=1", "users[3].phone=12", "sms_access_code=123", "users[1].phone=9"},
                    {"users[1].phone", "users[3].phone", "pin", "sms_access_code"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Refused, TheMessagesAreTheWindows) {
    EXPECT_EQ(MessageOf(TooShort::UserNumber),
              "numery użytkowników muszą mieć przynajmniej 3 znaki");
    EXPECT_EQ(MessageOf(TooShort::Code), "Kod pin musi mieć 4 znaki.");
}

TEST(Refused, LeavingABoxAsksForFourCharactersOrNone) {
    const Field& pin = *FindField("pin");
    for (std::size_t n : {1u, 2u, 3u})
        EXPECT_TRUE(RefusedAsTooShort(pin, n)) << n;
    for (std::size_t n : {0u, 4u, 7u})
        EXPECT_FALSE(RefusedAsTooShort(pin, n)) << n;
    EXPECT_FALSE(RefusedAsTooShort(*FindField("users[1].name"), 1));
}

} // namespace

// The window's start-up configuration and the values it would not let an
// installer type, as the command line warns of them.

#include "WindowLimits.h"
#include "FieldWords.h"
#include "SampleConfigurations.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace Catalogue;

// Flattens the findings to their texts, so a whole list of warnings, order included, is compared
// with one EXPECT_EQ.
std::vector<std::string> Texts(const std::vector<OutsideWindow>& found) {
    std::vector<std::string> texts;
    for (const OutsideWindow& f : found)
        texts.push_back(f.Text());
    return texts;
}

// The fields the defaults leave at 0 are the ones the window shows at its
// lower limit; every other byte is the defaults'.
TEST(WindowStart, IsTheDefaultsWithTheNumbersTheWindowShows) {
    // Starts from the defaults and raises only the fields they leave at 0 to the lowest value each
    // spin box accepts: 10 for the SMS confirm time and 1 for the others. Any other byte that
    // differs fails the comparison.
    Configuration expected = Configuration::Defaults();
    expected.settings.SmsConfirmTime = 10;
    expected.settings.SmsSendAttempts = 1;
    expected.settings.ReportPeriod = 1;
    expected.settings.CallingTime = 1;
    expected.settings.RejectTime = 1;
    expected.settings.OutputOffTime[0] = 1;
    expected.settings.OutputOffTime[1] = 1;
    EXPECT_TRUE(WindowStartConfiguration() == expected);
    // The start configuration must raise no warning itself, which ties these numbers to the limits
    // ValuesOutsideWindow checks.
    EXPECT_TRUE(ValuesOutsideWindow(WindowStartConfiguration()).empty());
}

TEST(OutsideWindow, TheDefaultsRecordNamesEveryNumberItLeavesAtZero) {
    // The findings follow the fields in a fixed order. The two off times appear as outputs[1] and
    // outputs[2] in the texts, though they are OutputOffTime[0] and [1] in the settings.
    EXPECT_EQ(Texts(ValuesOutsideWindow(Configuration::Defaults())),
              (std::vector<std::string>{
                  "sms_confirm_time = 0: okno przyjmuje 10..255",
                  "sms_send_attempts = 0: okno przyjmuje 1..10",
                  "report_period = 0: okno przyjmuje 1..24",
                  "calling_time = 0: okno przyjmuje 1..240",
                  "reject_time = 0: okno przyjmuje 1..255",
                  "outputs[1].off_time = 0: okno przyjmuje 1..255",
                  "outputs[2].off_time = 0: okno przyjmuje 1..255",
              }));
}

TEST(OutsideWindow, NumbersAboveTheLimitsAndTextsBeyondTheBoxes) {
    // The full sample has no findings of its own, so each finding below comes from one of the four
    // assignments.
    Configuration c = Samples::FullConfiguration();
    EXPECT_TRUE(ValuesOutsideWindow(c).empty());
    Samples::Set(c, "calling_time=241");
    Samples::Set(c, "users[2].phone=+4860100031012");
    Samples::Set(c, "pin=12a4");
    // The expected text shows seven "Łąka " and one "Ł", which is 36 characters and one over the
    // 35 the box takes. The count is in characters, not UTF-8 bytes.
    Samples::Set(c, "inputs[1].reactions[2].sms_text=" + Samples::Exactly("Łąka ", 36));
    // The findings come in field order, not assignment order: pin is listed first though it was
    // set third.
    EXPECT_EQ(Texts(ValuesOutsideWindow(c)),
              (std::vector<std::string>{
                  "pin = „12a4”: okno przyjmuje tylko cyfry",
                  "calling_time = 241: okno przyjmuje 1..240",
                  "users[2].phone = „+4860100031012”: okno przyjmuje najwyżej 13 znaków",
                  "inputs[1].reactions[2].sms_text = „Łąka Łąka Łąka Łąka Łąka Łąka Łąka "
                  "Ł”: okno przyjmuje najwyżej 35 znaków",
              }));
}

// The listing marks the same values with the same words.
TEST(OutsideWindow, SaysWhatTheListingMarks) {
    Configuration c = Samples::FullConfiguration();
    Samples::Set(c, "sms_send_attempts=0");
    EXPECT_EQ(Texts(ValuesOutsideWindow(c)),
              std::vector<std::string>{"sms_send_attempts = 0: okno przyjmuje 1..10"});
    // Looks the entry up by its key. The ASSERT_NE below stops the test before end() could be
    // dereferenced.
    const auto entry = std::find_if(Entries().begin(), Entries().end(),
                                    [](const Entry& e) { return e.key == "sms_send_attempts"; });
    ASSERT_NE(entry, Entries().end());
    // The listing puts the same words as the finding in brackets after the value.
    EXPECT_EQ(EntryWords(c, *entry), "0 [okno przyjmuje 1..10]");
}

} // namespace

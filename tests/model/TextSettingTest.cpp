// Setting one field by key from text, as the command line does.

#include "TextSetting.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstring>
#include <functional>

namespace {

using Catalogue::SetFromAssignment;

// One accepted assignment, and the change it should make on the defaults, applied by hand.
struct SetCase {
    const char* name;
    const char* assignment;
    // Takes both records, since a key may reach either the settings or the user notes.
    std::function<void(TSettings&, TUserNotes&)> expect; // the change on the defaults
};

// A failing row names itself in the test list.
void PrintTo(const SetCase& c, std::ostream* os) {
    *os << c.name;
}

class SetByKey : public ::testing::TestWithParam<SetCase> {};

TEST_P(SetByKey, ChangesExactlyItsBytes) {
    const SetCase& c = GetParam();
    Configuration config = Configuration::Defaults();
    // This is set before the copy on the next line, so both sides start from 0xC0 and the rows
    // show which option bits change. sms_programming=true gives 0xE0, and options=output1_sms
    // gives 0xC1, keeping 0xC0 even though the list names only one option.
    config.settings.OptionFlags = 0xC0; // bits without a name stay as they are
    Configuration expected = config;
    // The expected record gets the change by hand, while config gets it only from
    // SetFromAssignment.
    c.expect(expected.settings, expected.notes);
    const Status set = SetFromAssignment(config, c.assignment);
    // A refused assignment stops the test here with its message, before the comparison.
    ASSERT_TRUE(set.ok()) << set.error();
    // The whole records are compared, so any byte changed beyond the row's change fails it.
    EXPECT_TRUE(config == expected);
}

// Indices count from 1 (users[2] reaches UserPhone[1]) and may also be written with dots. Flag
// lists may have spaces after the commas, and only the first '=' splits key from value. Ł in
// "Łucja" is stored as the single byte 0xA3. A two-character code is copied without a length, and
// an empty code leaves the defaults' bytes as they were.
INSTANTIATE_TEST_SUITE_P(
    Assignments, SetByKey,
    ::testing::Values(
        SetCase{"Phone", "users[2].phone=+48601000310",
                [](TSettings& s, TUserNotes&) { s.UserPhone[1].assign("+48601000310"); }},
        SetCase{"DottedKey", "inputs.3.reaction_time=5",
                [](TSettings& s, TUserNotes&) { s.InputReactionTime[2] = 5; }},
        SetCase{"ReactionFlags", "inputs[3].reactions[1].outputs=on1, siren",
                [](TSettings& s, TUserNotes&) { s.InputReaction[2][0] = 0x0A; }},
        SetCase{"NotifyFlags", "special[3].reactions[2].notify=sms1,clip4",
                [](TSettings& s, TUserNotes&) { s.SpecialNotify[2][1] = 0x81; }},
        SetCase{"OneFlag", "options.sms_programming=true",
                [](TSettings& s, TUserNotes&) { s.OptionFlags = 0xE0; }},
        SetCase{"OptionsKeepTheirUnnamedBits", "options=output1_sms",
                [](TSettings& s, TUserNotes&) { s.OptionFlags = 0xC1; }},
        SetCase{"FlagInPolish", "options.output2_sms=tak",
                [](TSettings& s, TUserNotes&) { s.OptionFlags = 0xC2; }},
        SetCase{"ArmingTimeBox", "special[5].reactions[2].outputs.use_arming_time=1",
                [](TSettings& s, TUserNotes&) { s.SpecialReaction[4][1] = 0x81; }},
        SetCase{"Code", "outputs[2].off_code=W2",
                [](TSettings& s, TUserNotes&) { std::memcpy(s.OutputOffCode[1], "W2", 2); }},
        SetCase{"NoCode", "outputs[2].off_code=", [](TSettings&, TUserNotes&) {}},
        SetCase{"PolishName", "users[1].name=Łucja",
                [](TSettings&, TUserNotes& n) { n.User[0].Name.assign("\xA3ucja"); }},
        SetCase{"ValueWithEquals", "inputs[1].reactions[1].sms_text=a=b",
                [](TSettings& s, TUserNotes&) { s.InputSmsText[0][0].assign("a=b"); }},
        SetCase{"ByteLimit", "reject_time=255",
                [](TSettings& s, TUserNotes&) { s.RejectTime = 255; }}),
    [](const auto& info) { return std::string(info.param.name); });

// One refused assignment and the exact message it must give.
struct RefusalCase {
    const char* name;
    const char* assignment;
    const char* message;
};

// A failing row names itself in the test list.
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class SetByKeyRefused : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(SetByKeyRefused, NamesTheKeyAndChangesNothing) {
    const RefusalCase& c = GetParam();
    Configuration config = Configuration::Defaults();
    const Configuration before = config;
    EXPECT_EQ(SetFromAssignment(config, c.assignment).error(), c.message);
    // A refusal writes nothing, not even the valid part of a value, such as on1 before an unknown
    // name.
    EXPECT_TRUE(config == before);
}

// Numbers must be digits only and fit a byte, 0..255. A text longer than its field (9 characters
// against 7) is refused, not cut. Codes take two characters or none. A group or a reserved field
// is not a key, and the message lists what may follow at that place.
INSTANTIATE_TEST_SUITE_P(
    Assignments, SetByKeyRefused,
    ::testing::Values(
        RefusalCase{"NoUserFive", "users[5].phone=1",
                    "users[5]: nie ma takiego numeru; możliwe: 1, 2, 3, 4"},
        RefusalCase{"TooLong", "pin=123456789", "pin: tekst ma 9 znaków, pole mieści 7"},
        RefusalCase{"BeyondAByte", "inputs[1].reaction_time=256",
                    "inputs[1].reaction_time: wartość 256 nie mieści się w bajcie (0..255)"},
        RefusalCase{"Negative", "siren_time=-1",
                    "siren_time: wartość -1 nie mieści się w bajcie (0..255)"},
        RefusalCase{"NotANumber", "inputs[1].reaction_time=5s",
                    "inputs[1].reaction_time: „5s” to nie liczba; pole przyjmuje 0..255"},
        RefusalCase{"UnknownFlag", "inputs[1].reactions[1].outputs=on1,sirene",
                    "inputs[1].reactions[1].outputs: nieznana nazwa „sirene”; możliwe: on1, off1, "
                    "on2, off2, siren, blocking, delayed, inactive"},
        RefusalCase{
            "NotYesOrNo", "options.sms_programming=maybe",
            "options.sms_programming: „maybe” to nie wartość tak/nie; możliwe: true, false, "
            "tak, nie, 1, 0"},
        RefusalCase{"NotInTheCodePage", "users[1].name=Жанна",
                    "users[1].name: znak „Ж” (U+0416, znak 1) nie istnieje w stronie kodowej "
                    "Windows-1250"},
        RefusalCase{"OneCharacterCode", "outputs[1].on_code=Z",
                    "outputs[1].on_code: kod ma dwa znaki albo żadnego, a podano 1"},
        RefusalCase{"AGroup", "inputs[1]=5",
                    "inputs[1]: to grupa pól, nie pole; dalej możliwe: reaction_time, lock_time, "
                    "reactions"},
        RefusalCase{"ReservedHasNoKey", "reserved13=5",
                    "reserved13: nieznany klucz; możliwe w tym miejscu: pin, sms_centre, "
                    "sms_confirm_time, sms_send_attempts, report_period, sms_access_code, "
                    "calling_time, reject_time, clip_user, clip_unknown, options, arming_time, "
                    "input_delay_time, siren_time, users, inputs, special, outputs"},
        RefusalCase{"NoEquals", "pin", "„pin”: oczekiwano KLUCZ=WARTOŚĆ"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

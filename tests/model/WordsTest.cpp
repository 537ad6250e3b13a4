// Values in words, and the marks of values the window would not let an
// installer type or would change on showing or storing them.

#include "FieldWords.h"
#include "SampleConfigurations.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>

namespace {

using namespace Catalogue;

// Looks an entry up by its key. A mistyped key in a row throws, which fails that one test instead
// of checking some other entry.
const Entry& EntryOf(const std::string& key) {
    for (const Entry& e : Entries())
        if (e.key == key)
            return e;
    throw std::logic_error("no entry " + key);
}

// One row of the table: the assignments applied to the defaults, an optional raw edit of the
// settings, the key of the entry, the expected words, and the style to word them in.
struct WordsCase {
    const char* name;
    // Applied in order through Samples::Set, so a later assignment to the same key overrides an
    // earlier one.
    std::vector<std::string> assignments;
    std::function<void(TSettings&)> raw; // bytes no assignment can make
    // Must be a key of Entries(), or EntryOf throws.
    const char* key;
    const char* words;
    // Rows for the e-mail report pass {true, false} to mask numbers and codes. The line-break row
    // passes {false, true} to keep real line breaks. Every other row leaves the style
    // value-initialized.
    WordsStyle style{};
};

// A failing row names itself in the test list.
void PrintTo(const WordsCase& c, std::ostream* os) {
    *os << c.name;
}

// Each row is a separate test, named by the row's name.
class EntryWordsOf : public ::testing::TestWithParam<WordsCase> {};

TEST_P(EntryWordsOf, ReadsAsTheInstallerSaysIt) {
    const WordsCase& c = GetParam();
    // Every row starts from the defaults, so fields it does not set read as the defaults do; an
    // untouched name, for example, reads "brak".
    Configuration config = Configuration::Defaults();
    for (const std::string& a : c.assignments)
        Samples::Set(config, a);
    // The raw edit runs after the assignments, so it can overwrite bytes they set. It is how rows
    // get values no assignment can make, such as a zero byte inside a code or an unnamed flag bit.
    if (c.raw)
        c.raw(config.settings);
    // The whole text is compared, value and bracketed note alike.
    EXPECT_EQ(EntryWords(config, EntryOf(c.key), c.style), c.words);
}

// The rows cover each kind of bracketed note. There are spin-box limits, text lengths and the
// PIN's form. Others say what the window will clear when its enabling box is off, what it hides,
// what it refuses together, and what it will store instead. The two phone fields differ: a user's
// phone longer than 13 characters is marked as one the window refuses, while a longer SMS centre
// is marked as what the module will get. In the masked rows, "+48602000312" keeps "+48" and "12",
// spaces stay in place, and a three-digit number, the PIN and the access code are masked whole.
INSTANTIATE_TEST_SUITE_P(
    Values, EntryWordsOf,
    ::testing::Values(
        WordsCase{"NumberWithUnit", {"sms_confirm_time=30"}, {}, "sms_confirm_time", "30 s"},
        WordsCase{"ScaledUnit",
                  {"inputs[2].reaction_time=5"},
                  {},
                  "inputs[2].reaction_time",
                  "5 × 0,1 s"},
        WordsCase{"ZeroBelowTheSpinField", {}, {}, "calling_time", "0 s [okno przyjmuje 1..240]"},
        WordsCase{"AboveTheSpinField",
                  {"sms_send_attempts=11"},
                  {},
                  "sms_send_attempts",
                  "11 [okno przyjmuje 1..10]"},
        WordsCase{"EmptyText", {}, {}, "users[1].name", "brak"},
        WordsCase{"PolishText", {"users[1].name=Łucja Kos"}, {}, "users[1].name", "„Łucja Kos”"},
        WordsCase{
            "LineBreaks", {"users[1].notes=brama\r\ngaraż"}, {}, "users[1].notes", "„brama↵garaż”"},
        WordsCase{"ControlCharacter", {"users[1].name=a\x01z"}, {}, "users[1].name", "„a\\x01z”"},
        WordsCase{"ShortPin", {"pin=12"}, {}, "pin", "„12” [okno żąda 4 znaków albo pustego pola]"},
        WordsCase{
            "LongPin", {"pin=123456"}, {}, "pin", "„123456” [okno przyjmuje najwyżej 4 znaki]"},
        WordsCase{"PinWithLetters", {"pin=12a4"}, {}, "pin", "„12a4” [okno przyjmuje tylko cyfry]"},
        WordsCase{"LongPhone",
                  {"users[2].phone=+4860100031012"},
                  {},
                  "users[2].phone",
                  "„+4860100031012” [okno przyjmuje najwyżej 13 znaków]"},
        WordsCase{"LongCentre",
                  {"sms_centre=+48601000310123"},
                  {},
                  "sms_centre",
                  "„+48601000310123” [moduł dostanie 13 znaków]"},
        WordsCase{"FullSmsText",
                  {"inputs[1].reactions[1].sms_text=" + std::string(36, 'x')},
                  {},
                  "inputs[1].reactions[1].sms_text",
                  "„xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx” [okno przyjmuje najwyżej 35 znaków]"},
        WordsCase{"AccessCodeWithProgrammingOff",
                  {"sms_access_code=1234"},
                  {},
                  "sms_access_code",
                  "„1234” [okno wyczyści: „Zezwolenie na programowanie sms-em.” wyłączone]"},
        WordsCase{"AccessCodeWithProgrammingOn",
                  {"sms_access_code=1234", "options.sms_programming=true"},
                  {},
                  "sms_access_code",
                  "„1234”"},
        WordsCase{"NoCode", {}, {}, "outputs[1].on_code", "brak"},
        WordsCase{"CodeHalfZero",
                  {"options.output1_sms=true"},
                  [](TSettings& s) { s.OutputOnCode[0][0] = 'Z', s.OutputOnCode[0][1] = 0; },
                  "outputs[1].on_code",
                  "„Z\\x00” [okno pokaże pusty kod]"},
        WordsCase{"CodeWithSmsSwitchingOff",
                  {"outputs[2].off_code=W2"},
                  {},
                  "outputs[2].off_code",
                  "„W2” [okno wyczyści: „załącz/wyłącz wyjście 2 SMSsem” wyłączone]"},
        WordsCase{
            "OwnLineBox", {"options.periodic_report=tak"}, {}, "options.periodic_report", "tak"},
        WordsCase{"InactiveReaction", {}, {}, "inputs[1].reactions[1].outputs", "nieaktywne"},
        WordsCase{"Reaction",
                  {"inputs[1].reactions[1].outputs=on1,siren,delayed"},
                  {},
                  "inputs[1].reactions[1].outputs",
                  "załącz wyjście 1, syrena, opóźniona reakcja"},
        WordsCase{"ZeroReaction",
                  {"inputs[1].reactions[1].outputs="},
                  {},
                  "inputs[1].reactions[1].outputs",
                  "nic [okno zapisze „nieaktywne”]"},
        WordsCase{"InactiveWithOtherBits",
                  {"inputs[1].reactions[1].outputs=inactive,on2"},
                  {},
                  "inputs[1].reactions[1].outputs",
                  "nieaktywne [bez znaczenia przy „nieaktywne”: załącz wyjście 2]"},
        WordsCase{"OnAndOffTogether",
                  {"inputs[1].reactions[2].outputs=on1,off1"},
                  {},
                  "inputs[1].reactions[2].outputs",
                  "załącz wyjście 1, wyłącz wyjście 1 [okno nie pozwala naraz: załącz wyjście 1, "
                  "wyłącz wyjście 1]"},
        WordsCase{"BitTheDialogHides",
                  {"special[5].reactions[1].outputs=on1,siren"},
                  {},
                  "special[5].reactions[1].outputs",
                  "załącz wyjście 1, syrena [okno ukrywa: syrena]"},
        WordsCase{"ArmingBoxIsNotPartOfTheReaction",
                  {"special[5].reactions[2].outputs=inactive,use_arming_time"},
                  {},
                  "special[5].reactions[2].outputs",
                  "nieaktywne"},
        WordsCase{"ReactionWithoutAButton",
                  {"special[1].reactions[1].outputs=on1"},
                  {},
                  "special[1].reactions[1].outputs",
                  "załącz wyjście 1 [ukryte w oknie]"},
        WordsCase{"NobodyTold", {}, {}, "inputs[1].reactions[1].notify", "brak"},
        WordsCase{"UsersByName",
                  {"users[1].phone=601", "users[1].name=Jan", "users[2].phone=602",
                   "inputs[1].reactions[1].notify=sms1,clip1,sms2"},
                  {},
                  "inputs[1].reactions[1].notify",
                  "SMS: Jan, Użytkownik 2; CLIP: Jan"},
        WordsCase{"UserWithoutNumber",
                  {"users[2].name=Anna", "inputs[1].reactions[1].notify=sms2"},
                  {},
                  "inputs[1].reactions[1].notify",
                  "SMS: Anna [okno wyczyści: bez numeru: Anna]"},
        WordsCase{"ClipOnAnOutputConfirmation",
                  {"users[1].phone=601", "special[2].reactions[1].notify=sms1,clip1"},
                  {},
                  "special[2].reactions[1].notify",
                  "SMS: Użytkownik 1; CLIP: Użytkownik 1 [okno ukrywa: CLIP do użytkownika 1]"},
        WordsCase{"ClipActions",
                  {"clip_user=output1_on,report"},
                  {},
                  "clip_user",
                  "Załącz Wy 1, Odeślij raport do użytkownika 1"},
        WordsCase{"ClipActionsThatExcludeEachOther",
                  {"clip_unknown=output2_on,output2_toggle"},
                  {},
                  "clip_unknown",
                  "Załącz Wy 2, Zmień stan na Wy 2 [okno nie pozwala naraz: Załącz Wy 2, Zmień "
                  "stan na Wy 2]"},
        WordsCase{"UnnamedClipBit",
                  {},
                  [](TSettings& s) { s.ClipUnknownActions = 0x80; },
                  "clip_unknown",
                  "bit 7 [okno ukrywa: bit 7]"},
        WordsCase{"UnnamedOptionBits",
                  {},
                  [](TSettings& s) { s.OptionFlags = 0xC1; },
                  "options",
                  "bit 6, bit 7"},
        WordsCase{"ReservedBytes",
                  {},
                  [](TSettings& s) { s.Reserved85[3] = 0xA5; },
                  "reserved85",
                  "00 00 00 A5"},
        // The report for e-mail: what lets a stranger call the users or use the card.
        WordsCase{"MaskedPhone",
                  {"users[2].phone=+48602000312"},
                  {},
                  "users[2].phone",
                  "„+48•••••••12”",
                  {true, false}},
        WordsCase{"MaskedPhoneKeepsItsSpacing",
                  {"users[3].phone=602 000 313"},
                  {},
                  "users[3].phone",
                  "„60• ••• •13”",
                  {true, false}},
        WordsCase{"MaskedShortNumberWhole",
                  {"users[1].phone=601"},
                  {},
                  "users[1].phone",
                  "„•••”",
                  {true, false}},
        WordsCase{"MaskedPin", {"pin=1234"}, {}, "pin", "„••••”", {true, false}},
        WordsCase{"MaskedAccessCode",
                  {"sms_access_code=4Ż21", "options.sms_programming=true"},
                  {},
                  "sms_access_code",
                  "„••••”",
                  {true, false}},
        WordsCase{"MaskLeavesTheCentre",
                  {"sms_centre=+48601000310"},
                  {},
                  "sms_centre",
                  "„+48601000310”",
                  {true, false}},
        WordsCase{"MaskLeavesNames",
                  {"users[1].name=Jan 601"},
                  {},
                  "users[1].name",
                  "„Jan 601”",
                  {true, false}},
        WordsCase{"LineBreaksKept",
                  {"users[1].notes=brama\r\ngaraż\nogród"},
                  {},
                  "users[1].notes",
                  "„brama\ngaraż\nogród”",
                  {false, true}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

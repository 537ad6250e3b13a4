// Configuration documents: byte-exact round trips, hand-written documents
// and the bytes they must give, and the documents that are refused.

#include "ConfigurationJson.h"
#include "FieldValue.h"
#include "SampleConfigurations.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstring>
#include <random>
#include <vector>

namespace {

// Records with every byte random, stale text bytes and reserved bytes
// included; only the length bytes are kept within their fields.
Configuration RandomConfiguration(unsigned seed) {
    // A fixed seed makes each record reproducible: the same seed always gives the same bytes, so a
    // seed named by the trace can be rerun.
    Configuration c;
    std::mt19937 rng(seed);
    // Both records are filled completely, including reserved bytes and bytes behind the texts.
    for (Record r : {Record::Settings, Record::UserNotes}) {
        Byte* bytes = c.Bytes(r);
        for (std::size_t i = 0; i < Configuration::Size(r); ++i)
            bytes[i] = static_cast<Byte>(rng());
    }
    // Only the length byte that starts each text field is brought into range. A random 200 in a
    // field of capacity 30 becomes 200 % 31 = 14, so a length never exceeds the room behind it.
    for (const Catalogue::Field& f : Catalogue::Fields())
        if (f.kind == Catalogue::Kind::Text)
            c.Bytes(f.record)[f.offset] %= static_cast<Byte>(f.capacity + 1);
    return c;
}

// The round trip must give back the same bytes. Exporting again must also give the same text, so
// the export is stable. The Defaults base does not matter here, since an exported document sets
// every byte.
void ExpectRoundTrip(const Configuration& c) {
    const std::string json = ConfigurationToJson(c);
    const Expected<Configuration> back = ConfigurationFromJson(json, Configuration::Defaults());
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_TRUE(*back == c);
    EXPECT_EQ(ConfigurationToJson(*back), json);
}

TEST(ConfigurationJson, DefaultsAndAFullConfigurationComeBackByteForByte) {
    ExpectRoundTrip(Configuration::Defaults());
    ExpectRoundTrip(Samples::FullConfiguration());
}

TEST(ConfigurationJson, EveryByteComesBackWhateverItHolds) {
    // The test uses forty fixed seeds, and SCOPED_TRACE reports which one failed.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        ExpectRoundTrip(RandomConfiguration(seed));
    }
}

// The base is random too. Any byte the exported document failed to set would show through from
// seed 8 and break the equality.
TEST(ConfigurationJson, AnExportedDocumentIgnoresTheBase) {
    const Configuration c = RandomConfiguration(7);
    const Expected<Configuration> back =
        ConfigurationFromJson(ConfigurationToJson(c), RandomConfiguration(8));
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_TRUE(*back == c);
}

// The second Set writes a shorter name over "Ola Kowalska", so the bytes after the three-character
// name keep the old ending. The export lists those bytes under hidden as hex.
TEST(ConfigurationJson, NamesFlagsAndKeepsWhatHasNoMeaningCompactly) {
    Configuration c = Configuration::Defaults();
    Samples::Set(c, "users[1].name=Ola Kowalska");
    Samples::Set(c, "users[1].name=Ola");
    // Reserved85 is written only up to its last non-zero byte, so here it becomes two bytes, 00
    // and 7f. The ReservedBytes row shows the field holds at least four.
    c.settings.Reserved85[1] = 0x7F;
    // 0x81 splits into the named bit 0x01, exported as output1_sms true, and the unnamed 0x80,
    // exported as hidden options "80".
    c.settings.OptionFlags = 0x81;
    const std::string json = ConfigurationToJson(c);
    EXPECT_NE(json.find("\"options\": {\"output1_sms\": true, \"output2_sms\": false, "),
              std::string::npos);
    // The check matches exact indentation and line breaks, so any change to the export's layout
    // must change this text too.
    EXPECT_NE(json.find("  \"hidden\": {\n"
                        "    \"options\": \"80\",\n"
                        "    \"users[1].name\": \"204b6f77616c736b61\",\n"
                        "    \"reserved85\": \"007f\"\n"
                        "  }\n"),
              std::string::npos)
        << json;
}

// A hand-written document and the bytes it must give over the defaults.
struct Patch {
    Record record;
    std::size_t offset;
    std::vector<Byte> bytes;
};

struct DocumentCase {
    const char* name;
    const char* document;
    std::vector<Patch> patches;
};

// A failing row names itself in the test list.
void PrintTo(const DocumentCase& c, std::ostream* os) {
    *os << c.name;
}

class HandWrittenDocument : public ::testing::TestWithParam<DocumentCase> {};

// Every byte of both records is compared on its own, so a failure names the record and the byte
// index rather than one unequal configuration.
TEST_P(HandWrittenDocument, GivesExactlyItsBytes) {
    const DocumentCase& c = GetParam();
    Configuration expected = Configuration::Defaults();
    // Patches list only the bytes that differ from Defaults; each is copied in at its offset.
    for (const Patch& p : c.patches)
        std::memcpy(expected.Bytes(p.record) + p.offset, p.bytes.data(), p.bytes.size());
    const Expected<Configuration> read =
        ConfigurationFromJson(c.document, Configuration::Defaults());
    ASSERT_TRUE(read.ok()) << read.error();
    for (Record r : {Record::Settings, Record::UserNotes})
        for (std::size_t i = 0; i < Configuration::Size(r); ++i)
            EXPECT_EQ(read->Bytes(r)[i], expected.Bytes(r)[i])
                << (r == Record::Settings ? "settings" : "notes") << " byte " << i;
}

// Short aliases keep the table rows on few lines.
constexpr Record S = Record::Settings;
constexpr Record N = Record::UserNotes;

// A text is a length byte and then its characters: pin "1234" gives 4 and '1' to '4' from byte
// 101, and 'Ł' becomes the single Windows-1250 byte 0xA3. A list of outputs gives the whole byte:
// 0x0A holds only the two listed flags. The object form changes only the flags it names: in
// ArmingTimeBox the default 0x80 stays and use_arming_time adds 0x01, giving 0x81. A two-byte code
// has no length byte and may hold a zero.
INSTANTIATE_TEST_SUITE_P(
    Documents, HandWrittenDocument,
    ::testing::Values(
        DocumentCase{"Empty", "{}", {}},
        DocumentCase{"TemplateOfFiveLines",
                     "{\n  \"velotar\": 1,\n  \"pin\": \"1234\",\n"
                     "  \"users\": {\"1\": {\"phone\": \"+48601000310\"}}\n}",
                     {{S, 101, {4, '1', '2', '3', '4'}},
                      {S, 125, {12, '+', '4', '8', '6', '0', '1', '0', '0', '0', '3', '1', '0'}}}},
        DocumentCase{"OneOption", R"({"options": {"sms_programming": true}})", {{S, 12, {0x20}}}},
        DocumentCase{"ReactionAsAList",
                     R"({"inputs": {"3": {"reactions": {"2": {"outputs": ["on1", "siren"]}}}}})",
                     {{S, 46, {0x0A}}}},
        DocumentCase{
            "ReactionFlagByFlag",
            R"({"inputs": {"3": {"reactions": {"2": {"outputs": {"inactive": false, "on2": true}}}}}})",
            {{S, 46, {0x20}}}},
        DocumentCase{"Notify",
                     R"({"special": {"5": {"reactions": {"1": {"notify": {"clip4": true}}}}}})",
                     {{S, 97, {0x80}}}},
        DocumentCase{"PolishName",
                     R"({"users": {"2": {"name": "Łucja Kos"}}})",
                     {{N, 282, {9, 0xA3, 'u', 'c', 'j', 'a', ' ', 'K', 'o', 's'}}}},
        DocumentCase{"NotesWithLineBreaks",
                     R"({"users": {"4": {"notes": "a\r\nb"}}})",
                     {{N, 877, {4, 'a', '\r', '\n', 'b'}}}},
        DocumentCase{"CodeWithAZeroByte",
                     R"({"outputs": {"1": {"on_code": "Z\u0000"}}})",
                     {{S, 25, {'Z', 0}}}},
        DocumentCase{
            "Numbers",
            R"({"calling_time": 255, "outputs": {"2": {"off_time": 0}}, "inputs": {"8": {"lock_time": 9}}})",
            {{S, 10, {255}}, {S, 9, {0}}, {S, 23, {9}}}},
        DocumentCase{"BytesAfterAText",
                     R"({"pin": "12", "hidden": {"pin": "3334"}})",
                     {{S, 101, {2, '1', '2', '3', '4'}}}},
        DocumentCase{"UnnamedOptionBits", R"({"hidden": {"options": "c0"}})", {{S, 12, {0xC0}}}},
        DocumentCase{"ReservedBytes",
                     R"({"hidden": {"reserved13": "05", "reserved85": "01000002"}})",
                     {{S, 13, {5}}, {S, 85, {1, 0, 0, 2}}}},
        DocumentCase{
            "ArmingTimeBox",
            R"({"special": {"5": {"reactions": {"2": {"outputs": {"use_arming_time": true}}}}}})",
            {{S, 82, {0x81}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The document sets only a name and one option, so the rest, Reserved13 = 9 included, must come
// from the base.
TEST(ConfigurationJson, WhatADocumentOmitsComesFromTheBase) {
    Configuration base = Samples::FullConfiguration();
    Samples::Set(base, "users[1].name=Ola Kowalska");
    base.settings.Reserved13 = 9;

    // A shorter text leaves the base's later characters after it, as the window does.
    const Expected<Configuration> read = ConfigurationFromJson(
        R"({"users": {"1": {"name": "Ewa"}}, "options": {"sms_programming": false}})", base);
    ASSERT_TRUE(read.ok()) << read.error();
    Configuration expected = base;
    Samples::Set(expected, "users[1].name=Ewa");
    Samples::Set(expected, "options.sms_programming=false");
    EXPECT_TRUE(*read == expected);
    // TailOf gives the bytes after a field's text. Writing "Ewa" over "Ola Kowalska" leaves "
    // Kowalska" there.
    EXPECT_EQ(Catalogue::TailOf(*read, *Catalogue::FindField("users[1].name")).substr(0, 9),
              " Kowalska");

    // With "hidden" given, what it does not list is zero.
    const Expected<Configuration> cleared = ConfigurationFromJson(R"({"hidden": {}})", base);
    ASSERT_TRUE(cleared.ok()) << cleared.error();
    // An empty hidden object zeroes Reserved13 and the bytes after the name. The visible name
    // keeps the base's text. users[1] in a document is User[0] in the record.
    EXPECT_EQ(cleared->settings.Reserved13, 0);
    EXPECT_EQ(Catalogue::HiddenHex(*cleared, *Catalogue::FindField("users[1].name")), "");
    EXPECT_EQ(cleared->notes.User[0].Name.view(), "Ola Kowalska");
}

struct BadCase {
    const char* name;
    const char* document;
    const char* message;
};

// A failing row names itself in the test list.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class BadDocument : public ::testing::TestWithParam<BadCase> {};

// Equality with the whole message pins its wording, its key path and its line and column.
TEST_P(BadDocument, IsRefusedNamingTheKeyOrThePlace) {
    const BadCase& c = GetParam();
    const Expected<Configuration> read =
        ConfigurationFromJson(c.document, Configuration::Defaults());
    EXPECT_FALSE(read.ok());
    EXPECT_EQ(read.error(), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, BadDocument,
    ::testing::Values(
        BadCase{"MissingColon", "{\n  \"pin\": \"1234\",\n  \"sms_centre\" \"x\"\n}",
                "wiersz 3, kolumna 18: błąd składni JSON: oczekiwano: ':', jest: tekst"},
        BadCase{"CommaTwice", "{\n\"pin\": \"12\",,\n}",
                "wiersz 2, kolumna 13: błąd składni JSON: oczekiwano: tekst, jest: ','"},
        BadCase{"CutShort", "{\"pin\": \"12",
                "wiersz 1, kolumna 12: błąd składni JSON: tekst bez cudzysłowu na końcu"},
        BadCase{"Empty", "", "wiersz 1, kolumna 1: błąd składni JSON: dokument urywa się"},
        BadCase{
            "BareWord", "{\"users\": {\"1\": {\"name\": Jan}}}",
            "wiersz 1, kolumna 26: błąd składni JSON: nieznane słowo (znane: true, false, null)"},
        BadCase{"LineBreakInAText", "{\"pin\": \"12\n34\"}",
                "wiersz 1, kolumna 12: błąd składni JSON: znak sterujący w tekście trzeba zapisać "
                "jako \\uXXXX"},
        BadCase{"NotUtf8", "{\"pin\": \"\xB3\"}",
                "wiersz 1, kolumna 10: błąd składni JSON: niepoprawny zapis UTF-8"},
        BadCase{"NotAnObject", "[1, 2]", "dokument ma być obiektem JSON, a jest lista"},
        BadCase{
            "UnknownKey", R"({"pinn": "1"})",
            "pinn: nieznany klucz; możliwe w tym miejscu: pin, sms_centre, sms_confirm_time, "
            "sms_send_attempts, report_period, sms_access_code, calling_time, reject_time, "
            "clip_user, clip_unknown, options, arming_time, input_delay_time, siren_time, users, "
            "inputs, special, outputs"},
        BadCase{"NoSuchUser", R"({"users": {"5": {"phone": "1"}}})",
                "users[5]: nie ma takiego numeru; możliwe: 1, 2, 3, 4"},
        BadCase{"UnknownUserField", R"({"users": {"1": {"fone": "1"}}})",
                "users[1].fone: nieznany klucz; możliwe w tym miejscu: phone, name, notes"},
        BadCase{"UsersAsAList", R"({"users": [{"phone": "1"}]})",
                "users: oczekiwano obiektu z numerami jako kluczami, a jest lista"},
        BadCase{"PinAsANumber", R"({"pin": 1234})", "pin: oczekiwano tekstu, a jest liczba"},
        BadCase{"NumberAsText", R"({"calling_time": "30"})",
                "calling_time: oczekiwano liczby 0..255, a jest tekst"},
        BadCase{"NumberBeyondAByte", R"({"calling_time": 256})",
                "calling_time: wartość 256 nie mieści się w bajcie (0..255)"},
        BadCase{"HugeNumber", R"({"calling_time": 18446744073709551615})",
                "calling_time: wartość 18446744073709551615 nie mieści się w bajcie (0..255)"},
        BadCase{"NumberBeyondTheParser", R"({"siren_time": 1e400})",
                "liczba 1e400 jest poza zakresem każdego pola"},
        BadCase{"NegativeNumber", R"({"inputs": {"2": {"lock_time": -1}}})",
                "inputs[2].lock_time: wartość -1 nie mieści się w bajcie (0..255)"},
        BadCase{"Fraction", R"({"siren_time": 1.5})",
                "siren_time: oczekiwano liczby całkowitej 0..255, a jest 1.5"},
        BadCase{"TextTooLong", R"({"users": {"3": {"name": "0123456789012345678901234567890"}}})",
                "users[3].name: tekst ma 31 znaków, pole mieści 30"},
        BadCase{
            "NotInTheCodePage", R"({"users": {"1": {"name": "Жанна"}}})",
            "users[1].name: znak „Ж” (U+0416, znak 1) nie istnieje w stronie kodowej Windows-1250"},
        BadCase{
            "UnknownFlag", R"({"options": {"sms_programing": true}})",
            "options.sms_programing: nieznany klucz; możliwe w tym miejscu: output1_sms, "
            "output2_sms, output1_auto_off, output2_auto_off, periodic_report, sms_programming"},
        BadCase{
            "UnknownFlagInAList",
            R"({"inputs": {"1": {"reactions": {"1": {"outputs": ["on3"]}}}}})",
            "inputs[1].reactions[1].outputs: nieznana nazwa „on3”; możliwe: on1, off1, on2, off2, "
            "siren, blocking, delayed, inactive"},
        BadCase{"FlagAsANumber", R"({"options": {"sms_programming": 1}})",
                "options.sms_programming: oczekiwano true albo false, a jest liczba"},
        BadCase{"FlagsAsText", R"({"clip_user": "output1_on"})",
                "clip_user: oczekiwano obiektu nazw z wartościami true/false albo listy nazw, a "
                "jest tekst"},
        BadCase{"OneCharacterCode", R"({"outputs": {"1": {"on_code": "Z"}}})",
                "outputs[1].on_code: kod ma dwa znaki albo żadnego, a podano 1"},
        BadCase{"KeyGivenTwice", R"({"users": {"2": {"phone": "1", "phone": "2"}}})",
                "users[2].phone: klucz podany dwa razy"},
        BadCase{"NewerFormat", R"({"velotar": 2})",
                "velotar: nieznana wersja formatu 2; ten program zna wersję 1"},
        BadCase{"HiddenNotHex", R"({"hidden": {"pin": "zz"}})",
                "hidden.pin: „zz” to nie cyfry szesnastkowe"},
        BadCase{"HiddenOfAFieldWithoutHiddenBytes", R"({"hidden": {"calling_time": "00"}})",
                "hidden.calling_time: nieznane pole z ukrytymi bajtami"},
        BadCase{"HiddenBeyondTheField", R"({"pin": "1234", "hidden": {"pin": "31323334"}})",
                "hidden.pin: podano 4 bajty, a miejsca jest na 3"},
        BadCase{"HiddenNamedOptionBit", R"({"hidden": {"options": "20"}})",
                "hidden.options: bity bez nazwy to tylko c0; bity z nazwą podaje się w polu"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

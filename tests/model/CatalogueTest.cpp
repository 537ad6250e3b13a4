// The catalogue: every byte of both records described once, keys that lead
// to their fields, and the labels under which the installer finds them.

#include "Catalogue.h"
#include "KeyTree.h"

#include <gtest/gtest.h>

#include <ostream>

#include <set>
#include <vector>

namespace {

using namespace Catalogue;

// Each record gets one counter per byte, sized by Configuration::Size, and every field of that
// record adds one to each byte it covers; a count of 0 marks a byte no field describes, 2 a byte
// two fields share. For example, pin at offset 101 with size 8 raises owners[101] through
// owners[108].
TEST(Catalogue, EveryByteOfBothRecordsBelongsToExactlyOneField) {
    for (Record record : {Record::Settings, Record::UserNotes}) {
        std::vector<int> owners(Configuration::Size(record), 0);
        for (const Field& f : Fields()) {
            if (f.record != record)
                continue;
            // Checked before counting, so a field running past the record's end stops the test
            // instead of indexing outside the vector; ASSERT leaves the whole test, so later
            // records go unchecked too.
            ASSERT_LE(f.offset + f.size, owners.size()) << f.key;
            for (std::size_t i = f.offset; i < f.offset + f.size; ++i)
                ++owners[i];
        }
        for (std::size_t i = 0; i < owners.size(); ++i)
            EXPECT_EQ(owners[i], 1)
                << (record == Record::Settings ? "settings" : "notes") << " byte " << i;
    }
}

// seen is indexed by field and does two jobs: for an ordinary field it counts the entries showing
// it, and for a Flags field it gathers the entries' masks as bits.
TEST(Catalogue, EveryBitOfAFlagByteIsShownByExactlyOneEntry) {
    std::vector<int> seen(Fields().size(), 0);
    for (const Entry& e : Entries()) {
        const Field& f = e.TheField();
        if (f.kind != Kind::Flags) {
            // The post-increment compares the count from before this entry, so a second entry for
            // the same field fails here, not at the end.
            EXPECT_EQ(seen[e.field]++, 0) << e.key;
            continue;
        }
        // A bit already set means two entries show the same bit of the flag byte.
        EXPECT_EQ(seen[e.field] & e.mask, 0) << e.key;
        seen[e.field] |= e.mask;
    }
    // A flag byte must end with all eight bits shown (0xFF, so bits without a named flag still
    // need an entry), and any other field with exactly one entry; a field no entry shows ends at 0
    // and fails either way.
    for (std::size_t i = 0; i < Fields().size(); ++i)
        EXPECT_EQ(seen[i], Fields()[i].kind == Kind::Flags ? 0xFF : 1) << Fields()[i].key;
}

// Looks only at each field's own flag list, not at entries, so names and masks must be distinct
// within one byte but may repeat across bytes.
TEST(Catalogue, FlagsOfOneByteAreSingleDistinctBitsWithDistinctNames) {
    for (const Field& f : Fields()) {
        Byte used = 0;
        std::set<std::string> names;
        for (const Flag& flag : f.flags) {
            // mask & (mask - 1) clears the lowest set bit, leaving zero for a single bit: 0x04 &
            // 0x03 is 0, while 0x06 & 0x05 is 0x04 and fails.
            EXPECT_EQ(flag.mask & (flag.mask - 1), 0) << f.key << "." << flag.name;
            // used gathers the masks seen so far in this byte, so a bit claimed by a second flag
            // fails here.
            EXPECT_EQ(used & flag.mask, 0) << f.key << "." << flag.name;
            used |= flag.mask;
            // insert reports false in second when the name is already in the set, which catches a
            // repeated flag name.
            EXPECT_TRUE(names.insert(flag.name).second) << f.key << "." << flag.name;
        }
    }
}

// Checks both directions: every entry's key resolves to that entry's field and flag, and every key
// spelled as field key, dot and flag name resolves to that field index and flag index.
TEST(Catalogue, EveryKeyLeadsBackToItsFieldOrFlag) {
    std::set<std::string> keys;
    for (const Entry& e : Entries()) {
        EXPECT_TRUE(keys.insert(e.key).second) << e.key;
        // Entries of Reserved fields are checked only for unique keys, not for resolving.
        if (e.TheField().kind == Kind::Reserved)
            continue;
        const Expected<KeyTarget> target = ResolveKey(e.key);
        ASSERT_TRUE(target.ok()) << target.error();
        EXPECT_EQ(target->field, e.field) << e.key;
        EXPECT_EQ(target->flag, e.flag) << e.key;
    }
    // Builds keys such as "options.sms_programming" from the field's key and the flag's name; j,
    // the flag's place in the list, must come back as the flag index.
    for (std::size_t i = 0; i < Fields().size(); ++i) {
        const Field& f = Fields()[i];
        for (std::size_t j = 0; j < f.flags.size(); ++j) {
            const std::string key = f.key + "." + f.flags[j].name;
            const Expected<KeyTarget> target = ResolveKey(key);
            ASSERT_TRUE(target.ok()) << target.error();
            EXPECT_EQ(target->field, static_cast<int>(i)) << key;
            EXPECT_EQ(target->flag, static_cast<int>(j)) << key;
        }
    }
}

// Only neighbouring entries are compared, so entries sharing a group and row must stand next to
// each other in Entries() to be checked; the earlier one must carry a non-empty item caption and
// both the same one.
TEST(Catalogue, RowsSharedByEntriesCarryACaption) {
    const std::vector<Entry>& entries = Entries();
    for (std::size_t i = 1; i < entries.size(); ++i) {
        const Place& a = entries[i - 1].place;
        const Place& b = entries[i].place;
        if (a.group == b.group && a.row == b.row) {
            EXPECT_FALSE(a.item.empty()) << entries[i - 1].key;
            EXPECT_EQ(a.item, b.item) << entries[i].key;
        }
    }
}

// What the window lets an installer enter, as the window was drawn: the
// window takes every range and typing limit from the catalogue, so these
// are the window's own.
TEST(Catalogue, FieldsCarryTheWindowsLimits) {
    // Each row gives the lowest and highest value the window accepts for a numeric field.
    const struct {
        const char* key;
        int low, high;
    } numbers[] = {
        {"sms_confirm_time", 10, 255},
        {"sms_send_attempts", 1, 10},
        {"report_period", 1, 24},
        {"calling_time", 1, 240},
        {"reject_time", 1, 255},
        {"arming_time", 1, 255},
        {"input_delay_time", 1, 255},
        {"siren_time", 1, 255},
        {"outputs[1].off_time", 1, 255},
        {"outputs[2].off_time", 1, 255},
        {"inputs[5].reaction_time", 1, 255},
        {"inputs[7].lock_time", 1, 255},
    };
    // ASSERT_NE leaves the whole test, so one unknown key hides the rows after it.
    for (const auto& c : numbers) {
        const Field* f = FindField(c.key);
        ASSERT_NE(f, nullptr) << c.key;
        EXPECT_EQ(f->low, c.low) << c.key;
        EXPECT_EQ(f->high, c.high) << c.key;
    }
    // 0: the box has no typing limit.
    const struct {
        const char* key;
        std::size_t typed;
    } texts[] = {
        {"pin", 4},
        {"sms_access_code", 4},
        {"sms_centre", 0},
        {"users[1].phone", 13},
        {"users[4].phone", 13},
        {"users[2].name", 0},
        {"users[3].notes", 0},
        {"inputs[1].reactions[1].sms_text", 35},
        {"inputs[8].reactions[2].sms_text", 35},
        {"special[1].reactions[2].sms_text", 35},
        {"special[2].reactions[1].sms_text", 35},
        {"special[3].reactions[1].sms_text", 35},
        {"special[5].reactions[2].sms_text", 35},
    };
    // typed is compared as stored, so a limit of 0 must be stored as 0.
    for (const auto& c : texts) {
        const Field* f = FindField(c.key);
        ASSERT_NE(f, nullptr) << c.key;
        EXPECT_EQ(f->typed, c.typed) << c.key;
    }
}

// Offsets as the record's own table gives them, not as the catalogue computes them.
struct PlaceCase {
    // Used only as the row's test name, through PrintTo and the name generator.
    const char* name;
    const char* key;
    Record record;
    std::size_t offset;
    std::size_t size;
    // The labels from the window's tab down to the box, joined by " › ", compared character for
    // character.
    const char* path;
};

// A failing row names itself in the test list.
void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.name;
}

class CatalogueField : public ::testing::TestWithParam<PlaceCase> {};

// The search keeps the last entry whose key matches; keys are unique by the earlier test, so at
// most one matches.
TEST_P(CatalogueField, LiesWhereTheRecordKeepsItUnderTheWindowsLabels) {
    const PlaceCase& c = GetParam();
    const Entry* entry = nullptr;
    for (const Entry& e : Entries())
        if (e.key == c.key)
            entry = &e;
    ASSERT_NE(entry, nullptr) << c.key;
    const Field& f = entry->TheField();
    EXPECT_EQ(f.record, c.record);
    EXPECT_EQ(f.offset, c.offset);
    // A flag entry shows one bit of one byte, so its size is taken as 1 instead of the field's
    // size, for example options.sms_programming at offset 12.
    EXPECT_EQ(entry->TheFlag() ? 1u : f.size, c.size);
    EXPECT_EQ(LabelPath(*entry), c.path);
}

// Test names come from each row's name, so names must be unique and valid gtest identifiers.
INSTANTIATE_TEST_SUITE_P(
    Keys, CatalogueField,
    ::testing::Values(
        PlaceCase{"Pin", "pin", Record::Settings, 101, 8, "Podstawowe › podstawowe › Pin karty"},
        PlaceCase{"CallingTime", "calling_time", Record::Settings, 10, 1,
                  "Podstawowe › Ustawienia clipa › Dzwoń przez"},
        PlaceCase{
            "SmsProgrammingOption", "options.sms_programming", Record::Settings, 12, 1,
            "Podstawowe › Funkcje programowania przez SMS › Zezwolenie na programowanie sms-em."},
        PlaceCase{
            "ForwardUnknownSms", "clip_user.forward_unknown_sms", Record::Settings, 38, 1,
            "Podstawowe › Niezidentyfikowany SMS › Odsyłaj nierozpoznane SMSy do Użytkownika 1"},
        PlaceCase{"ArmingTimeBox", "special[5].reactions[2].outputs.use_arming_time",
                  Record::Settings, 82, 1, "Podstawowe › Dodatkowe › Załącz \"czas uzbrajania\""},
        PlaceCase{"SecondUserPhone", "users[2].phone", Record::Settings, 141, 16,
                  "numery telefonów › Użytkownik 2 › tel."},
        PlaceCase{"FourthUserNotes", "users[4].notes", Record::UserNotes, 877, 251,
                  "numery telefonów › Użytkownik 4 › Uwagi"},
        PlaceCase{"GroundInputReaction", "inputs[3].reactions[2].outputs", Record::Settings, 46, 1,
                  "Wejścia › Wejście 3 (-) › zanik masy › Reakcja wyjść"},
        PlaceCase{"SupplyInputNotify", "inputs[4].reactions[1].notify", Record::Settings, 63, 1,
                  "Wejścia › Wejście 4 (+) › podanie +12V › Powiadomienie"},
        PlaceCase{"LastInputText", "inputs[8].reactions[2].sms_text", Record::Settings, 744, 37,
                  "Wejścia › Wejście 8 (+) › zanik +12V › Treść wiadomości SMS"},
        PlaceCase{"LockTime", "inputs[5].lock_time", Record::Settings, 20, 1,
                  "Wejścia › Wejście 5 (-) › Blokada wejścia po reakcji"},
        PlaceCase{"PanicInput", "special[3].reactions[1].outputs", Record::Settings, 77, 1,
                  "Wejścia specjalne › Wejście napadowe › podanie masy › Reakcja wyjść"},
        PlaceCase{"ArmingInputEdgesReversed", "special[5].reactions[1].notify", Record::Settings,
                  97, 1, "Wejścia specjalne › Wejście uzbrajające › zanik masy › Powiadomienie"},
        PlaceCase{"OutputConfirmation", "special[1].reactions[2].notify", Record::Settings, 90, 1,
                  "Wyjścia › Potwierdzenie reakcji wyjścia › Wyjście 1, wyłączone › Powiadomienie"},
        PlaceCase{"HiddenSlot", "special[6].reactions[2].sms_text", Record::Settings, 1188, 37,
                  "Niewidoczne w oknie › Wejscie specjalne 6 › reakcja 2 › Treść wiadomości SMS"},
        PlaceCase{"OffCode", "outputs[2].off_code", Record::Settings, 31, 2,
                  "Wyjścia › Wyjście 2 › Kod wyłączenia"},
        PlaceCase{"OffTime", "outputs[1].off_time", Record::Settings, 8, 1,
                  "Wyjścia › Wyjście 1 › Wyłacz wyjście 1 po czasie"},
        PlaceCase{"ReservedBytes", "reserved85", Record::Settings, 85, 4,
                  "Niewidoczne w oknie › Bajty bez znaczenia › bajty zastrzeżone 85–88"},
        PlaceCase{"SirenTime", "siren_time", Record::Settings, 1227, 1,
                  "Podstawowe › Dodatkowe › czas działania wyjścia syreny"}),
    [](const auto& info) { return std::string(info.param.name); });

struct KeyCase {
    const char* name;
    const char* key;
    const char* message; // empty when the key resolves
    // Where a key that resolves leads, as the record's own table gives it.
    Record record = Record::Settings;
    // The defaults let a row for a refused key give only name, key and message.
    std::size_t offset = 0;
    std::size_t size = 0;
    // nullptr means the key names a whole field, and the test then expects flag index -1.
    const char* flag = nullptr; // the flag's name, for a key of one check box
};

// A failing row names itself in the test list.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class KeySpelling : public ::testing::TestWithParam<KeyCase> {};

// The error text is compared first on every row; for a key that resolves, the test relies on
// error() of a successful result equalling the empty message.
TEST_P(KeySpelling, ResolvesToItsFieldOrSaysWhatMayStandThere) {
    const KeyCase& c = GetParam();
    const Expected<KeyTarget> target = ResolveKey(c.key);
    EXPECT_EQ(target.error(), c.message);
    // A refused key has nothing further to check once its message matched.
    if (!target)
        return;
    // Checked before the cast to size_t, since a negative index would become a huge one.
    ASSERT_GE(target->field, 0);
    const Field& f = Fields()[static_cast<std::size_t>(target->field)];
    EXPECT_EQ(f.record, c.record);
    EXPECT_EQ(f.offset, c.offset);
    EXPECT_EQ(f.size, c.size);
    if (c.flag) {
        // Same guard for the flag index before it indexes f.flags.
        ASSERT_GE(target->flag, 0);
        EXPECT_EQ(f.flags[static_cast<std::size_t>(target->flag)].name, c.flag);
    } else {
        EXPECT_EQ(target->flag, -1);
    }
}

// Brackets and dots are two spellings of one place: "users[2].phone" and "users.2.phone" both lead
// to offset 141, size 16; every refusal names what may stand at the failing place, as numbers,
// members or flags.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeySpelling,
    ::testing::Values(
        KeyCase{"Brackets", "users[2].phone", "", Record::Settings, 141, 16},
        KeyCase{"Dots", "users.2.phone", "", Record::Settings, 141, 16},
        KeyCase{"NotesOfAUser", "users[3].notes", "", Record::UserNotes, 595, 251},
        // InputNotify[1][2]: 57 + 2 * 0 + 1.
        KeyCase{"Flag", "inputs[1].reactions[2].notify.clip4", "", Record::Settings, 58, 1,
                "clip4"},
        KeyCase{"OptionFlag", "options.sms_programming", "", Record::Settings, 12, 1,
                "sms_programming"},
        KeyCase{"NumberOutOfRange", "users[5].phone",
                "users[5]: nie ma takiego numeru; możliwe: 1, 2, 3, 4"},
        KeyCase{"UnknownMember", "users[1].fone",
                "users[1].fone: nieznany klucz; możliwe w tym miejscu: phone, name, notes"},
        KeyCase{"UnknownFlag", "options.bit6",
                "options.bit6: nieznany klucz; możliwe w tym miejscu: output1_sms, output2_sms, "
                "output1_auto_off, output2_auto_off, periodic_report, sms_programming"},
        KeyCase{"Group", "outputs[1]",
                "outputs[1]: to grupa pól, nie pole; dalej możliwe: on_code, off_code, off_time"},
        KeyCase{"NotANumber", "users[x].phone", "klucz „users[x].phone” ma niepoprawną postać"},
        KeyCase{"Empty", "", "klucz „” ma niepoprawną postać"},
        KeyCase{"TrailingDot", "pin.", "klucz „pin.” ma niepoprawną postać"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

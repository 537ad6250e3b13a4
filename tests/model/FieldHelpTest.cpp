// The help on every field: a sentence for each field and check box the
// window shows, with its numbers filled in, the range the window takes and
// the key; and the manual's families, each once.

#include "FieldHelp.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace Catalogue;

TEST(FieldHelp, EveryShownFieldAndCheckBoxHasASentence) {
    int described = 0;
    for (const Field& f : Fields()) {
        // A field counts as shown when it is seen and is not reserved.
        const bool shown = f.seen && f.kind != Kind::Reserved;
        // A flags field in list style gets no sentence of its own. Only its check boxes, handled
        // in the loop below, get one.
        if (shown && !(f.kind == Kind::Flags && f.style == FlagStyle::List)) {
            const std::string d = Description(f);
            EXPECT_FALSE(d.empty()) << f.key;
            // A '{' left in the text is a placeholder that was not filled in.
            EXPECT_EQ(d.find('{'), std::string::npos) << f.key << ": " << d;
            ++described;
        }
        for (const Flag& flag : f.flags) {
            // Boxes that are not offered are skipped. A box on a field that is not shown is
            // described only when it stands on its own line.
            if (!flag.offered || (!shown && !flag.ownLine))
                continue;
            const std::string d = Description(f, &flag);
            EXPECT_FALSE(d.empty()) << f.key << "." << flag.name;
            EXPECT_EQ(d.find('{'), std::string::npos) << d;
            ++described;
        }
    }
    // This lower bound fails if the catalogue loses most of its fields or sentences.
    EXPECT_GT(described, 100);
}

struct HelpRow {
    const char* name;
    const char* key; // a field, or a field and a check box's name
    // Fragments that must all occur somewhere in the help text, in any order.
    std::vector<std::string> says;
};

class HelpTexts : public testing::TestWithParam<HelpRow> {};

TEST_P(HelpTexts, SayWhatRangeAndKey) {
    const HelpRow& row = GetParam();
    std::string key = row.key;
    const Flag* flag = nullptr;
    // A key that names no field is split at its last dot into field and check box. For example,
    // "inputs[3].reactions[2].outputs.off2" gives the field "inputs[3].reactions[2].outputs" and
    // the box "off2".
    const Field* field = FindField(key);
    if (!field) {
        const auto dot = key.rfind('.');
        field = FindField(key.substr(0, dot));
        ASSERT_NE(field, nullptr) << key;
        flag = field->FindFlag(key.substr(dot + 1));
        ASSERT_NE(flag, nullptr) << key;
    }
    const std::string text = HelpText(*field, flag);
    for (const std::string& part : row.says)
        EXPECT_NE(text.find(part), std::string::npos) << "«" << part << "» not in:\n" << text;
    // The key line repeats the key as given, including the box's name.
    EXPECT_NE(text.find("Klucz (JSON, --set): " + key), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, HelpTexts,
    testing::Values(
        HelpRow{"TerseLabelExplained",
                "reject_time",
                {"odrzuca przychodzące połączenie", "Zakres: 1–255 s."}},
        HelpRow{"UserNumber",
                "users[2].phone",
                {"użytkownika 2", "najwyżej 13 znaków; co najmniej 3 znaki albo puste"}},
        HelpRow{"Pin", "pin", {"najwyżej 4 znaki, same cyfry; 4 znaki albo puste"}},
        HelpRow{"TenthsOfASecond", "inputs[3].reaction_time", {"wejściu 3", "1–255 × 0,1 s"}},
        HelpRow{"OutputCode",
                "outputs[2].on_code",
                {"wyjście 2", "puste, dopóki nie zaznaczono „załącz/wyłącz wyjście 2 SMSsem”"}},
        HelpRow{"OptionBox", "options.sms_programming", {"kod", "zaznaczone albo nie"}},
        HelpRow{"ReactionBox", "inputs[3].reactions[2].outputs.off2", {"wyłącza wyjście 2"}},
        HelpRow{"NotifyBox", "special[5].reactions[1].notify.clip4", {"użytkownika 4"}},
        HelpRow{
            "ConfirmationText", "special[2].reactions[1].sms_text", {"wyjście 2", "35 znaków"}}),
    [](const testing::TestParamInfo<HelpRow>& info) { return std::string(info.param.name); });

TEST(FieldHelp, TheManualListsEachFamilyOnce) {
    std::set<std::string> keys;
    std::set<Tab> tabs;
    for (const HelpTopic& t : HelpTopics()) {
        // insert reports false for a key already seen, so a family listed twice fails here.
        EXPECT_TRUE(keys.insert(t.key).second) << t.key;
        EXPECT_FALSE(t.text.empty()) << t.key;
        // Families spell their indices as lowercase n and r, as in the keys checked below, so a
        // capital N fails.
        EXPECT_EQ(t.key.find('N'), std::string::npos) << t.key;
        tabs.insert(t.tab);
    }
    EXPECT_TRUE(keys.count("inputs[n].reactions[r].sms_text"));
    EXPECT_TRUE(keys.count("users[n].phone"));
    EXPECT_TRUE(keys.count("inputs[n].reactions[r].outputs.onk"));
    // The topics must cover exactly five distinct tabs.
    EXPECT_EQ(tabs.size(), 5u);
}

} // namespace

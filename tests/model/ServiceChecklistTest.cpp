// The service checklist made from a configuration: only what is in use, in
// the window's words and order, then the items every visit has.

#include "SampleConfigurations.h"
#include "ServiceChecklist.h"

#include <gtest/gtest.h>

namespace {

using Service::ChecklistItem;
using Service::ChecklistOf;

// The items every checklist ends with, in this order.
const std::vector<std::string> FixedKeys = {"supply", "battery", "sim", "antenna", "housing"};

// Reduces the items to their keys, so a whole list, order included, is compared in one check.
std::vector<std::string> KeysOf(const std::vector<ChecklistItem>& items) {
    std::vector<std::string> keys;
    for (const ChecklistItem& item : items)
        keys.push_back(item.key);
    return keys;
}

// Puts the fixed items after those the configuration brings, which is where the checklist places
// them.
std::vector<std::string> WithFixed(std::vector<std::string> keys) {
    keys.insert(keys.end(), FixedKeys.begin(), FixedKeys.end());
    return keys;
}

TEST(ServiceChecklist, WithoutAConfigurationHasTheFixedItemsOnly) {
    // nullptr stands for no configuration at all.
    const std::vector<ChecklistItem> items = ChecklistOf(nullptr);
    EXPECT_EQ(KeysOf(items), FixedKeys);
    for (const ChecklistItem& item : items) {
        EXPECT_FALSE(item.label.empty()) << item.key;
        // Without a configuration there is nothing an item could be expected to show.
        EXPECT_TRUE(item.expected.empty()) << item.key;
    }
}

TEST(ServiceChecklist, NothingInUseGivesTheFixedItemsOnly) {
    const Configuration defaults = Configuration::Defaults();
    // The defaults count as nothing in use, so they bring no item.
    EXPECT_EQ(KeysOf(ChecklistOf(&defaults)), FixedKeys);
}

TEST(ServiceChecklist, EverythingInUseInTheWindowsOrder) {
    const Configuration full = Samples::FullConfiguration();
    const std::vector<ChecklistItem> items = ChecklistOf(&full);
    // Inputs 1–8, the two special inputs, outputs 1 and 2, then clip, report and sms, all before
    // the fixed items.
    EXPECT_EQ(KeysOf(items),
              WithFixed({"input1", "input2", "input3", "input4", "input5", "input6", "input7",
                         "input8", "special1", "special2", "output1", "output2", "clip", "report",
                         "sms"}));
    const ChecklistItem* input3 = Service::FindItem(items, "input3");
    ASSERT_NE(input3, nullptr);
    EXPECT_EQ(input3->label, "Wejście 3 (-)");
    // Both reactions, each on its own line, in the listing's words.
    EXPECT_EQ(input3->expected.find("podanie masy → załącz wyjście 1, syrena; SMS: Jan Kowalski"),
              0u);
    EXPECT_NE(input3->expected.find("\nzanik masy → wyłącz wyjście 1, załącz wyjście 2"),
              std::string::npos);
    EXPECT_EQ(Service::FindItem(items, "special1")->label, "Wejście napadowe");
    EXPECT_EQ(Service::FindItem(items, "special2")->label, "Wejście uzbrajające");
    // The protocol goes to the customer: the access code never shows.
    const ChecklistItem* sms = Service::FindItem(items, "sms");
    EXPECT_NE(sms->expected.find("•"), std::string::npos) << sms->expected;
    // An unknown key gives nullptr rather than an item.
    EXPECT_EQ(Service::FindItem(items, "nothing"), nullptr);
}

// One feature switched on at a time: the item it brings, and what the item
// says should happen.
struct OneInUse {
    // Assignments applied in order over the defaults.
    std::vector<std::string> assignments;
    // Every key the configuration brings before the fixed items, in order, so an extra item fails
    // the row.
    std::vector<std::string> keys;
    // The item whose expectation is searched.
    std::string key;
    std::string expected; // a part of the item's expectation
};

class ServiceChecklistOne : public testing::TestWithParam<OneInUse> {};

TEST_P(ServiceChecklistOne, BringsItsItems) {
    Configuration config = Configuration::Defaults();
    for (const std::string& assignment : GetParam().assignments)
        Samples::Set(config, assignment);
    const std::vector<ChecklistItem> items = ChecklistOf(&config);
    EXPECT_EQ(KeysOf(items), WithFixed(GetParam().keys));
    const ChecklistItem* item = Service::FindItem(items, GetParam().key);
    ASSERT_NE(item, nullptr);
    // Only a part is matched, so the expectation may say more.
    EXPECT_NE(item->expected.find(GetParam().expected), std::string::npos) << item->expected;
}

// A reaction that switches on output 1 brings both the input's item and the output's. A clip user
// together with a phone number brings both output 2 and clip.
INSTANTIATE_TEST_SUITE_P(
    Items, ServiceChecklistOne,
    testing::Values(
        OneInUse{{"inputs[3].reactions[2].outputs=on1", "inputs[3].reactions[2].notify=sms1,sms2"},
                 {"input3", "output1"},
                 "input3",
                 "zanik masy → załącz wyjście 1; SMS: Użytkownik 1, Użytkownik 2"},
        OneInUse{{"inputs[3].reactions[2].outputs=on1"},
                 {"input3", "output1"},
                 "output1",
                 "sterują nim: Wejście 3 (-)"},
        OneInUse{{"options=output2_sms", "outputs[2].on_code=AB"},
                 {"output2"},
                 "output2",
                 "Kod załączenia"},
        OneInUse{{"special[1].reactions[1].notify=sms1"},
                 {"output1"},
                 "output1",
                 "Wyjście 1, załączone → SMS: Użytkownik 1"},
        OneInUse{{"clip_user=output2_toggle", "users[1].phone=600100200"},
                 {"output2", "clip"},
                 "output2",
                 "sterują nim: Clip od użytkownika"},
        OneInUse{{"users[2].phone=600100200"}, {"clip"}, "clip", "Dzwoń przez"},
        OneInUse{{"options=periodic_report"}, {"report"}, "report", "Okres raportu"},
        OneInUse{{"options=sms_programming", "sms_access_code=1234"},
                 {"sms"},
                 "sms",
                 "Kod dostępu przez SMS: „••••”"}),
    // The item's key and the row: one key is brought by several settings.
    [](const testing::TestParamInfo<OneInUse>& info) {
        // The row index keeps names apart: output1 is brought by rows 1 and 3, which gives
        // output1_1 and output1_3.
        return info.param.key + "_" + std::to_string(info.index);
    });

} // namespace

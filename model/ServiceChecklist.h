#pragma once
// What an installer checks on a service visit, made from the configuration
// the module was given: only the inputs, outputs and users in use, each in
// the catalogue's words and in the order of the window's tabs, then the
// items every visit has (supply, battery, SIM card, antenna, housing).
// Keys are stable ("input3", "special1", "output1", "clip", "report",
// "sms", "supply", "battery", "sim", "antenna", "housing"): the command line
// takes them and the register keeps them.

#include "Configuration.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Service {

struct ChecklistItem {
    std::string key;
    std::string label; // "Wejście 3", "Zasilanie", ... (UTF-8)
    // What the module should do, in words: "naruszenie → SMS do użytkowników
    // 1 i 2, załącz Wy 1". Empty for the items every visit has.
    std::string expected;
};

// A site without a version yet: the items every visit has, only.
std::vector<ChecklistItem> ChecklistOf(const Configuration* configuration);

// The item of that key in a checklist, or nullptr.
const ChecklistItem* FindItem(const std::vector<ChecklistItem>& items, std::string_view key);

} // namespace Service

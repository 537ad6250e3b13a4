// The checklist read off the configuration's listing: the window's groups
// that are in use become items, their lines in use say what to expect.

#include "ServiceChecklist.h"

#include "Catalogue.h"
#include "FieldValue.h"
#include "FieldWords.h"
#include "Listing.h"

namespace Service {
namespace {

using Catalogue::ListingGroup;
using Catalogue::ListingLine;
using Catalogue::Tab;

// The customer keeps the protocol that lists these expectations: phone
// numbers, the PIN and the access code stay hidden there.
constexpr Catalogue::WordsStyle Style{true, false};

// The same shape test as RowLine: more than one entry, or one with an item caption, is a reaction.
bool IsReaction(const ListingLine& line) {
    return line.entries.size() > 1 || !line.entries.front()->place.item.empty();
}

// A reaction is in use unless all its parts are idle, and a single value unless its entry is idle,
// so a number is always in use.
bool InUse(const Configuration& config, const ListingLine& line) {
    if (IsReaction(line))
        return !line.unused;
    return !Catalogue::EntryIdle(config, *line.entries.front());
}

// A group's lines in use, one per line of the expectation: a reaction as
// "zanik masy → załącz wyjście 1; SMS: Jan", a value as "Okres raportu: 24 h".
std::string Expected(const Configuration& config, const ListingGroup& group, bool reactionsOnly) {
    // The lines in use are joined by newlines; the result is an empty string when none is in use.
    std::string expected;
    for (const ListingLine& line : group.lines) {
        if (!InUse(config, line) || (reactionsOnly && !IsReaction(line)))
            continue;
        if (!expected.empty())
            expected += '\n';
        expected += line.label + (IsReaction(line) ? " → " : ": ") + line.words;
    }
    return expected;
}

bool AnyReactionInUse(const Configuration& config, const ListingGroup& group) {
    for (const ListingLine& line : group.lines)
        if (IsReaction(line) && InUse(config, line))
            return true;
    return false;
}

// The group's catalogue index, taken from its first line; ListingOf creates a group only together
// with a line.
int GroupOf(const ListingGroup& group) {
    return group.lines.front().entries.front()->place.group;
}

int GroupOfField(std::string_view key) {
    return Catalogue::FindField(key)->place.group;
}

// Searches entries by full key, flag included. The -1 when none matches no listing group, so
// FindGroup then gives null.
int GroupOfEntry(std::string_view key) {
    for (const Catalogue::Entry& entry : Catalogue::Entries())
        if (entry.key == key)
            return entry.place.group;
    return -1;
}

// Tests the flag's mask against the field's whole byte, not one entry's share of it.
bool FlagOn(const Configuration& config, std::string_view key, std::string_view flag) {
    const Catalogue::Field& field = *Catalogue::FindField(key);
    return (Catalogue::ByteOf(config, field) & field.FindFlag(flag)->mask) != 0;
}

// Indexed("outputs", 2) gives "outputs[2]", the bracket spelling of catalogue keys.
std::string Indexed(std::string_view name, int n) {
    return std::string(name) + '[' + std::to_string(n) + ']';
}

// The groups whose reactions or CLIP actions switch output k: "Wejście 1
// (-)", "Wejście napadowe", "Clip od użytkownika".
std::vector<std::string> SwitchedBy(const Configuration& config, int k) {
    std::vector<std::string> sources;
    // Only a repeat of the last label is dropped, so consecutive entries of one group add its
    // label once.
    const auto add = [&sources](const std::string& label) {
        if (sources.empty() || sources.back() != label)
            sources.push_back(label);
    };
    // For output 2 these are the flags "on2" and "off2".
    const std::string on = "on" + std::to_string(k), off = "off" + std::to_string(k);
    for (const Catalogue::Entry& entry : Catalogue::Entries()) {
        const Catalogue::Field& field = entry.TheField();
        const Catalogue::Group& group = Catalogue::Groups()[static_cast<std::size_t>(entry.place.group)];
        // Only non-idle whole reactions on the two inputs tabs count; single-flag entries and
        // other flag styles are skipped.
        if (entry.TheFlag() || field.kind != Catalogue::Kind::Flags ||
            field.style != Catalogue::FlagStyle::Reaction ||
            (group.tab != Tab::Inputs && group.tab != Tab::SpecialInputs) ||
            Catalogue::EntryIdle(config, entry))
            continue;
        if (FlagOn(config, field.key, on) || FlagOn(config, field.key, off))
            add(group.label);
    }
    const std::string output = "output" + std::to_string(k);
    // The CLIP fields name their actions per output, as in "output2_toggle", and each field with
    // one on adds its own label.
    for (const char* key : {"clip_user", "clip_unknown"})
        for (const char* action : {"_on", "_off", "_toggle"})
            if (FlagOn(config, key, output + action))
                add(Catalogue::FindField(key)->label);
    return sources;
}

// Output k in use: something switches it, or its own group or its
// confirmation has a value in use.
void AddOutput(const Configuration& config, const ListingGroup& group,
               const std::vector<Catalogue::ListingTab>& tabs, int k,
               std::vector<ChecklistItem>& items) {
    std::vector<std::string> parts;
    const std::vector<std::string> sources = SwitchedBy(config, k);
    if (!sources.empty()) {
        std::string by = "sterują nim: ";
        for (std::size_t i = 0; i < sources.size(); ++i)
            by += (i ? ", " : "") + sources[i];
        parts.push_back(by);
    }
    bool ownInUse = false;
    // Only non-number lines decide, since number lines are always in use and would alone put every
    // output in the checklist. Once any of them is in use, the whole group's expectation, numbers
    // included, is added.
    for (const ListingLine& line : group.lines)
        if (line.entries.front()->TheField().kind != Catalogue::Kind::Number &&
            InUse(config, line))
            ownInUse = true;
    if (ownInUse)
        parts.push_back(Expected(config, group, false));
    // The confirmation of output k is the special slot k.
    const std::string confirmation = Indexed("special", k) + ".";
    // The confirmation is looked for in every tab's groups, not only the output's own.
    for (const Catalogue::ListingTab& tab : tabs)
        for (const ListingGroup& other : tab.groups)
            for (const ListingLine& line : other.lines)
                if (IsReaction(line) && line.entries.front()->key.starts_with(confirmation) &&
                    InUse(config, line))
                    parts.push_back(line.label + " → " + line.words);
    // An output that nothing switches and with nothing in use gets no item.
    if (parts.empty())
        return;
    std::string expected;
    for (const std::string& part : parts)
        expected += (expected.empty() ? "" : "\n") + part;
    items.push_back({"output" + std::to_string(k), group.label, expected});
}

// The pointer is into tabs and stays valid only as long as tabs does.
const ListingGroup* FindGroup(const std::vector<Catalogue::ListingTab>& tabs, int group) {
    for (const Catalogue::ListingTab& tab : tabs)
        for (const ListingGroup& g : tab.groups)
            if (GroupOf(g) == group)
                return &g;
    return nullptr;
}

void AddSettings(const Configuration& config, const std::vector<Catalogue::ListingTab>& tabs,
                 std::vector<ChecklistItem>& items) {
    for (const Catalogue::ListingTab& tab : tabs) {
        // n counts every group of the tab, used or not, so "input3" is always the tab's third
        // group; it restarts with each tab.
        int n = 0;
        if (tab.tab == Tab::Inputs || tab.tab == Tab::SpecialInputs)
            for (const ListingGroup& group : tab.groups) {
                ++n;
                if (AnyReactionInUse(config, group))
                    items.push_back({(tab.tab == Tab::Inputs ? "input" : "special") +
                                         std::to_string(n),
                                     group.label, Expected(config, group, true)});
            }
    }
    // Each output's group is found through its off_time field.
    for (int k = 1; k <= OutputCount; ++k)
        if (const ListingGroup* group =
                FindGroup(tabs, GroupOfField(Indexed("outputs", k) + ".off_time")))
            AddOutput(config, *group, tabs, k, items);

    // The CLIP item depends on any user having a phone number.
    bool anyNumber = false;
    for (int k = 1; k <= UserCount; ++k)
        anyNumber = anyNumber ||
                    !Catalogue::TextOf(config, *Catalogue::FindField(Indexed("users", k) + ".phone"))
                         .empty();
    struct Optional {
        const char* key;
        bool inUse;
        int group;
    };
    // The options flags are looked up by entry key, since each such flag is an entry with its own
    // place.
    for (const Optional& optional :
         {Optional{"clip", anyNumber, GroupOfField("clip_user")},
          Optional{"report", FlagOn(config, "options", "periodic_report"),
                   GroupOfEntry("options.periodic_report")},
          Optional{"sms", FlagOn(config, "options", "sms_programming"),
                   GroupOfEntry("options.sms_programming")}}) {
        if (!optional.inUse)
            continue;
        if (const ListingGroup* group = FindGroup(tabs, optional.group))
            items.push_back({optional.key, group->label, Expected(config, *group, false)});
    }
}

} // namespace

std::vector<ChecklistItem> ChecklistOf(const Configuration* configuration) {
    std::vector<ChecklistItem> items;
    // Without a configuration, only the fixed items below are returned.
    if (configuration)
        AddSettings(*configuration, Catalogue::ListingOf(*configuration, Style), items);
    // What every visit checks, whatever the module was told to do.
    for (auto [key, label] : {std::pair{"supply", "Zasilanie"},
                              std::pair{"battery", "Akumulator"},
                              std::pair{"sim", "Karta SIM: PIN i konto"},
                              std::pair{"antenna", "Antena i zasięg sieci"},
                              std::pair{"housing", "Obudowa i styk sabotażowy"}})
        items.push_back({key, label, {}});
    return items;
}

// Returns the first item with the key, or null; the pointer is into items.
const ChecklistItem* FindItem(const std::vector<ChecklistItem>& items, std::string_view key) {
    for (const ChecklistItem& item : items)
        if (item.key == key)
            return &item;
    return nullptr;
}

} // namespace Service

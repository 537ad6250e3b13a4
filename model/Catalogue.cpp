// The catalogue built once, its entries in the window's order and lookups by key.

#include "Catalogue.h"

#include "CatalogueTable.h"

#include <algorithm>
#include <unordered_map>

namespace Catalogue {
namespace {

// The table is built on the first call and kept for the program's life, so every lookup below
// shares one copy.
const Table& TheTable() {
    static const Table table = BuildTable();
    return table;
}

// A flag byte shows its bits without a line of their own as one entry;
// every own-line check box is an entry of its own.
std::vector<Entry> BuildEntries() {
    const std::vector<Field>& fields = Fields();
    struct Ordered {
        Entry entry;
        std::size_t sequence;
    };
    // The sequence records the order in which entries were added: the sort uses it as the last
    // tie-break, so entries sharing a group and row keep the catalogue's order.
    std::vector<Ordered> all;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Field& f = fields[i];
        Entry whole;
        whole.field = static_cast<int>(i);
        whole.key = f.key;
        whole.label = f.label;
        whole.place = f.place;
        // A flag byte's own entry shows only the bits that have no line of their own. For example,
        // with own-line bits 0x04 and 0x10, its mask is 0xEB. Other kinds keep the default mask
        // 0xFF.
        if (f.kind == Kind::Flags)
            whole.mask = static_cast<Byte>(~f.OwnLineMask());
        // When every bit of a flag byte has its own line, the mask is 0, so the byte gets no entry
        // of its own and each bit still belongs to exactly one entry.
        if (whole.mask != 0)
            all.push_back({whole, all.size()});
        for (std::size_t j = 0; j < f.flags.size(); ++j) {
            const Flag& flag = f.flags[j];
            if (!flag.ownLine)
                continue;
            Entry own;
            own.field = static_cast<int>(i);
            own.flag = static_cast<int>(j);
            own.mask = flag.mask;
            // The key joins the field's key and the flag's name with a dot, as in
            // "inputs[3].reactions[2].outputs.on1".
            own.key = f.key + "." + flag.name;
            own.label = flag.label;
            own.place = *flag.ownLine;
            all.push_back({own, all.size()});
        }
    }
    // Entries are ordered by group index, then row. The row's caption (item) plays no part in the
    // order.
    std::stable_sort(all.begin(), all.end(), [](const Ordered& a, const Ordered& b) {
        if (a.entry.place.group != b.entry.place.group)
            return a.entry.place.group < b.entry.place.group;
        if (a.entry.place.row != b.entry.place.row)
            return a.entry.place.row < b.entry.place.row;
        return a.sequence < b.sequence;
    });
    std::vector<Entry> entries;
    entries.reserve(all.size());
    for (Ordered& o : all)
        entries.push_back(std::move(o.entry));
    return entries;
}

const std::unordered_map<std::string_view, int>& KeyIndex() {
    // The views point into the keys of the static table, which outlives this map. With a duplicate
    // key, emplace keeps the first field's index.
    static const std::unordered_map<std::string_view, int> index = [] {
        std::unordered_map<std::string_view, int> m;
        const std::vector<Field>& fields = Fields();
        for (std::size_t i = 0; i < fields.size(); ++i)
            m.emplace(fields[i].key, static_cast<int>(i));
        return m;
    }();
    return index;
}

std::string PlacePath(const Place& place) {
    const Group& group = Groups()[static_cast<std::size_t>(place.group)];
    std::string path = std::string(TabLabel(group.tab)) + " › " + group.label;
    // A row without a caption adds no third part to the path.
    if (!place.item.empty())
        path += " › " + place.item;
    return path;
}

} // namespace

// All named bits of the byte, whether or not they have their own line.
Byte Field::NamedMask() const {
    Byte m = 0;
    for (const Flag& f : flags)
        m |= f.mask;
    return m;
}

Byte Field::OwnLineMask() const {
    Byte m = 0;
    for (const Flag& f : flags)
        if (f.ownLine)
            m |= f.mask;
    return m;
}

const Flag* Field::FindFlag(std::string_view name) const {
    for (const Flag& f : flags)
        if (f.name == name)
            return &f;
    return nullptr;
}

const Field& Entry::TheField() const {
    return Fields()[static_cast<std::size_t>(field)];
}

const Flag* Entry::TheFlag() const {
    // A flag index of -1 marks an entry for a whole field.
    return flag < 0 ? nullptr : &TheField().flags[static_cast<std::size_t>(flag)];
}

const std::vector<Group>& Groups() {
    return TheTable().groups;
}
const std::vector<Field>& Fields() {
    return TheTable().fields;
}

const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = BuildEntries();
    return entries;
}

int FieldIndex(std::string_view key) {
    const auto& index = KeyIndex();
    const auto it = index.find(key);
    return it == index.end() ? -1 : it->second;
}

const Field* FindField(std::string_view key) {
    const int i = FieldIndex(key);
    return i < 0 ? nullptr : &Fields()[static_cast<std::size_t>(i)];
}

std::string_view TabLabel(Tab tab) {
    // Tab::Unseen, and any value outside the listed tabs, fall through to the label after the
    // switch.
    switch (tab) {
    case Tab::Basic:
        return "Podstawowe";
    case Tab::Phones:
        return "numery telefonów";
    case Tab::Inputs:
        return "Wejścia";
    case Tab::SpecialInputs:
        return "Wejścia specjalne";
    case Tab::Outputs:
        return "Wyjścia";
    case Tab::Unseen:
        break;
    }
    return "Niewidoczne w oknie";
}

std::string LabelPath(const Entry& entry) {
    return PlacePath(entry.place) + " › " + entry.label;
}

std::string LabelPath(const Field& field) {
    return PlacePath(field.place) + " › " + field.label;
}

} // namespace Catalogue

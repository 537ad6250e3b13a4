// The listing: the catalogue's entries in the window's order, the parts of
// one reaction joined into one line.

#include "Listing.h"

#include "FieldWords.h"

namespace Catalogue {
namespace {

// A row of one entry with no item caption is a plain value with its own label. Anything else is a
// reaction, captioned by the first entry's item and made of the parts that are not idle, joined by
// "; ".
ListingLine RowLine(const Configuration& config, const std::vector<const Entry*>& row,
                    WordsStyle style) {
    ListingLine line;
    line.entries = row;
    const Entry& first = *row.front();
    if (row.size() == 1 && first.place.item.empty()) {
        line.label = first.label;
        line.words = EntryWords(config, first, style);
        return line;
    }
    line.label = first.place.item;
    for (const Entry* e : row) {
        if (EntryIdle(config, *e))
            continue;
        line.words += (line.words.empty() ? "" : "; ") + EntryPart(config, *e, style);
    }
    line.unused = line.words.empty();
    // When every part is idle, the line reads UnusedReaction and unused is set for callers.
    if (line.unused)
        line.words = UnusedReaction;
    return line;
}

} // namespace

std::vector<ListingTab> ListingOf(const Configuration& config, WordsStyle style) {
    std::vector<ListingTab> tabs;
    const std::vector<Entry>& entries = Entries();
    // Rows are consecutive runs of entries with equal group and row, so a row's entries must sit
    // together in Entries().
    for (std::size_t i = 0; i < entries.size();) {
        // One row: the entries that share a group and a row number.
        std::vector<const Entry*> row{&entries[i]};
        std::size_t next = i + 1;
        while (next < entries.size() && entries[next].place.group == entries[i].place.group &&
               entries[next].place.row == entries[i].place.row)
            row.push_back(&entries[next++]);

        const Group& group = Groups()[static_cast<std::size_t>(entries[i].place.group)];
        // A new tab or group starts only when it differs from the previous one, so the listing
        // follows the entries' order.
        if (tabs.empty() || tabs.back().tab != group.tab)
            tabs.push_back({group.tab, std::string(TabLabel(group.tab)), {}});
        std::vector<ListingGroup>& groups = tabs.back().groups;
        if (groups.empty() || groups.back().label != group.label)
            groups.push_back({group.label, {}});
        groups.back().lines.push_back(RowLine(config, row, style));
        i = next;
    }
    return tabs;
}

std::string ListingText(const Configuration& config) {
    std::string out;
    for (const ListingTab& tab : ListingOf(config)) {
        // A blank line separates tabs and precedes each group label, and each value line is
        // indented by two spaces.
        out += (out.empty() ? "" : "\n") + std::string("== ") + tab.label + " ==\n";
        for (const ListingGroup& group : tab.groups) {
            out += "\n" + group.label + "\n";
            for (const ListingLine& line : group.lines)
                out += "  " + line.label + ": " + line.words + "\n";
        }
    }
    return out;
}

} // namespace Catalogue

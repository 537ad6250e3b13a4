#pragma once
// A configuration as an installer reads it: tab by tab, group by group, with
// the window's labels and every value in words. The lines are given as data
// for the printed report and as plain text for the command line.

#include "Catalogue.h"

#include <string>
#include <vector>

namespace Catalogue {

struct ListingLine {
    std::string label; // "Pin karty", or the row's caption: "zanik masy"
    std::string words; // "„1234”", or a reaction: "załącz wyjście 1; SMS: Jan; treść: „Alarm”"
    std::vector<const Entry*> entries;
};

struct ListingGroup {
    std::string label;
    std::vector<ListingLine> lines;
};

struct ListingTab {
    Tab tab;
    std::string label;
    std::vector<ListingGroup> groups;
};

// A reaction whose parts all do nothing reads as this.
inline constexpr std::string_view UnusedReaction = "nieużywana";

std::vector<ListingTab> ListingOf(const Configuration& config);

// The listing as text, one tab after another.
std::string ListingText(const Configuration& config);

} // namespace Catalogue

#pragma once
// A configuration as an installer reads it: tab by tab, group by group, with
// the window's labels and every value in words. The lines are given as data
// for the printed report and as plain text for the command line.

#include "Catalogue.h"
#include "FieldWords.h"

#include <string>
#include <vector>

namespace Catalogue {

struct ListingLine {
    std::string label; // "Pin karty", or the row's caption: "zanik masy"
    std::string words; // "„1234”", or a reaction: "załącz wyjście 1; SMS: Jan; treść: „Alarm”"
    std::vector<const Entry*> entries;
    bool unused = false; // a reaction whose parts all do nothing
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

// A reaction whose parts all do nothing reads as this in the listing, and
// as NoReaction in the printed report, whose reader is the customer.
inline constexpr std::string_view UnusedReaction = "nieużywana";
inline constexpr std::string_view NoReaction = "brak reakcji";

std::vector<ListingTab> ListingOf(const Configuration& config, WordsStyle style = {});

// The listing as text, one tab after another.
std::string ListingText(const Configuration& config);

} // namespace Catalogue

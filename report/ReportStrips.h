#pragma once
// The report cut into strips that run the width of the page: a heading, a
// table's header, one row of a table (a group with its reactions), one
// label with its value. The pages are filled strip by strip; a strip is
// kept whole when it fits on a page and cut between its lines when it does
// not.

#include "ReportLayout.h"

#include <optional>

namespace Report {

class Metrics;

struct Strip {
    qreal height = 0;
    std::vector<PlacedLine> lines; // relative to the strip's top
    std::vector<Rule> rules;
    std::vector<QRectF> shades;

    void MoveDown(qreal dy);
    // Cuts the strip so that its first part takes at most room: the lines
    // that end within room stay, the rest move to the second part with the
    // space between them kept. No first part when nothing would stay.
    std::pair<std::optional<Strip>, Strip> Cut(qreal room) const;
};

struct Item {
    Strip strip;
    qreal spaceBefore = 0;     // dropped at the top of a page
    bool keepWithNext = false; // a heading stays with what it heads
    int header = -1;           // the table's header, repeated when the table goes on to a new page
};

struct Strips {
    std::vector<Item> items;
    std::vector<Strip> headers;
};

Strips StripsOf(const Content& content, const Metrics& metrics, qreal width);

} // namespace Report

// The content measured into strips: the title with what it is about, the
// section and group headings, lists of labels and values, and tables whose
// column widths follow what their cells hold.

#include "ReportStrips.h"

#include "ReportMetrics.h"

#include <algorithm>

namespace Report {
namespace {

// Millimetres.
constexpr qreal CellPadX = 1.2;
constexpr qreal CellPadY = 0.9;
constexpr qreal PairPadY = 0.45;
constexpr qreal PairGap = 3;
// Section and heading spaces become the headings' spaceBefore; TableSpace is used only for a table
// without its own heading.
constexpr qreal SectionSpace = 7;
constexpr qreal HeadingSpace = 3.5;
constexpr qreal TableSpace = 1.5;
// A cell narrower than this is not wrapped ("Wejście 3 (-)", "5 × 0,1 s").
constexpr qreal ShortCell = 28;
// No single word may claim more of a table's width than this.
constexpr qreal LongestWordShare = 0.3;
// Room for the rounding of Qt's line breaking, so that a text measured to
// fit is not broken before its last word.
constexpr qreal FitSlack = 0.4;
// Labels of lists take at most this share of the width.
constexpr qreal LabelShare = 0.42;

// Plain cells and any unlisted look print as Body.
Role RoleOf(const Cell& cell) {
    switch (cell.look) {
    case Cell::Look::Name:
        return Role::Name;
    case Cell::Look::Quiet:
        return Role::Quiet;
    case Cell::Look::Plain:
        break;
    }
    return Role::Body;
}

struct Need {
    qreal least = 0;     // the column cannot be narrower
    qreal preferred = 0; // everything on one line
};

// Widths that fill available: every column gets its least width, and what
// is left goes to the columns in proportion to how much more they want.
std::vector<qreal> Widths(const std::vector<Need>& needs, qreal available) {
    // With needs (least 10, preferred 40) and (20, 20) in 50, neither sum fits exactly. Preferred
    // 60 is over 50 and least 30 is under it, so the third case gives 10 + 20 × 30 / 30 = 30 and
    // 20 + 0 = 20. When even the least widths overflow, they are scaled down below their least.
    // When every preferred width is zero, the width is split equally.
    qreal least = 0;
    qreal preferred = 0;
    for (const Need& n : needs) {
        least += n.least;
        preferred += n.preferred;
    }
    std::vector<qreal> widths;
    for (const Need& n : needs) {
        if (preferred <= available)
            widths.push_back(preferred > 0 ? n.preferred * available / preferred
                                           : available / qreal(needs.size()));
        else if (least >= available)
            widths.push_back(n.least * available / least);
        else
            widths.push_back(n.least +
                             (available - least) * (n.preferred - n.least) / (preferred - least));
    }
    return widths;
}

class Measure {
public:
    Measure(const Metrics& m, qreal width) : m_m(m), m_width(width) {}

    // A heading is kept with what follows it, so the page flow does not leave it alone at a page's
    // foot.
    Item Heading(const QString& text, Role role, qreal space) const {
        Item item;
        item.spaceBefore = m_m.Mm(space);
        item.keepWithNext = true;
        item.strip.height = m_m.Wrap(text, role, 0, 0, m_width, item.strip.lines);
        // A section heading gets a full-width rule 0.6 mm under its text and 2.2 mm of space below
        // the rule; other headings get 0.8 mm.
        if (role == Role::Section) {
            const qreal y = item.strip.height + m_m.Mm(0.6);
            item.strip.rules.push_back({QLineF(0, y, m_width, y), false});
            item.strip.height = y + m_m.Mm(2.2);
        } else {
            item.strip.height += m_m.Mm(0.8);
        }
        return item;
    }

    // The label and the value wrap side by side from the same top padding; the taller of the two
    // sets the height. The value column starts after the shared label width and the gap.
    Item Pair(const QString& label, const QString& value, qreal labelWidth) const {
        Item item;
        const qreal pad = m_m.Mm(PairPadY);
        const qreal valueX = labelWidth + m_m.Mm(PairGap);
        Strip& s = item.strip;
        const qreal h =
            std::max(m_m.Wrap(label, Role::Label, 0, pad, labelWidth, s.lines),
                     m_m.Wrap(value, Role::Body, valueX, pad, m_width - valueX, s.lines));
        s.height = h + 2 * pad;
        return item;
    }

    void AddTable(const Table& table, std::vector<Item>& items, Strips& strips) const {
        if (!table.heading.isEmpty())
            items.push_back(Heading(table.heading, Role::Heading, HeadingSpace));
        const std::size_t leadCount = static_cast<std::size_t>(table.leadHeaders.size());
        // xs holds the column edges, one more than the columns: widths 30 and 20 give 0, 30, 50.
        const std::vector<qreal> widths = ColumnWidths(table);
        std::vector<qreal> xs{0};
        for (qreal w : widths)
            xs.push_back(xs.back() + w);

        // The header strip is stored once and copied as the table's first item. Each row item
        // carries its index, so the page flow can repeat the header on a new page.
        strips.headers.push_back(HeaderStrip(table, xs));
        const int header = static_cast<int>(strips.headers.size()) - 1;
        Item head;
        head.strip = strips.headers.back();
        // A table with a heading gets no space of its own, because the heading item already has
        // it.
        head.spaceBefore = m_m.Mm(table.heading.isEmpty() ? TableSpace : 0);
        head.keepWithNext = true;
        items.push_back(head);
        for (const Row& row : table.rows) {
            Item item;
            item.strip = RowStrip(row, leadCount, xs);
            item.header = header;
            items.push_back(std::move(item));
        }
    }

private:
    // The cells of a sub-row with the column each starts in.
    template <class F>
    static void ForEachSubCell(const std::vector<Cell>& sub, std::size_t leadCount, F f) {
        // Sub-row cells start after the lead columns, and each moves the column on by its span, at
        // least 1.
        std::size_t column = leadCount;
        for (const Cell& cell : sub) {
            f(cell, column);
            column += static_cast<std::size_t>(std::max(1, cell.span));
        }
    }

    std::vector<qreal> ColumnWidths(const Table& table) const {
        const std::size_t leadCount = static_cast<std::size_t>(table.leadHeaders.size());
        std::vector<Need> needs(leadCount + static_cast<std::size_t>(table.subHeaders.size()));
        // Both side paddings plus slack, added to every measured width.
        const qreal pad = 2 * m_m.Mm(CellPadX) + m_m.Mm(FitSlack);
        const qreal wordCap = m_width * LongestWordShare;
        const auto headerNeed = [&](const QString& text, std::size_t column) {
            // A header wraps at its words rather than widen its column.
            const qreal word = std::min(m_m.LongestWord(text, Role::Header), wordCap) + pad;
            needs[column].least = std::max(needs[column].least, word);
            needs[column].preferred = std::max(needs[column].preferred, word);
        };
        const auto cellNeed = [&](const Cell& cell, std::size_t column) {
            // Spanning cells, such as an unused reaction, set no column's need; their width
            // follows the columns they cover.
            if (cell.span != 1 || column >= needs.size())
                return;
            const Role role = RoleOf(cell);
            const qreal natural = m_m.NaturalWidth(cell.text, role) + pad;
            // A cell up to 28 mm wide must stay on one line. A longer one may wrap down to its
            // longest word, capped at 30 % of the table's width.
            const qreal least = natural <= m_m.Mm(ShortCell)
                                    ? natural
                                    : std::min(m_m.LongestWord(cell.text, role), wordCap) + pad;
            needs[column].least = std::max(needs[column].least, least);
            needs[column].preferred = std::max(needs[column].preferred, natural);
        };
        for (std::size_t j = 0; j < leadCount; ++j)
            headerNeed(table.leadHeaders[static_cast<qsizetype>(j)], j);
        for (qsizetype j = 0; j < table.subHeaders.size(); ++j)
            headerNeed(table.subHeaders[j], leadCount + static_cast<std::size_t>(j));
        for (const Row& row : table.rows) {
            for (std::size_t j = 0; j < row.lead.size(); ++j)
                cellNeed(row.lead[j], j);
            for (const std::vector<Cell>& sub : row.sub)
                ForEachSubCell(sub, leadCount, cellNeed);
        }
        return Widths(needs, m_width);
    }

    // The text of a cell from column first over span columns; returns the
    // cell's height with its padding.
    qreal PlaceCell(const QString& text, Role role, const std::vector<qreal>& xs, std::size_t first,
                    int span, qreal top, Strip& strip) const {
        // The end column is clamped to the last edge, so a span past the last column ends at the
        // table's right side.
        const std::size_t last =
            std::min(xs.size() - 1, first + static_cast<std::size_t>(std::max(1, span)));
        const qreal padX = m_m.Mm(CellPadX);
        const qreal padY = m_m.Mm(CellPadY);
        const qreal width = xs[last] - xs[first] - 2 * padX;
        return m_m.Wrap(text, role, xs[first] + padX, top + padY, width, strip.lines) + 2 * padY;
    }

    Strip HeaderStrip(const Table& table, const std::vector<qreal>& xs) const {
        Strip s;
        // Lead headers come first and sub-headers after them, so sub-header j sits in column
        // leadCount + j, the column of its cells.
        const QStringList headers = table.leadHeaders + table.subHeaders;
        for (qsizetype j = 0; j < headers.size(); ++j)
            s.height = std::max(s.height, PlaceCell(headers[j], Role::Header, xs,
                                                    static_cast<std::size_t>(j), 1, 0, s));
        // The grey shade covers the full width down to the tallest header cell, and a dark rule
        // closes it.
        s.shades.push_back(QRectF(0, 0, m_width, s.height));
        s.rules.push_back({QLineF(0, s.height, m_width, s.height), false});
        return s;
    }

    Strip RowStrip(const Row& row, std::size_t leadCount, const std::vector<qreal>& xs) const {
        Strip s;
        // Lead cells all start at the top and span every sub-row; sub-rows stack below one
        // another.
        qreal leadHeight = 0;
        for (std::size_t j = 0; j < row.lead.size(); ++j)
            leadHeight = std::max(leadHeight, PlaceCell(row.lead[j].text, RoleOf(row.lead[j]), xs,
                                                        j, row.lead[j].span, 0, s));
        qreal top = 0;
        for (std::size_t r = 0; r < row.sub.size(); ++r) {
            qreal height = 0;
            ForEachSubCell(row.sub[r], leadCount, [&](const Cell& cell, std::size_t column) {
                height = std::max(
                    height, PlaceCell(cell.text, RoleOf(cell), xs, column, cell.span, top, s));
            });
            top += height;
            // A light rule runs between sub-rows from the first sub column to the right edge; none
            // follows the last sub-row.
            if (r + 1 < row.sub.size())
                s.rules.push_back({QLineF(xs[leadCount], top, m_width, top), true});
        }
        // The row is as tall as the taller of its lead cells and its stacked sub-rows, and a dark
        // rule closes it.
        s.height = std::max(leadHeight, top);
        s.rules.push_back({QLineF(0, s.height, m_width, s.height), false});
        return s;
    }

    const Metrics& m_m;
    qreal m_width;
};

// One width for the labels of every list, so that the values line up from
// the title to the last section.
qreal LabelWidth(const Content& content, const Metrics& m, qreal width) {
    // Labels of the about list and of every list block are measured together, so all values start
    // at one x. The width is capped at 42 % of the body width.
    qreal widest = 0;
    for (const auto& [label, value] : content.about)
        widest = std::max(widest, m.NaturalWidth(label, Role::Label));
    for (const Section& section : content.sections)
        for (const Block& block : section.blocks)
            if (const auto* pairs = std::get_if<Pairs>(&block))
                for (const auto& [label, value] : pairs->rows)
                    widest = std::max(widest, m.NaturalWidth(label, Role::Label));
    return std::min(widest + m.Mm(FitSlack), width * LabelShare);
}

} // namespace

void Strip::MoveDown(qreal dy) {
    for (PlacedLine& line : lines)
        line.box.translate(0, dy);
    for (Rule& rule : rules)
        rule.line.translate(0, dy);
    for (QRectF& shade : shades)
        shade.translate(0, dy);
}

// Lines at tops 0, 10 and 20, each 8 high, cut at room 25: the third ends at 28, so shift is 20.
// The first part keeps two lines and is 25 high, and the rest starts with the third line at 0.
std::pair<std::optional<Strip>, Strip> Strip::Cut(qreal room) const {
    // The rest starts with the first line that does not fit.
    qreal shift = height;
    for (const PlacedLine& line : lines)
        if (line.box.bottom() > room)
            shift = std::min(shift, line.box.top());
    Strip first;
    Strip rest;
    // The first part is as tall as the room, so it fills the page down to the cut.
    first.height = room;
    rest.height = height - shift;
    for (const PlacedLine& line : lines)
        (line.box.bottom() <= room ? first : rest).lines.push_back(line);
    // A rule that falls between the two parts is the page break's own: dropped.
    for (const Rule& rule : rules) {
        // Rules and shades between the room and the rest's start are dropped, as is a shade that
        // crosses the cut.
        const qreal y = std::max(rule.line.y1(), rule.line.y2());
        if (y <= room)
            first.rules.push_back(rule);
        else if (y >= shift)
            rest.rules.push_back(rule);
    }
    for (const QRectF& shade : shades) {
        if (shade.bottom() <= room)
            first.shades.push_back(shade);
        else if (shade.top() >= shift)
            rest.shades.push_back(shade);
    }
    rest.MoveDown(-shift);
    // When no line fits the room, nothing is cut and the whole strip is returned as the rest.
    if (first.lines.empty())
        return {std::nullopt, *this};
    return {std::move(first), std::move(rest)};
}

Strips StripsOf(const Content& content, const Metrics& m, qreal width) {
    Strips strips;
    const Measure measure(m, width);
    const qreal labelWidth = LabelWidth(content, m, width);

    Item title = measure.Heading(content.title, Role::Title, 0);
    // The title keeps 2 mm more below it than a group heading would.
    title.strip.height += m.Mm(2);
    strips.items.push_back(std::move(title));
    // The about pairs use the same label width as the sections' lists.
    for (const auto& [label, value] : content.about)
        strips.items.push_back(measure.Pair(label, value, labelWidth));

    for (const Section& section : content.sections) {
        strips.items.push_back(measure.Heading(section.heading, Role::Section, SectionSpace));
        for (const Block& block : section.blocks) {
            // A table adds its own heading item; a list gets its heading here.
            if (const auto* table = std::get_if<Table>(&block)) {
                measure.AddTable(*table, strips.items, strips);
                continue;
            }
            const Pairs& pairs = std::get<Pairs>(block);
            strips.items.push_back(measure.Heading(pairs.heading, Role::Heading, HeadingSpace));
            for (const auto& [label, value] : pairs.rows)
                strips.items.push_back(measure.Pair(label, value, labelWidth));
        }
    }
    return strips;
}

} // namespace Report

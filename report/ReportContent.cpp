// The report's content from the catalogue's listing: sections by tab,
// tables where groups share a shape, lists of values elsewhere.

#include "ReportContent.h"

#include "FieldWords.h"
#include "Listing.h"
#include "Version.h"

namespace Report {
namespace {

using Catalogue::ListingGroup;
using Catalogue::ListingLine;

// A line of the reaction kind (the parts of one reaction on one row of the
// window) as opposed to a single value with its label.
bool IsReaction(const ListingLine& line) {
    // A line counts as a reaction when it has more than one entry, or when its first entry's place
    // names an item; a single entry with an empty item is a plain value with its label.
    return line.entries.size() > 1 || !line.entries.front()->place.item.empty();
}

// What makes groups fit under one header: the labels of their values and
// of their reactions' parts, and how many reactions they have.
struct Shape {
    // Labels of the group's non-reaction lines, in their order.
    std::vector<std::string> values;
    // Labels of the entries of the group's first reaction only; later reactions add only to the
    // count.
    std::vector<std::string> parts;
    std::size_t reactions = 0;

    // The defaulted comparison takes all three members in order, so two groups match only when
    // their value labels, part labels and number of reactions all agree.
    bool operator==(const Shape&) const = default;
};

Shape ShapeOf(const ListingGroup& group) {
    Shape shape;
    for (const ListingLine& line : group.lines) {
        if (!IsReaction(line)) {
            shape.values.push_back(line.label);
            continue;
        }
        // The post-increment makes this true only for the first reaction line, so the parts are
        // taken once however many reactions follow.
        if (shape.reactions++ == 0)
            for (const Catalogue::Entry* e : line.entries)
                shape.parts.push_back(e->label);
    }
    return shape;
}

// Turns the listing's tabs into sections; it keeps the configuration by reference, so it must not
// outlive the configuration it was given.
class Builder {
public:
    Builder(const Configuration& config, Catalogue::WordsStyle style)
        : m_config(config), m_style(style) {}

    // The first cell is the line's label and sits under the empty first sub-header. Each entry's
    // words fill one cell after it. An unused line gets one Quiet cell spanning as many columns as
    // it has entries, so it covers the same columns: three entries give the label and one cell of
    // span 3.
    std::vector<Cell> ReactionCells(const ListingLine& line) const {
        std::vector<Cell> cells{{QString::fromStdString(line.label)}};
        if (line.unused) {
            cells.push_back({QString::fromStdString(std::string(Catalogue::NoReaction)),
                             static_cast<int>(line.entries.size()), Cell::Look::Quiet});
            return cells;
        }
        for (const Catalogue::Entry* e : line.entries)
            cells.push_back({QString::fromStdString(Catalogue::EntryWords(m_config, *e, m_style))});
        return cells;
    }

    // Value lines fill the lead cells in order and reaction lines become sub-rows. The Name cell
    // comes first only when labelled, which pairs with the empty first lead header that BlockOf
    // adds to a table of several groups.
    Row RowOf(const ListingGroup& group, bool labelled) const {
        Row row;
        if (labelled)
            row.lead.push_back({QString::fromStdString(group.label), 1, Cell::Look::Name});
        for (const ListingLine& line : group.lines) {
            if (IsReaction(line))
                row.sub.push_back(ReactionCells(line));
            else
                row.lead.push_back({QString::fromStdString(line.words)});
        }
        return row;
    }

    // Groups [first, last) share one shape; a run of one is a table only
    // when it has reactions.
    Block BlockOf(const std::vector<ListingGroup>& groups, std::size_t first,
                  std::size_t last) const {
        const Shape shape = ShapeOf(groups[first]);
        const bool alone = last - first == 1;
        // A lone group without reactions becomes a list of its lines' labels and words.
        if (alone && shape.reactions == 0) {
            Pairs pairs{QString::fromStdString(groups[first].label), {}};
            for (const ListingLine& line : groups[first].lines)
                pairs.rows.emplace_back(QString::fromStdString(line.label),
                                        QString::fromStdString(line.words));
            return pairs;
        }
        Table table;
        // A lone group's label goes into the heading; in a table of several groups each row
        // carries its group's label in an extra first lead column instead, so the header list gets
        // an empty cell for it.
        if (alone)
            table.heading = QString::fromStdString(groups[first].label);
        else
            table.leadHeaders << QString();
        for (const std::string& label : shape.values)
            table.leadHeaders << QString::fromStdString(label);
        if (shape.reactions > 0) {
            // The empty sub-header stands over the reaction's label cell that ReactionCells puts
            // first.
            table.subHeaders << QString();
            for (const std::string& label : shape.parts)
                table.subHeaders << QString::fromStdString(label);
        }
        for (std::size_t g = first; g < last; ++g)
            table.rows.push_back(RowOf(groups[g], !alone));
        return table;
    }

    Section SectionOf(const Catalogue::ListingTab& tab) const {
        Section section{QString::fromStdString(tab.label), {}};
        const std::vector<ListingGroup>& groups = tab.groups;
        // Consecutive groups of equal shape form one block: shapes A, A, B give the blocks [0, 2)
        // and [2, 3). The shapes are computed again on each comparison.
        for (std::size_t first = 0; first < groups.size();) {
            std::size_t last = first + 1;
            while (last < groups.size() && ShapeOf(groups[last]) == ShapeOf(groups[first]))
                ++last;
            section.blocks.push_back(BlockOf(groups, first, last));
            first = last;
        }
        return section;
    }

private:
    const Configuration& m_config;
    Catalogue::WordsStyle m_style;
};

} // namespace

Content ContentOf(const Configuration& config, const Source& source) {
    // The source's masking passes into every value's words built for the report.
    const Catalogue::WordsStyle style{source.masked, true};
    Content content;
    content.title = QString::fromUtf8(Title);
    // The date is formatted once, so the about list and the footer show the same text.
    const QString printed = source.printed.toString(QStringLiteral("dd.MM.yyyy, HH:mm"));
    content.about.emplace_back(QStringLiteral("Data i godzina"), printed);
    if (!source.fileName.isEmpty())
        content.about.emplace_back(QStringLiteral("Plik"), source.fileName);
    content.about.emplace_back(QStringLiteral("Program"),
                               QStringLiteral("Velotar " VELOTAR_VERSION));
    if (source.masked)
        content.about.emplace_back(QStringLiteral("Dane ukryte"),
                                   QStringLiteral("środkowe cyfry numerów telefonów, PIN i kod "
                                                  "dostępu zastąpione znakiem •"));

    const Builder builder(config, style);
    // Tabs of the Unseen kind are left out of the report.
    for (const Catalogue::ListingTab& tab : Catalogue::ListingOf(config, style))
        if (tab.tab != Catalogue::Tab::Unseen)
            content.sections.push_back(builder.SectionOf(tab));

    // The footer reads title · file name · date, and the file part is dropped when there is no
    // file.
    content.footer = content.title;
    if (!source.fileName.isEmpty())
        content.footer += QStringLiteral(" · ") + source.fileName;
    content.footer += QStringLiteral(" · ") + printed;
    return content;
}

// Table headers and rows follow their heading in the order they are printed; QStringList's <<
// appends a whole list for the headers.
QStringList AllTexts(const Content& content) {
    QStringList texts{content.title};
    for (const auto& [label, value] : content.about)
        texts << label << value;
    for (const Section& section : content.sections) {
        texts << section.heading;
        for (const Block& block : section.blocks) {
            if (const auto* pairs = std::get_if<Pairs>(&block)) {
                texts << pairs->heading;
                for (const auto& [label, value] : pairs->rows)
                    texts << label << value;
                continue;
            }
            const Table& table = std::get<Table>(block);
            texts << table.heading << table.leadHeaders << table.subHeaders;
            for (const Row& row : table.rows) {
                for (const Cell& cell : row.lead)
                    texts << cell.text;
                for (const std::vector<Cell>& sub : row.sub)
                    for (const Cell& cell : sub)
                        texts << cell.text;
            }
        }
    }
    // Empty headings, the empty first lead and sub headers and empty cells are dropped, so the
    // list holds only printed text.
    texts.removeAll(QString());
    return texts;
}

} // namespace Report

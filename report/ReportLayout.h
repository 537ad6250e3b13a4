#pragma once
// The report laid out on pages of one paged device (a PDF file, a printer,
// the print preview): every line of text with its place and size, the
// rules and the shaded table headers, in the device's own units. The same
// layout is painted (ReportPrint.h) and can be checked: nothing outside the
// page, nothing over anything else, nothing lost.

#include "Expected.h"
#include "ReportContent.h"

#include <QFont>
#include <QLineF>
#include <QRectF>
#include <QSizeF>

#include <array>
#include <vector>

class QPaintDevice;

namespace Report {

enum class Role { Title, Section, Heading, Label, Body, Name, Header, Quiet, Footer };
inline constexpr std::size_t RoleCount = 9;

struct PlacedLine {
    QRectF box;       // from the top of the line to its descent, as wide as its text
    qreal ascent = 0; // the baseline's distance from the box's top
    QString text;
    Role role = Role::Body;
};

struct Rule {
    QLineF line;
    bool light = false; // between the reactions of one row
};

struct Page {
    std::vector<PlacedLine> lines;
    std::vector<Rule> rules;
    std::vector<QRectF> shades;
};

struct Layout {
    QSizeF area;          // the printable area; (0, 0) is its top left corner
    qreal bodyHeight = 0; // the footer lies below
    qreal ruleWidth = 0;
    std::array<QFont, RoleCount> fonts;
    std::vector<Page> pages;
};

// Lays the content out on the device's current page size and margins. Fails
// only when the report's font cannot be loaded.
Expected<Layout> LayOut(const Content& content, const QPaintDevice& device);

// "Strona 2 z 5": the page number and the total, on every page.
QString PageNumber(int page, int pages);

} // namespace Report

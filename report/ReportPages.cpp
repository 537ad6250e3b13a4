// Filling pages with strips: a heading never ends a page, a table that goes
// on to a new page repeats its header there, a strip taller than a page is
// cut between its lines where it starts; then every page gets its
// footer with the page number and the total.

#include "ReportFont.h"
#include "ReportLayout.h"
#include "ReportMetrics.h"
#include "ReportStrips.h"

#include <QPaintDevice>

namespace Report {
namespace {

// Millimetres between the body and the footer's line of text.
constexpr qreal FooterSpace = 4;

class Flow {
public:
    Flow(Layout& layout, const Strips& strips) : m_layout(layout), m_strips(strips) { NewPage(-1); }

    void Place(std::size_t i) {
        const Item& item = m_strips.items[i];
        const qreal body = m_layout.bodyHeight;
        // A strip that a new page could not hold whole either starts here,
        // under what heads it, rather than leave a heading or a header alone
        // at the foot of this page.
        const bool wholeOnANewPage = item.strip.height <= FreshRoom(item.header);
        if (!Fresh() && m_y + item.spaceBefore + Needed(i) > body &&
            (wholeOnANewPage || item.keepWithNext))
            NewPage(item.header);
        if (!Fresh())
            m_y += item.spaceBefore;
        Strip strip = item.strip;
        while (m_y + strip.height > body) {
            auto [first, rest] = strip.Cut(body - m_y);
            if (!first && Fresh())
                break; // a single line taller than a page: none of the report's texts makes one
            if (first)
                Put(*first);
            NewPage(item.header);
            strip = std::move(rest);
        }
        Put(strip);
    }

private:
    // Nothing on the page yet but, perhaps, a repeated table header.
    bool Fresh() const { return m_y <= m_contentTop; }

    // The height a new page offers below the table's header it repeats.
    qreal FreshRoom(int header) const {
        return m_layout.bodyHeight -
               (header >= 0 ? m_strips.headers[static_cast<std::size_t>(header)].height : 0);
    }

    // The height the item needs on this page: its own, and that of what it
    // must not be parted from (of the last of those, a start is enough).
    qreal Needed(std::size_t i) const {
        const auto& items = m_strips.items;
        qreal needed = items[i].strip.height;
        for (std::size_t j = i; items[j].keepWithNext && j + 1 < items.size(); ++j) {
            const Item& next = items[j + 1];
            const qreal height = next.keepWithNext
                                     ? next.strip.height
                                     : std::min(next.strip.height, m_layout.bodyHeight / 4);
            needed += next.spaceBefore + height;
        }
        return needed;
    }

    void NewPage(int header) {
        m_layout.pages.emplace_back();
        m_y = 0;
        if (header >= 0)
            Put(m_strips.headers[static_cast<std::size_t>(header)]);
        m_contentTop = m_y;
    }

    void Put(Strip strip) {
        strip.MoveDown(m_y);
        Page& page = m_layout.pages.back();
        page.lines.insert(page.lines.end(), strip.lines.begin(), strip.lines.end());
        page.rules.insert(page.rules.end(), strip.rules.begin(), strip.rules.end());
        page.shades.insert(page.shades.end(), strip.shades.begin(), strip.shades.end());
        m_y += strip.height;
    }

    Layout& m_layout;
    const Strips& m_strips;
    qreal m_y = 0;
    qreal m_contentTop = 0;
};

void AddFooters(Layout& layout, const QString& footer, const Metrics& m) {
    const QFontMetricsF& fm = m.Of(Role::Footer);
    const qreal width = layout.area.width();
    const qreal rule = layout.bodyHeight + m.Mm(FooterSpace) / 2;
    const qreal top = layout.bodyHeight + m.Mm(FooterSpace);
    const int total = static_cast<int>(layout.pages.size());
    for (int i = 0; i < total; ++i) {
        Page& page = layout.pages[static_cast<std::size_t>(i)];
        const QString number = PageNumber(i + 1, total);
        const qreal numberWidth = fm.horizontalAdvance(number);
        // The file's name may be long; the title page gives it whole.
        const QString left = fm.elidedText(footer, Qt::ElideMiddle, width - numberWidth - m.Mm(6));
        page.rules.push_back({QLineF(0, rule, width, rule), true});
        page.lines.push_back({QRectF(0, top, fm.horizontalAdvance(left), fm.height()), fm.ascent(),
                              left, Role::Footer});
        page.lines.push_back({QRectF(width - numberWidth, top, numberWidth, fm.height()),
                              fm.ascent(), number, Role::Footer});
    }
}

} // namespace

QString PageNumber(int page, int pages) {
    return QStringLiteral("Strona %1 z %2").arg(page).arg(pages);
}

Expected<Layout> LayOut(const Content& content, const QPaintDevice& device) {
    const Expected<QString> family = ReportFontFamily();
    if (!family)
        return Fail(family.error());
    const Metrics m(*family, device);
    Layout layout;
    layout.area = QSizeF(device.width(), device.height());
    layout.bodyHeight = layout.area.height() - m.Mm(FooterSpace) - m.Of(Role::Footer).height();
    layout.ruleWidth = m.Mm(0.25);
    layout.fonts = m.Fonts();

    const Strips strips = StripsOf(content, m, layout.area.width());
    Flow flow(layout, strips);
    for (std::size_t i = 0; i < strips.items.size(); ++i)
        flow.Place(i);
    AddFooters(layout, content.footer, m);
    return layout;
}

} // namespace Report

// Fonts per role and wrapping of text with Qt's own line breaking, measured
// on the device the report goes to.

#include "ReportMetrics.h"

#include <QPaintDevice>
#include <QRegularExpression>
#include <QTextLayout>

namespace Report {
namespace {

struct RoleFont {
    qreal points;
    bool bold;
};

// Indexed by Role.
constexpr std::array<RoleFont, RoleCount> RoleFonts = {{
    {17, true},   // Title
    {12.5, true}, // Section
    {9.5, true},  // Heading
    {8.5, false}, // Label
    {8.5, false}, // Body
    {8.5, true},  // Name
    {7.5, true},  // Header
    {8.5, false}, // Quiet
    {7, false},   // Footer
}};

} // namespace

Metrics::Metrics(const QString& family, const QPaintDevice& device)
    : m_device(device), m_dotsPerMm(device.logicalDpiX() / 25.4) {
    for (std::size_t i = 0; i < RoleCount; ++i) {
        QFont font(family);
        font.setPointSizeF(RoleFonts[i].points);
        font.setBold(RoleFonts[i].bold);
        // Paper has no pixel grid: outlines as designed, the same on every device.
        font.setHintingPreference(QFont::PreferNoHinting);
        // No ligatures: "fi" stays two letters for whoever searches or copies
        // the PDF's text.
        font.setStyleStrategy(QFont::PreferNoShaping);
        m_fonts[i] = font;
        m_metrics.emplace_back(font, &device);
    }
}

qreal Metrics::Wrap(const QString& text, Role role, qreal x, qreal y, qreal width,
                    std::vector<PlacedLine>& out) const {
    const QFontMetricsF& fm = Of(role);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    qreal top = y;
    for (const QString& paragraph : text.split(u'\n')) {
        if (paragraph.trimmed().isEmpty()) {
            top += fm.lineSpacing();
            continue;
        }
        QTextLayout layout(paragraph, Font(role), &m_device);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            QString piece = paragraph.mid(line.textStart(), line.textLength());
            while (piece.endsWith(u' '))
                piece.chop(1);
            if (!piece.isEmpty())
                out.push_back({QRectF(x, top, fm.horizontalAdvance(piece), fm.height()),
                               fm.ascent(), piece, role});
            top += fm.lineSpacing();
        }
        layout.endLayout();
    }
    return top - y;
}

qreal Metrics::NaturalWidth(const QString& text, Role role) const {
    qreal widest = 0;
    for (const QString& paragraph : text.split(u'\n'))
        widest = std::max(widest, Of(role).horizontalAdvance(paragraph));
    return widest;
}

qreal Metrics::LongestWord(const QString& text, Role role) const {
    static const QRegularExpression space(QStringLiteral("\\s+"));
    qreal longest = 0;
    for (const QString& word : text.split(space, Qt::SkipEmptyParts))
        longest = std::max(longest, Of(role).horizontalAdvance(word));
    return longest;
}

} // namespace Report

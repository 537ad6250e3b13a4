#pragma once
// Fonts and measures of the report on one device: a font per role, lengths
// in millimetres turned into device units, and text wrapped into lines that
// fit a width (at word boundaries, or anywhere in a word longer than the
// width, so that nothing runs past its column).

#include "ReportLayout.h"

#include <QFontMetricsF>

namespace Report {

class Metrics final {
public:
    Metrics(const QString& family, const QPaintDevice& device);

    qreal Mm(qreal millimetres) const { return millimetres * m_dotsPerMm; }
    const QFont& Font(Role role) const { return m_fonts[Index(role)]; }
    const std::array<QFont, RoleCount>& Fonts() const { return m_fonts; }
    const QFontMetricsF& Of(Role role) const { return m_metrics[Index(role)]; }

    // The lines of text (paragraphs split at "\n") placed from (x, y) within
    // width; returns the height they take.
    qreal Wrap(const QString& text, Role role, qreal x, qreal y, qreal width,
               std::vector<PlacedLine>& out) const;
    // The width of the widest paragraph on one line.
    qreal NaturalWidth(const QString& text, Role role) const;
    // The width of the longest word: what the text needs to wrap at words only.
    qreal LongestWord(const QString& text, Role role) const;

private:
    static std::size_t Index(Role role) { return static_cast<std::size_t>(role); }

    const QPaintDevice& m_device;
    qreal m_dotsPerMm = 1;
    std::array<QFont, RoleCount> m_fonts;
    std::vector<QFontMetricsF> m_metrics;
};

} // namespace Report

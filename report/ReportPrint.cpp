// Painting the laid-out pages, and the PDF file.

#include "ReportPrint.h"

#include "AtomicFile.h"
#include "ReportLayout.h"
#include "VelotarError.h"
#include "Version.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace Report {
namespace {

// Labels print dark grey, Quiet cells and the footer a lighter grey, and every other role black.
QColor ColourOf(Role role) {
    switch (role) {
    case Role::Label:
        return QColor(0x40, 0x40, 0x40);
    case Role::Quiet:
    case Role::Footer:
        return QColor(0x70, 0x70, 0x70);
    default:
        break;
    }
    return Qt::black;
}

} // namespace

void SetUpPage(QPagedPaintDevice& device) {
    // QMarginsF takes left, top, right and bottom: 18, 14, 14 and 12 mm on A4 portrait.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(18, 14, 14, 12), QPageLayout::Millimeter));
}

void Paint(const Layout& layout, QPagedPaintDevice& device) {
    QPainter painter(&device);
    painter.setRenderHint(QPainter::Antialiasing);
    for (std::size_t i = 0; i < layout.pages.size(); ++i) {
        // The painter starts on the device's first page, so a new page is asked for only before
        // the second and later ones.
        if (i > 0)
            device.newPage();
        const Page& page = layout.pages[i];
        // Shades are painted first, then rules, then text, so header text stays visible over its
        // grey fill.
        for (const QRectF& shade : page.shades)
            painter.fillRect(shade, QColor(0xE6, 0xE6, 0xE6));
        for (const Rule& rule : page.rules) {
            // Light rules, the ones between a row's reactions, are paler and 0.6 times as thick.
            painter.setPen(QPen(rule.light ? QColor(0xB0, 0xB0, 0xB0) : QColor(0x50, 0x50, 0x50),
                                rule.light ? layout.ruleWidth * 0.6 : layout.ruleWidth));
            painter.drawLine(rule.line);
        }
        for (const PlacedLine& line : page.lines) {
            painter.setFont(layout.fonts[static_cast<std::size_t>(line.role)]);
            painter.setPen(ColourOf(line.role));
            // A placed line's box starts at the top of the text, so the baseline lies the ascent
            // below it.
            painter.drawText(QPointF(line.box.left(), line.box.top() + line.ascent), line.text);
        }
    }
}

Expected<int> Print(const Content& content, QPagedPaintDevice& device) {
    const Expected<Layout> layout = LayOut(content, device);
    if (!layout)
        return Fail(layout.error());
    Paint(*layout, device);
    return static_cast<int>(layout->pages.size());
}

Expected<int> SavePdf(const Content& content, const std::string& path) {
    // The writer paints into memory; nothing touches the path unless layout and painting succeed.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    SetUpPage(writer);
    writer.setTitle(content.title);
    writer.setCreator(QStringLiteral("Velotar " VELOTAR_VERSION));
    // The file is complete when the painting ends.
    const Expected<int> pages = Print(content, writer);
    if (!pages)
        return pages;
    // The buffer holds the whole PDF here, because Paint's painter ended when Print returned.
    const QByteArray& pdf = buffer.data();
    try {
        // A failure to write becomes a Fail carrying the error's message, in place of an
        // exception.
        WriteFileAtomically(path, std::vector<std::uint8_t>(pdf.begin(), pdf.end()));
    } catch (const VelotarError& e) {
        return Fail(e.what());
    }
    return pages;
}

} // namespace Report

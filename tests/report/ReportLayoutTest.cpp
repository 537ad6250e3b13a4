// The report laid out on A4 for a PDF: whatever the configuration holds,
// every line lies on its page, no line lies over another, no page ends
// with a heading, and every character of the content reaches paper; every
// page carries its number and the total.

#include "ReportLayout.h"
#include "ReportPrint.h"
#include "ReportSamples.h"

#include <QBuffer>
#include <QPdfWriter>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using namespace Report;

const QDateTime Printed(QDate(2024, 5, 6), QTime(14, 32));

struct LayoutCase {
    const char* name;
    std::function<Configuration()> config;
    bool masked;
};

class ReportOnA4 : public ::testing::TestWithParam<LayoutCase> {
protected:
    ReportOnA4() : writer(&buffer) {
        buffer.open(QIODevice::WriteOnly);
        SetUpPage(writer);
    }

    Layout LaidOut(const Content& content) {
        Expected<Layout> layout = LayOut(content, writer);
        EXPECT_TRUE(layout) << layout.error();
        return layout ? std::move(layout).value() : Layout{};
    }

    QBuffer buffer;
    QPdfWriter writer;
};

// Two boxes share more than a hair's breadth of area.
bool Overlap(const QRectF& a, const QRectF& b) {
    const QRectF common = a.intersected(b);
    return common.width() > 0.5 && common.height() > 0.5;
}

// The characters of want (white space aside) that have is lacks, each as
// often as it lacks it.
QString Missing(const QString& want, const QString& have) {
    std::map<QChar, int> count;
    for (QChar c : have)
        ++count[c];
    QString missing;
    for (QChar c : want)
        if (!c.isSpace() && --count[c] < 0)
            missing += c;
    return missing;
}

TEST_P(ReportOnA4, KeepsEveryLineOnItsPageAndApart) {
    const Content content =
        ContentOf(GetParam().config(), {QStringLiteral("osiedle.zmk"), Printed, GetParam().masked});
    const Layout layout = LaidOut(content);
    ASSERT_FALSE(layout.pages.empty());
    const QRectF area(QPointF(0, 0), layout.area);
    QString placed;
    for (std::size_t p = 0; p < layout.pages.size(); ++p) {
        const Page& page = layout.pages[p];
        ASSERT_GE(page.lines.size(), 3u) << "page " << p + 1 << " holds only its footer";
        for (std::size_t i = 0; i < page.lines.size(); ++i) {
            const PlacedLine& line = page.lines[i];
            const bool footer = line.role == Role::Footer;
            EXPECT_TRUE(area.contains(line.box)) << line.text.toStdString() << " page " << p + 1;
            if (!footer) {
                EXPECT_LE(line.box.bottom(), layout.bodyHeight) << line.text.toStdString();
                placed += line.text;
            }
            for (std::size_t j = i + 1; j < page.lines.size(); ++j)
                EXPECT_FALSE(Overlap(line.box, page.lines[j].box))
                    << "page " << p + 1 << ": \"" << line.text.toStdString() << "\" and \""
                    << page.lines[j].text.toStdString() << "\"";
        }
        for (const Rule& rule : page.rules)
            EXPECT_TRUE(area.contains(rule.line.p1()) && area.contains(rule.line.p2()));
        // A page never ends with a heading or a table's header: what they
        // head starts below them.
        const PlacedLine* lowest = nullptr;
        for (const PlacedLine& line : page.lines)
            if (line.role != Role::Footer && (!lowest || line.box.bottom() > lowest->box.bottom()))
                lowest = &line;
        ASSERT_NE(lowest, nullptr);
        EXPECT_TRUE(lowest->role != Role::Title && lowest->role != Role::Section &&
                    lowest->role != Role::Heading && lowest->role != Role::Header)
            << "page " << p + 1 << " ends with \"" << lowest->text.toStdString() << "\"";
        EXPECT_EQ(page.lines.back().text,
                  PageNumber(static_cast<int>(p) + 1, static_cast<int>(layout.pages.size())));
    }
    // Nothing lost or cut on the way to paper (repeated table headers come on top).
    EXPECT_EQ(Missing(AllTexts(content).join(QString()), placed), QString());
}

INSTANTIATE_TEST_SUITE_P(
    Configurations, ReportOnA4,
    ::testing::Values(LayoutCase{"Defaults", &Configuration::Defaults, false},
                      LayoutCase{"Full", &Samples::FullConfiguration, false},
                      LayoutCase{"FullMasked", &Samples::FullConfiguration, true},
                      LayoutCase{"WidestTextsEverythingOn", &ReportSamples::Widest, false},
                      LayoutCase{"NotesOfShortLines", &ReportSamples::ShortLines, false}),
    [](const auto& info) { return std::string(info.param.name); });

class ReportPages : public ReportOnA4 {};

TEST_F(ReportPages, NumberForTheDefaultsAndAFullConfiguration) {
    EXPECT_EQ(LaidOut(ContentOf(Configuration::Defaults(), {{}, Printed, false})).pages.size(), 2u);
    EXPECT_EQ(LaidOut(ContentOf(Samples::FullConfiguration(), {{}, Printed, false})).pages.size(),
              4u);
}

// A row taller than a page goes on over the next pages under its table's
// header, cut between lines.
TEST_F(ReportPages, CarryARowTallerThanAPageOnUnderItsHeader) {
    Content content;
    content.title = QStringLiteral("Tytuł");
    Table table;
    table.leadHeaders = QStringList{QStringLiteral("Nagłówek A"), QStringLiteral("Nagłówek B")};
    QStringList many;
    for (int i = 1; i <= 200; ++i)
        many << QStringLiteral("wiersz %1").arg(i);
    table.rows.push_back({{{QStringLiteral("krótki")}, {many.join(u'\n')}}, {}});
    table.rows.push_back({{{QStringLiteral("ostatni")}, {QStringLiteral("koniec")}}, {}});
    content.sections.push_back({QStringLiteral("Sekcja"), {table}});

    const Layout layout = LaidOut(content);
    ASSERT_GE(layout.pages.size(), 2u);
    for (std::size_t p = 1; p < layout.pages.size(); ++p) {
        const auto& lines = layout.pages[p].lines;
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front().text, QStringLiteral("Nagłówek A")) << "page " << p + 1;
    }
    QStringList order;
    for (const Page& page : layout.pages)
        for (const PlacedLine& line : page.lines)
            if (line.text.startsWith(u"wiersz "))
                order << line.text;
    EXPECT_EQ(order, many);
}

} // namespace

// The protocol of a service visit: the next date it names (a periodic visit
// starts a new interval, month ends kept), the voltages as a Pole writes
// them, and a long checklist on A4 as poppler reads it, the font embedded.

#include "ServiceProtocol.h"
#include "PdfText.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace Report;

// One row of the table: the visit's kind and date, the interval in months, the site's current next
// date, and the date expected back.
struct NextCase {
    VisitKind kind;
    QDate date;
    int months;
    QDate siteNext;
    QDate next;
};

TEST(ServiceProtocol, NextServiceDate) {
    const QDate siteNext(2027, 3, 1);
    // A month's end carries to the target month's end: day 31 plus one month gives the 28th of
    // February in a common year and the 29th in a leap year, a leap day plus 12 months gives the
    // 28th, and day 31 plus 6 months the 28th again; a day that exists in the target month, as the
    // 13th plus 3 months, stays as it is.
    for (const NextCase& c : {
             NextCase{VisitKind::Periodic, {2026, 1, 31}, 1, siteNext, {2026, 2, 28}},
             NextCase{VisitKind::Periodic, {2028, 1, 31}, 1, siteNext, {2028, 2, 29}},
             NextCase{VisitKind::Periodic, {2028, 2, 29}, 12, siteNext, {2029, 2, 28}},
             NextCase{VisitKind::Periodic, {2026, 8, 31}, 6, siteNext, {2027, 2, 28}},
             NextCase{VisitKind::Periodic, {2026, 12, 13}, 3, siteNext, {2027, 3, 13}},
             // A repair or an installation leaves the site's date as it was.
             NextCase{VisitKind::Service, {2026, 12, 13}, 12, siteNext, siteNext},
             NextCase{VisitKind::Installation, {2026, 12, 13}, 12, siteNext, siteNext},
             NextCase{VisitKind::Periodic, {2026, 12, 13}, 0, siteNext, QDate()},
         }) {
        VisitInput visit;
        visit.kind = c.kind;
        visit.date = c.date;
        // An interval of 0 months gives a null QDate: the periodic visit then names no next date.
        EXPECT_EQ(NextServiceAfter(visit, c.months, c.siteNext), c.next)
            << c.date.toString(Qt::ISODate).toStdString() << " + " << c.months;
    }
}

// VoltsWords rounds to one decimal, writes a comma as the separator and " V" after: 0.04 rounds
// down to 0,0 and 12.0 keeps its trailing zero.
TEST(ServiceProtocol, VoltsWithOneDecimalAndAComma) {
    EXPECT_EQ(VoltsWords(13.8), QStringLiteral("13,8 V"));
    EXPECT_EQ(VoltsWords(12.0), QStringLiteral("12,0 V"));
    EXPECT_EQ(VoltsWords(0.04), QStringLiteral("0,0 V"));
}

// A visit of every item, some faulty, a module that differs in many fields.
ProtocolFacts LongVisit() {
    ProtocolFacts facts;
    facts.site = {QStringLiteral("Zakład „Żółw” Sp. z o.o."),
                  QStringLiteral("ul. Długa 5, Łódź"),
                  QStringLiteral("+48 600 700 800"),
                  {}};
    facts.visit.number = 4;
    facts.visit.installer = QStringLiteral("Zdzisław Wróbel");
    facts.visit.visit.date = QDate(2026, 12, 13);
    // Every third of the 40 items is faulty (3, 6, …, 39), 13 in all, which is the count of fault
    // notes the PDF test expects.
    for (int n = 1; n <= 40; ++n) {
        ItemCheck check;
        check.item = {"input" + std::to_string(n), "Wejście " + std::to_string(n),
                      "zanik masy → załącz wyjście 1; SMS: Jan Kowalski, Anna Nowak"};
        check.result = n % 3 == 0 ? ItemResult::Fault : ItemResult::Working;
        if (check.result == ItemResult::Fault)
            check.note = QStringLiteral("czujka nie reaguje");
        facts.visit.visit.items.push_back(check);
    }
    facts.visit.visit.check.outcome = ConfigurationCheck::Outcome::Differs;
    facts.visit.visit.check.version = 3;
    // Thirty identical differences make the configuration check's part of the protocol long.
    for (int n = 1; n <= 30; ++n)
        facts.visit.visit.check.differences.push_back(
            {"Podstawowe › podstawowe › Pin karty", "pin", "„1234”", "„4321”", nullptr});
    facts.nextService = QDate(2027, 12, 13);
    return facts;
}

TEST(ServiceProtocol, LongVisitOnA4WithTheFontEmbedded) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("protokol.pdf"));
    // SaveProtocolPdf returns the number of pages it wrote, checked against pdfinfo's count below.
    const Expected<int> pages = SaveProtocolPdf(LongVisit(), QFile::encodeName(pdf).toStdString());
    ASSERT_TRUE(pages) << pages.error();
    // More than one page means the checklist breaks across pages, the case the layout must handle.
    EXPECT_GT(*pages, 1);
    EXPECT_EQ(PdfText::Pages(pdf), *pages);
    // Flat joins lines, so a phrase split at a line end in pdftotext's layout is still found.
    const QString text = PdfText::Flat(PdfText::Text(pdf));
    EXPECT_TRUE(text.contains(QStringLiteral("Zakład „Żółw” Sp. z o.o.")));
    EXPECT_EQ(text.count(QStringLiteral("czujka nie reaguje")), 13);
    // With both placeholders set to the total, this is the footer of the last page, whose number
    // equals the count.
    EXPECT_TRUE(text.contains(QStringLiteral("Strona %1 z %1").arg(*pages)));
    // Signatures come last, on the last page.
    EXPECT_TRUE(
        PdfText::Flat(PdfText::Text(pdf, *pages)).contains(QStringLiteral("Podpis klienta")));
    const QStringList fonts = PdfText::Fonts(pdf);
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString& font : fonts) {
        EXPECT_TRUE(font.contains(u"DejaVuSans")) << font.toStdString();
        // pdffonts' columns after the type and encoding are emb, sub, uni, object number and
        // generation; the pattern requires emb to be yes.
        EXPECT_TRUE(font.contains(QRegularExpression(
            QStringLiteral("\\s+yes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$"))))
            << font.toStdString();
    }
    const std::vector<PdfText::Word> words = PdfText::Words(pdf);
    ASSERT_FALSE(words.empty());
    // A4 is 210 × 297 mm, which at 72 / 25.4 points per millimetre is about 595.3 × 841.9 points;
    // pdftotext reports sizes in points.
    EXPECT_NEAR(words.front().pageWidth, 595.3, 1);
    EXPECT_NEAR(words.front().pageHeight, 841.9, 1);
}

} // namespace

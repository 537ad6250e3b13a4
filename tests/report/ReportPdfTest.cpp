// The PDF file as poppler reads it: the words of the most crowded report
// inside the page's margins and clear of each other, the font embedded, and
// a file that cannot be written leaving nothing behind.

#include "PdfText.h"
#include "ReportPrint.h"
#include "ReportSamples.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace Report;

// Gives SavePdf the path as bytes in the local file-name encoding, so a name with non-ASCII
// letters reaches the file system as it is spelled there.
std::string Local(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

Content ContentFor(const Configuration& config) {
    return ContentOf(config, {QStringLiteral("osiedle.zmk"), QDateTime::currentDateTime(), false});
}

class ReportPdf : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString PathOf(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

TEST_F(ReportPdf, WordsStayInsideTheMarginsAndApart) {
    const QString pdf = PathOf("raport.pdf");
    const Expected<int> pages = SavePdf(ContentFor(ReportSamples::Widest()), Local(pdf));
    ASSERT_TRUE(pages) << pages.error();
    // The page count SavePdf reports must match what pdfinfo reads from the written file.
    EXPECT_EQ(PdfText::Pages(pdf), *pages);

    const std::vector<PdfText::Word> words = PdfText::Words(pdf);
    // More than 500 words keeps the checks below from passing on a nearly empty report.
    ASSERT_GT(words.size(), 500u);
    // The margins in points, less a little for the ink of a glyph that
    // reaches past its advance.
    constexpr double Mm = 72 / 25.4;
    // Mm is 72 / 25.4 ≈ 2.835 points per millimetre, so the 18 mm left margin is about 51.0 points
    // and, less the slack, a word may start at 50.0.
    constexpr double Slack = 1.0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const PdfText::Word& w = words[i];
        EXPECT_GE(w.xMin, 18 * Mm - Slack) << w.text.toStdString();
        EXPECT_LE(w.xMax, w.pageWidth - 14 * Mm + Slack) << w.text.toStdString();
        EXPECT_GE(w.yMin, 14 * Mm - Slack) << w.text.toStdString();
        EXPECT_LE(w.yMax, w.pageHeight - 12 * Mm + Slack) << w.text.toStdString();
        // Words come in page order, so the inner loop stops at the first word of the next page and
        // compares only words that share a page.
        for (std::size_t j = i + 1; j < words.size() && words[j].page == w.page; ++j) {
            const PdfText::Word& v = words[j];
            // across and down are the overlaps of the two boxes along each axis; both must exceed
            // 0.3 points for the words to count as lying over each other.
            const double across = std::min(w.xMax, v.xMax) - std::max(w.xMin, v.xMin);
            const double down = std::min(w.yMax, v.yMax) - std::max(w.yMin, v.yMin);
            EXPECT_FALSE(across > 0.3 && down > 0.3)
                << "page " << w.page << ": \"" << w.text.toStdString() << "\" over \""
                << v.text.toStdString() << "\"";
        }
    }
}

TEST_F(ReportPdf, EmbedsItsFont) {
    const QString pdf = PathOf("raport.pdf");
    ASSERT_TRUE(SavePdf(ContentFor(Samples::FullConfiguration()), Local(pdf)));
    const QStringList fonts = PdfText::Fonts(pdf);
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString& font : fonts) {
        EXPECT_TRUE(font.contains(u"DejaVuSans")) << font.toStdString();
        // The "emb" column: every font travels with the file.
        EXPECT_TRUE(font.contains(QRegularExpression(
            QStringLiteral("\\s+yes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$"))))
            << font.toStdString();
    }
}

TEST_F(ReportPdf, ReplacesAnOlderFileWhole) {
    const QString pdf = PathOf("raport.pdf");
    {
        QFile old(pdf);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // 200000 bytes is far more than the new report, so a writer that kept the old file's
        // length would leave a tail of x's after the PDF's end.
        old.write(QByteArray(200000, 'x'));
    }
    ASSERT_TRUE(SavePdf(ContentFor(Configuration::Defaults()), Local(pdf)));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
    EXPECT_FALSE(bytes.contains("xxxxxxxx"));
}

TEST_F(ReportPdf, AFolderThatCannotBeWrittenLeavesNothing) {
    // One path lies in a subfolder that does not exist, the other in /proc, where no regular file
    // can be created.
    for (const QString& pdf : {PathOf("nie-ma/raport.pdf"), QStringLiteral("/proc/raport.pdf")}) {
        const Expected<int> saved = SavePdf(ContentFor(Configuration::Defaults()), Local(pdf));
        ASSERT_FALSE(saved) << pdf.toStdString();
        // rfind from position 0 returns 0 only when the error starts with the message naming the
        // quoted path.
        EXPECT_EQ(saved.error().rfind("Nie można zapisać pliku „" + Local(pdf) + "”: ", 0), 0u)
            << saved.error();
        EXPECT_FALSE(QFile::exists(pdf));
    }
    // Not even a hidden temporary file may stay behind in the test's folder after the failed
    // saves.
    EXPECT_TRUE(QDir(dir.path())
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                    .isEmpty());
}

} // namespace

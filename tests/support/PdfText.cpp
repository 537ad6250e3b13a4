// poppler-utils run as child processes.

#include "PdfText.h"

#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace PdfText {
namespace {

// Runs a poppler tool and returns its standard output, or an empty array when the program cannot
// start, runs past 60 seconds or exits with a nonzero code; callers then read empty text.
QByteArray Run(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

} // namespace

QString Text(const QString& pdf, int page) {
    QStringList args{QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    // -f and -l with the same number limit pdftotext to that one page; 0 or less keeps the whole
    // file.
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
             << QString::number(page);
    // The "-" output name sends the text to standard output, which Run collects.
    args << pdf << QStringLiteral("-");
    return QString::fromUtf8(Run(QStringLiteral("pdftotext"), args));
}

QString Flat(const QString& text) {
    static const QRegularExpression space(QStringLiteral("\\s+"));
    // Works on a copy, so the caller's string is left unchanged; "a\n  b" becomes "a b".
    return QString(text).replace(space, QStringLiteral(" "));
}

int Pages(const QString& pdf) {
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"),
                                          QRegularExpression::MultilineOption);
    const auto match = pages.match(QString::fromUtf8(Run(QStringLiteral("pdfinfo"), {pdf})));
    // -1 when pdfinfo printed no "Pages:" line, as when it failed and Run returned nothing.
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

std::vector<Word> Words(const QString& pdf) {
    // With -bbox, pdftotext writes XHTML: each page element carries width and height, each word
    // element its box in xMin, yMin, xMax and yMax attributes.
    QXmlStreamReader xml(
        Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"),
                                          QStringLiteral("UTF-8"), pdf, QStringLiteral("-")}));
    std::vector<Word> words;
    int page = 0;
    double width = 0, height = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        const auto a = [&](const char* name) {
            return attributes.value(QLatin1StringView(name)).toDouble();
        };
        if (xml.name() == u"page") {
            // Pages are counted as their elements open, so every word after a page element takes
            // that page's 1-based number and size.
            ++page;
            width = a("width");
            height = a("height");
        } else if (xml.name() == u"word") {
            // The box is read from the attributes before readElementText, which moves the reader
            // past the word's end element.
            Word w{page, width, height, a("xMin"), a("yMin"), a("xMax"), a("yMax"), {}};
            w.text = xml.readElementText();
            words.push_back(w);
        }
    }
    return words;
}

QStringList Fonts(const QString& pdf) {
    // When pdffonts fails the output is empty, and so is the list.
    QStringList lines =
        QString::fromUtf8(Run(QStringLiteral("pdffonts"), {pdf})).split(u'\n', Qt::SkipEmptyParts);
    return lines.mid(2); // the header and its underline
}

} // namespace PdfText

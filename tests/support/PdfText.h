#pragma once
// What a PDF says, read with poppler's tools as a customer's viewer would:
// its text, its number of pages, the boxes of its words and its fonts.

#include <QString>
#include <QStringList>

#include <vector>

namespace PdfText {

// pdftotext of the whole file, or of one page (counted from 1), laid out
// as on paper: a label and its value, or the cells of a row, on one line.
QString Text(const QString& pdf, int page = 0);
// The text with every run of white space as one space, so that a phrase is
// found whether or not a line ended inside it.
QString Flat(const QString& text);
int Pages(const QString& pdf);

struct Word {
    int page = 0; // from 1
    double pageWidth = 0, pageHeight = 0;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0; // points, from the page's top left
    QString text;
};
std::vector<Word> Words(const QString& pdf);

// The lines of pdffonts after its header: one per font.
QStringList Fonts(const QString& pdf);

} // namespace PdfText

// Folding and splitting texts into search words.

#include "SearchWords.h"

#include <QRegularExpression>

namespace SearchWords {

namespace {

// The national part of a phone number in Poland; the digits before it are
// the country code.
constexpr qsizetype NationalDigits = 9;

// Letters whose mark is part of the letter itself, so that decomposition
// leaves them whole.
QChar PlainLetter(QChar c) {
    switch (c.unicode()) {
    case u'ł':
        return u'l';
    case u'đ':
        return u'd';
    case u'ø':
        return u'o';
    default:
        return c;
    }
}

QString DigitsOf(const QString& text) {
    QString digits;
    for (QChar c : text)
        if (c.isDigit())
            digits += QChar(u'0' + c.digitValue());
    return digits;
}

} // namespace

QString Fold(const QString& word) {
    const QString decomposed = word.toCaseFolded().normalized(QString::NormalizationForm_KD);
    QString folded;
    folded.reserve(decomposed.size());
    for (QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            folded += PlainLetter(c);
    // Qt folds case letter by letter; the one German letter that folds to
    // two is done here.
    return folded.replace(u'ß', QStringLiteral("ss"));
}

QStringList OfText(const QString& text) {
    const QString folded = Fold(text);
    QStringList words;
    QString word;
    for (QChar c : folded) {
        if (c.isLetterOrNumber()) {
            word += c;
        } else if (!word.isEmpty()) {
            words << word;
            word.clear();
        }
    }
    if (!word.isEmpty())
        words << word;
    return words;
}

QStringList OfNumber(const QString& number) {
    const QString digits = DigitsOf(number);
    if (digits.isEmpty())
        return {};
    QStringList words{digits};
    if (digits.size() > NationalDigits)
        words << digits.right(NationalDigits);
    return words;
}

QList<QStringList> OfQuery(const QString& query) {
    static const QRegularExpression phone(QStringLiteral("^[+\\s\\d()./-]+$"));
    QList<QStringList> ways;
    const QStringList words = OfText(query);
    if (!words.isEmpty())
        ways << words;
    if (words.size() > 1 && phone.match(query.trimmed()).hasMatch())
        ways << QStringList{DigitsOf(query)};
    return ways;
}

} // namespace SearchWords

// The notes memo: CR LF line breaks and the code page guard.

#include "TMemo.h"

#include "CodePage1250.h"

#include <QKeyEvent>
#include <QMimeData>

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
}

QString TMemo::RecordText() const {
    QString text = toPlainText();
    text.replace(QChar(0x2029), QChar('\n'));
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text;
}

void TMemo::SetRecordText(const QString& text) {
    QString shown = text;
    // A lone CR or LF is shown as it is, so "a\r\nb" shows on two lines and RecordText gives it
    // back unchanged.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    setPlainText(shown);
}

void TMemo::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    // Only a single printable character that CountLacking reports as lacking is swallowed, and
    // accepting it keeps it from going anywhere else; keys with no text or a control character
    // pass on.
    if (text.size() == 1 && text.front().isPrint() &&
        CodePage1250::CountLacking(text.toStdString()) != 0) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

bool TMemo::canInsertFromMimeData(const QMimeData* source) const {
    // Line feeds are removed before the count, so the breaks of multi-line text do not make it
    // refused.
    return source->hasText() &&
           CodePage1250::CountLacking(source->text().remove(QChar('\n')).toStdString()) == 0;
}

void TMemo::insertFromMimeData(const QMimeData* source) {
    // The same test runs again here, so refused text is not inserted even when this is called
    // directly.
    if (canInsertFromMimeData(source))
        QPlainTextEdit::insertFromMimeData(source);
}

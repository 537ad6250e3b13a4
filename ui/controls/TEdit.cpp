// The window's one-line edit: typing limit, code page, the two rule hooks,
// and the gate that runs a waiting exit rule before the next input acts.

#include "TEdit.h"

#include "CodePage1250.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QList>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <QValidator>

namespace {

bool g_returningFocus = false;
bool g_exitRuleRunning = false;
bool g_focusReturnedByRule = false;

// Boxes the focus has left whose exit rule has not run yet, oldest first.
QList<QPointer<TEdit>>& PendingExits() {
    static QList<QPointer<TEdit>> pending;
    return pending;
}

} // namespace

// Judges a user's edit against the text the box held before it: the edit may
// not make the text longer than the limit (shortening an over-long text from
// a file stays possible) and may not bring in characters of another code page.
class TypingValidator final : public QValidator {
public:
    // The text the program is about to set is judged as already there.
    void Accept(const QString& text) { m_committed = text; }

    TypingValidator(QLineEdit* edit, const int& limit) : QValidator(edit), m_limit(limit) {
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& t) { m_committed = t; });
    }

    State validate(QString& input, int&) const override {
        if (m_limit > 0 && input.size() > m_limit && input.size() > m_committed.size())
            return Invalid;
        if (CodePage1250::CountLacking(input.toStdString()) >
            CodePage1250::CountLacking(m_committed.toStdString()))
            return Invalid;
        return Acceptable;
    }

private:
    const int& m_limit;
    QString m_committed;
};

namespace {

bool IsMoveByUser(Qt::FocusReason reason) {
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        return true;
    default: // the window lost the focus, a menu or pop-up took it
        return false;
    }
}

// What the installer does next: a click, a key, the wheel. The press that
// moves the focus out of a box reaches here after the move; so does the
// release of a click or of a key whose press moved it, however quickly the
// two followed each other.
bool IsInstallerInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

// Lets no input of the installer act while the exit rule of a box they have
// left is still waiting: the rule runs first, and if it fails (the message
// box was shown and the focus is back in the box) the input is dropped. So
// "programuj" clicked straight from a PIN box with 2 digits shows the
// message and programs nothing, however the press and the release of the
// click were queued.
class ExitCheckGate final : public QObject {
public:
    using QObject::QObject;

    static void Install() {
        static QPointer<ExitCheckGate> gate;
        if (!gate && QCoreApplication::instance()) {
            gate = new ExitCheckGate(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(gate);
        }
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (!IsInstallerInput(event->type()) || PendingExits().isEmpty() || g_exitRuleRunning)
            return false;
        if (TEdit::RunPendingExitChecks())
            return false;
        // The input is spent on the message: accepted, so that a key does
        // not trigger a shortcut either.
        event->accept();
        return true;
    }
};

} // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    m_validator = new TypingValidator(this, m_limit);
    setValidator(m_validator);
    ExitCheckGate::Install();
}

void TEdit::setText(const QString& text) {
    m_validator->Accept(text);
    QLineEdit::setText(text);
}

void TEdit::SetTypingLimit(int limit) { m_limit = limit; }

void TEdit::FocusNext() { focusNextChild(); }

void TEdit::ReturnFocus() {
    // A box on a page behind another tab cannot take the focus: its page
    // comes to the front first.
    for (QWidget* child = this; child->parentWidget(); child = child->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(child->parentWidget()->parentWidget()))
            if (tabs->indexOf(child) >= 0)
                tabs->setCurrentWidget(child);
    g_returningFocus = true;
    setFocus(Qt::OtherFocusReason);
    g_returningFocus = false;
    if (g_exitRuleRunning)
        g_focusReturnedByRule = true;
}

bool TEdit::ExitRuleRunning() { return g_exitRuleRunning; }

bool TEdit::ExitCheckPending() {
    PendingExits().removeAll(QPointer<TEdit>());
    return g_exitRuleRunning || !PendingExits().isEmpty();
}

bool TEdit::RunPendingExitChecks() {
    // Called again while a rule's message box is up: the rule running first
    // decides whether the later ones still count.
    if (g_exitRuleRunning)
        return true;
    while (!PendingExits().isEmpty()) {
        const QPointer<TEdit> box = PendingExits().takeFirst();
        if (box && !box->RunExitRule()) {
            PendingExits().clear();
            return false;
        }
    }
    return true;
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    // Keys without a character (arrows, Delete) never reach the key rule.
    if (m_keyRule && text.size() == 1 && event->key() != Qt::Key_Delete) {
        QChar key = text.front();
        m_keyRule(this, key);
        if (key.isNull()) {
            event->accept();
            return;
        }
        if (key != text.front()) {
            QKeyEvent changed(event->type(), event->key(), event->modifiers(), QString(key));
            QLineEdit::keyPressEvent(&changed);
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (!m_exitRule || g_returningFocus || !IsMoveByUser(event->reason()))
        return;
    // Run after the focus has settled on its new control, so that a box
    // shown by the rule and the focus put back afterwards are not undone by
    // the rest of this focus change: at the installer's next input at the
    // latest (the gate), or when the event loop is next idle.
    PendingExits().append(this);
    QTimer::singleShot(0, this, [] { RunPendingExitChecks(); });
}

bool TEdit::RunExitRule() {
    if (g_exitRuleRunning || !window()->isVisible())
        return true;
    struct Running {
        Running() {
            g_exitRuleRunning = true;
            g_focusReturnedByRule = false;
        }
        ~Running() { g_exitRuleRunning = false; }
    } running;
    m_exitRule(this);
    return !g_focusReturnedByRule;
}

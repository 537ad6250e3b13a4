// The note that the configuration on screen is not saved.

#include "ChangeNote.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStatusBar>

#include <cstring>

const QString TChangeNote::Text = QStringLiteral("zmienione — nie zapisane");

namespace {

template <class Record>
bool Same(const Record& a, const Record& b) {
    return std::memcmp(&a, &b, sizeof(Record)) == 0;
}

// The window's own controls carry names; the parts Qt builds inside a spin
// field or a combo box do not.
bool Named(const QWidget* w) {
    return !w->objectName().isEmpty() && !w->objectName().startsWith(QStringLiteral("qt_"));
}

} // namespace

TChangeNote::TChangeNote(QStatusBar& bar, StoredView stored, QObject* parent)
    : QObject(parent), m_bar(bar), m_stored(std::move(stored)) {
    // Once the installer pauses: typing a word compares once, not per key,
    // and a burst of changes by the window's rules costs nothing extra.
    m_pending.setSingleShot(true);
    m_pending.setInterval(PauseMs);
    connect(&m_pending, &QTimer::timeout, this, &TChangeNote::Compare);
    KeepShown();
}

void TChangeNote::WatchControls(QWidget& root) {
    // Edits by the installer and by the window's rules alike: a rule that
    // clears a field changes what would be saved. One walk over the window.
    const auto later = [this] { m_pending.start(); };
    const QList<QWidget*> widgets = root.findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (!Named(w))
            continue;
        if (auto* e = qobject_cast<QLineEdit*>(w))
            connect(e, &QLineEdit::textChanged, this, later);
        else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
            connect(m, &QPlainTextEdit::textChanged, this, later);
        else if (auto* s = qobject_cast<QSpinBox*>(w))
            connect(s, &QSpinBox::valueChanged, this, later);
        else if (auto* c = qobject_cast<QCheckBox*>(w))
            connect(c, &QCheckBox::toggled, this, later);
    }
}

void TChangeNote::WatchDialog(QDialog& dialog) {
    connect(&dialog, &QDialog::finished, this, [this] { m_pending.start(); });
}

void TChangeNote::KeepShown() {
    // The screen is now what is kept, by definition: nothing to compare.
    m_pending.stop();
    m_stored(m_keptSettings, m_keptNotes);
    m_changed = false;
    if (m_label)
        m_label->hide();
}

void TChangeNote::KeepShownSettings() {
    TUserNotes notes{};
    m_stored(m_keptSettings, notes);
    Compare();
}

void TChangeNote::ProgrammingStarts(const TSettings& packed) {
    m_programming = packed;
    m_programmingRuns = true;
}

void TChangeNote::ProgrammingSucceeded() {
    if (!m_programmingRuns)
        return;
    m_programmingRuns = false;
    m_keptSettings = m_programming;
    Compare();
}

bool TChangeNote::Changed() {
    Compare();
    return m_changed;
}

void TChangeNote::Compare() {
    m_pending.stop();
    TSettings settings{};
    TUserNotes notes{};
    m_stored(settings, notes);
    m_changed = !Same(settings, m_keptSettings) || !Same(notes, m_keptNotes);
    if (m_changed && !m_label) {
        m_label = new QLabel(Text, &m_bar);
        m_label->setObjectName(QStringLiteral("ChangeNote"));
        m_bar.addWidget(m_label);
    }
    if (m_label)
        m_label->setVisible(m_changed);
}

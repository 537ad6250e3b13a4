// The dialog of a site's details.

#include "SiteDetailsDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The field is parented to the dialog, so Qt deletes it with the dialog. Its object name lets it
// be found by name.
QLineEdit* LineField(QWidget* parent, const char* name, const QString& text) {
    auto* field = new QLineEdit(text, parent);
    field->setObjectName(QString::fromLatin1(name));
    return field;
}

} // namespace

TSiteDetailsDialog::TSiteDetailsDialog(const QString& title, const SiteDetails& shown,
                                       QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("SiteDetailsDialog"));
    setWindowTitle(title);
    m_name = LineField(this, "SiteName", shown.name);
    m_address = LineField(this, "SiteAddress", shown.address);
    m_sim = LineField(this, "SiteSim", shown.sim);
    m_notes = new QPlainTextEdit(shown.notes, this);
    m_notes->setObjectName(QStringLiteral("SiteNotes"));
    // Tab moves to the next field instead of typing a tab into the notes.
    m_notes->setTabChangesFocus(true);
    m_serviceMonths = new QSpinBox(this);
    m_serviceMonths->setObjectName(QStringLiteral("SiteServiceMonths"));
    // A year for most sites, 6 months for higher-risk ones, 3 in some
    // contracts; 0 for a site serviced only when it calls.
    m_serviceMonths->setRange(0, 120);
    m_serviceMonths->setSuffix(QStringLiteral(" mies."));
    // Shown instead of "0 mies." when the box is at its minimum of 0.
    m_serviceMonths->setSpecialValueText(QStringLiteral("bez przeglądów okresowych"));
    // Set after the range: before it, QSpinBox's default maximum of 99 would clamp a stored 120.
    m_serviceMonths->setValue(shown.serviceMonths);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Nazwa (klient):"), m_name);
    form->addRow(QStringLiteral("Adres:"), m_address);
    form->addRow(QStringLiteral("Numer karty SIM:"), m_sim);
    form->addRow(QStringLiteral("Notatki:"), m_notes);
    form->addRow(QStringLiteral("Przeglądy co:"), m_serviceMonths);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setObjectName(QStringLiteral("SiteOk"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Anuluj"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The list shows a site by its name: a site without one cannot be found.
    const auto nameGiven = [this] { m_ok->setEnabled(!m_name->text().trimmed().isEmpty()); };
    connect(m_name, &QLineEdit::textChanged, this, nameGiven);
    // Run once here so the OK button starts disabled when the name is empty, as it is for a new
    // site.
    nameGiven();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // The width is fixed at 420 and the height comes from the layout's size hint.
    resize(420, sizeHint().height());
}

// Only the name is trimmed. The address, SIM and notes come back exactly as typed.
SiteDetails TSiteDetailsDialog::Details() const {
    return {m_name->text().trimmed(), m_address->text(), m_sim->text(), m_notes->toPlainText(),
            m_serviceMonths->value()};
}

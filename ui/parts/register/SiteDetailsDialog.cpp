// The dialog of a site's details.

#include "SiteDetailsDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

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
    m_notes->setTabChangesFocus(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Nazwa (klient):"), m_name);
    form->addRow(QStringLiteral("Adres:"), m_address);
    form->addRow(QStringLiteral("Numer karty SIM:"), m_sim);
    form->addRow(QStringLiteral("Notatki:"), m_notes);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setObjectName(QStringLiteral("SiteOk"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Anuluj"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The list shows a site by its name: a site without one cannot be found.
    const auto nameGiven = [this] { m_ok->setEnabled(!m_name->text().trimmed().isEmpty()); };
    connect(m_name, &QLineEdit::textChanged, this, nameGiven);
    nameGiven();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    resize(420, sizeHint().height());
}

SiteDetails TSiteDetailsDialog::Details() const {
    return {m_name->text().trimmed(), m_address->text(), m_sim->text(), m_notes->toPlainText()};
}

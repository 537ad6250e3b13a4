// The dialog of a site's conflicting details.

#include "ConflictDialog.h"

#include "RegisterSentences.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// Revisions and their lines in words are paired by index. The dialog keeps the list and the Keep
// button so that KeptRevision and the accessors can reach them later.
TConflictDialog::TConflictDialog(const SiteConflict& conflict, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ConflictDialog"));
    setWindowTitle(QStringLiteral("Sprzeczne dane obiektu"));
    auto* said = new QLabel(
        RegisterSentences::Conflicting(conflict.site) +
            QStringLiteral(". Dane obiektu zmieniono na dwóch komputerach; wybierz te, które "
                           "zostają. Inni instalatorzy dostaną je przy synchronizacji."),
        this);
    said->setWordWrap(true);
    m_revisions = new QListWidget(this);
    m_revisions->setObjectName(QStringLiteral("ConflictRevisions"));
    m_revisions->setWordWrap(true);
    // The loop stops at the shorter of revisions and lines. With three revisions and two lines,
    // only two rows are listed.
    for (std::size_t i = 0; i < conflict.revisions.size() && i < std::size_t(conflict.lines.size());
         ++i) {
        auto* item = new QListWidgetItem(conflict.lines[qsizetype(i)], m_revisions);
        // The revision's number is stored on its row under Qt::UserRole, and KeptRevision reads it
        // back from there.
        item->setData(Qt::UserRole, conflict.revisions[i].number);
    }

    auto* buttons = new QDialogButtonBox(this);
    m_keep = buttons->addButton(QStringLiteral("Zachowaj wybraną"), QDialogButtonBox::AcceptRole);
    m_keep->setObjectName(QStringLiteral("KeepRevision"));
    // The button stays disabled until a row is chosen, so it cannot accept the dialog with no
    // revision.
    m_keep->setEnabled(false);
    buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The button is enabled only when the chosen row carries a nonzero number, which is the same
    // value KeptRevision returns.
    connect(m_revisions, &QListWidget::itemSelectionChanged, this,
            [this] { m_keep->setEnabled(KeptRevision() != 0); });
    // A double click accepts the dialog directly, without going through the Keep button.
    connect(m_revisions, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(said);
    layout->addWidget(m_revisions, 1);
    layout->addWidget(buttons);
    resize(620, 320);
}

int TConflictDialog::KeptRevision() const {
    const QList<QListWidgetItem*> chosen = m_revisions->selectedItems();
    // Only the first selected row counts, and with no row selected the result is 0.
    return chosen.isEmpty() ? 0 : chosen.first()->data(Qt::UserRole).toInt();
}

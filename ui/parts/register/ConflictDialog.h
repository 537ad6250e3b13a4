#pragma once
// "Sprzeczne dane": a site's details were changed on two computers apart.
// Each competing revision is shown in words (who, when, what it holds);
// the installer chooses the one that stays, which the register records as
// a new revision on top of them all. Nothing is chosen for him.

#include "RegisterRecords.h"

#include <QDialog>

class QListWidget;
class QPushButton;

class TConflictDialog final : public QDialog {
    Q_OBJECT
public:
    TConflictDialog(const SiteConflict& conflict, QWidget* parent = nullptr);

    // The number of the revision chosen; 0 while none is.
    int KeptRevision() const;

    QListWidget* Revisions() const { return m_revisions; }
    QPushButton* KeepButton() const { return m_keep; }

private:
    QListWidget* m_revisions = nullptr;
    QPushButton* m_keep = nullptr;
};

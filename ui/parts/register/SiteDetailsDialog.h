#pragma once
// A site's details as the installer types them: name (the customer, never
// empty), address, the module's SIM number, notes and how often the site is
// serviced. For a new site and
// for an edit of one; the dialog hands back the details and the caller
// records them.

#include "RegisterRecords.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

class TSiteDetailsDialog final : public QDialog {
    Q_OBJECT
public:
    TSiteDetailsDialog(const QString& title, const SiteDetails& shown, QWidget* parent = nullptr);

    // What the fields hold now (the name without spaces around it).
    SiteDetails Details() const;

    QPushButton* OkButton() const { return m_ok; }

private:
    QLineEdit* m_name = nullptr;
    QLineEdit* m_address = nullptr;
    QLineEdit* m_sim = nullptr;
    QPlainTextEdit* m_notes = nullptr;
    QSpinBox* m_serviceMonths = nullptr;
    QPushButton* m_ok = nullptr;
};

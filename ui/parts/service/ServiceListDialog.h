#pragma once
// "Przeglądy": the sites by their next service date, overdue first (marked,
// with how many days), those due within the chosen days next, then the
// rest, and the sites serviced only when called last. "tylko do wykonania"
// leaves the overdue and due ones. A double click opens the site in the
// register's window. Each row carries its site's number.

#include "VisitRecords.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QTableWidget;
class TServicePart;

class TServiceListDialog final : public QDialog {
    Q_OBJECT
public:
    TServiceListDialog(TServicePart& part, QWidget* parent);

    // Reads the calendar again, for today.
    void Refresh();

    // The site of a row, 0 for none.
    int SiteOf(int row) const;
    // The site in the register's window, chosen there.
    void OpenSite(int site);

    QTableWidget* Sites() const { return m_sites; }
    QCheckBox* OnlyDue() const { return m_onlyDue; }

private:
    void Fill();

    TServicePart& m_part;
    std::vector<ServiceDue> m_calendar;
    QTableWidget* m_sites = nullptr;
    QCheckBox* m_onlyDue = nullptr;
    QLabel* m_summary = nullptr;
};

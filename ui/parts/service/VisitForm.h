#pragma once
// "Nowy przegląd": one visit to the current site as the installer fills it
// in on the spot. The checklist made from the site's latest version (the
// items every visit has for a site without one), a result and a note per
// item, the two voltages, the kind and date, notes; "Sprawdź moduł" reads
// the module on the window's port over the window's own line (the window
// stays usable, the line's other commands wait) and says whether it still
// holds the site's version; "Zapisz" records the visit, with the read as
// the site's next version; "Protokół…" saves the visit's protocol as PDF or
// prints it. Nothing is recorded until "Zapisz", and a field the register
// cannot take is named and nothing recorded.

#include "RegisterRecords.h"
#include "VisitRecords.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class TServicePart;
struct TRunResult;

class TVisitForm final : public QDialog {
    Q_OBJECT
public:
    TVisitForm(TServicePart& part, const SiteSummary& site, QWidget* parent);

    int Site() const { return m_site.number; }
    const std::vector<Service::ChecklistItem>& Checklist() const { return m_items; }

    // The row of the checklist item with this key, -1 for none.
    int RowOf(std::string_view key) const;
    QComboBox* ResultBox(int row) const;
    QLineEdit* NoteField(int row) const;

    // What the fields hold as a visit; an error box names the first field
    // the register cannot take, and nothing comes back.
    std::optional<VisitInput> FilledIn();

    void CheckModuleClick(); // "Sprawdź moduł"
    void SaveClick();        // "Zapisz"
    // "Protokół…" → "Zapisz PDF…": to the path given, or the one chosen in
    // the save dialog when none is.
    void ProtocolPdfClick(const QString& path = {});
    void ProtocolPrintClick(); // "Protokół…" → "Drukuj…"

    // The visit once recorded.
    const std::optional<VisitEntry>& Recorded() const { return m_recorded; }
    // A read of the module is under way.
    bool Checking() const { return m_checking; }

    QDateEdit* Date = nullptr;
    QComboBox* Kind = nullptr;
    QTableWidget* Items = nullptr;
    QLineEdit* Supply = nullptr;
    QLineEdit* Battery = nullptr;
    QPlainTextEdit* Notes = nullptr;
    QLineEdit* Company = nullptr;
    QLabel* CheckText = nullptr;
    QLabel* Overall = nullptr;
    QPushButton* CheckModule = nullptr;
    QPushButton* Save = nullptr;
    QPushButton* Protocol = nullptr;

signals:
    // The module's check ended, read or not.
    void ModuleChecked();

private:
    void FillChecklist();
    void ReadEnded(const TRunResult& result);
    void ShowCheck();
    void ShowOverall();
    void UpdateButtons();
    // The company remembered for the next protocol.
    void RememberCompany();

    TServicePart& m_part;
    SiteSummary m_site;
    std::vector<Service::ChecklistItem> m_items;
    ConfigurationCheck m_check;
    // The module as read, recorded with the visit as the site's next version.
    std::optional<VersionInput> m_read;
    QString m_checkProblem; // why the module was not read
    bool m_checking = false;
    std::optional<VisitEntry> m_recorded;
};

#pragma once
// The register's window ("Rejestr obiektów"): a search box, the list of
// sites, the chosen site's details (with its service interval and next
// visit) and its history and visits, and the commands on them. Searching
// uses the register's own search (any word of a site's name, address, SIM
// number or notes, any phone number of its latest version). Each row
// carries the number of the site or version it shows. The window loads a
// version into the main window only through the host,
// as "Odczytaj ..." would show a file.

#include "RegisterRecords.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class LocalRegister;
class TRegisterPart;

class TRegisterWindow final : public QDialog {
    Q_OBJECT
public:
    TRegisterWindow(TRegisterPart& part, QWidget* parent);

    // Reads the list, and the chosen site's details and history, again.
    void Refresh();

    // The site chosen in the list, 0 for none.
    int ChosenSite() const;
    // The versions chosen in the history, oldest first.
    QList<int> ChosenVersions() const;
    // Chooses a site of the list (false when it is not listed).
    bool ChooseSite(int site);
    // Chooses these versions of the history.
    void ChooseVersions(const QList<int>& numbers);

    // The commands.
    void SetCurrentClick();
    void LoadVersionClick();
    void CompareVersionsClick();
    void CompareWithScreenClick();
    void EditSiteClick();
    void ArchiveClick();
    void ExportClick();
    void ImportClick();
    // "Rozstrzygnij…": which of a site's conflicting details stay.
    void ResolveClick();

    QLineEdit* Search() const { return m_search; }
    QTableWidget* Sites() const { return m_sites; }
    QTableWidget* History() const { return m_history; }
    QTableWidget* Visits() const { return m_visits; }
    QLabel* Details() const { return m_details; }

private:
    LocalRegister* Register() const;
    void FillSites();
    void FillSite();
    // The site's service term for the details, and its visits, newest first.
    QString ServiceText(LocalRegister& reg, int site);
    void FillVisits(LocalRegister& reg, int site);
    void UpdateButtons();
    // The site's conflicting details in words for the details' box; empty
    // when they do not conflict.
    QString ConflictText(LocalRegister& reg, const SiteSummary& site);
    // The one chosen version, or a message why not.
    std::optional<int> OneVersion();
    // The chosen site as the register holds it; nothing when none is chosen
    // or the register could not read it (then told).
    std::optional<SiteRecord> ChosenRecord();
    void Fail(const std::string& message);

    TRegisterPart& m_part;
    QLineEdit* m_search = nullptr;
    QTableWidget* m_sites = nullptr;
    QLabel* m_details = nullptr;
    QLabel* m_readOnly = nullptr;
    QTableWidget* m_history = nullptr;
    QTableWidget* m_visits = nullptr;
    QPushButton* m_setCurrent = nullptr;
    QPushButton* m_load = nullptr;
    QPushButton* m_compareVersions = nullptr;
    QPushButton* m_compareScreen = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_archive = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_import = nullptr;
    QPushButton* m_resolve = nullptr;
    bool m_conflicting = false; // the chosen site's details conflict
};

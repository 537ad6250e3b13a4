#pragma once
// The register of sites in the window: the "Obiekty" menu, the current site
// (shown in the status bar), what is recorded as its versions, and what the
// log says after "Odczyt ustawień." about the module just read.
//
// While a site is current, every programming (failed too), every check
// after programming and every read of the module is recorded as its next
// version, with its result. The part learns of them from the host's signals
// and the job runner's end, never from the log. A recording that fails is
// told to the installer; the programming itself stays as it ended.
//
// With no current site nothing is recorded, and with no register file
// nothing is said: the window programs, reads and saves with no register
// at all.

#include "Configuration.h"
#include "RegisterRecords.h"

#include <QObject>
#include <QPointer>

#include <optional>

class LocalRegister;
class QAction;
class QLabel;
class QMenu;
class TRegisterKeeper;
class TRegisterWindow;
class TWindowHost;
struct TRunResult;

class TRegisterPart final : public QObject {
    Q_OBJECT
public:
    explicit TRegisterPart(TWindowHost& host);

    TWindowHost& Host() const { return m_host; }
    TRegisterKeeper& Keeper() const { return *m_keeper; }

    // The site versions are recorded for; 0 for none.
    int CurrentSite() const { return m_site; }
    const QString& CurrentSiteName() const { return m_siteName; }
    // What a command for the current site says while there is none.
    static QString NoCurrentSiteText();
    // Makes a site current (0: none) and shows it in the status bar.
    void SetCurrentSite(const SiteSummary& site);
    void ClearCurrentSite();

    // "Rejestr obiektów…": the register's window, made on first use.
    void OpenRegisterWindow();
    TRegisterWindow* RegisterWindow() const;
    // "Zapisz w rejestrze": the screen as the current site's next version.
    void SaveScreenClick();
    // "Nowy obiekt z ekranu…": a site with the screen as its first version.
    void NewSiteFromScreenClick();
    // "Instalator…": the name recorded with every entry.
    void InstallerClick();

    // Records a version of the current site and says so in the log; a
    // failure is shown and changes nothing else.
    void Record(const VersionInput& input);

    QMenu* SitesMenu = nullptr;           // "Obiekty"
    QAction* OpenRegister = nullptr;      // "Rejestr obiektów…" (Ctrl+R)
    QAction* RecordInRegister = nullptr;  // "Zapisz w rejestrze"
    QAction* NewSiteFromScreen = nullptr; // "Nowy obiekt z ekranu…"
    QAction* ChooseInstaller = nullptr;   // "Instalator…"

signals:
    // The register changed (a version recorded, a site added or edited) or
    // the current site did: what shows the register reads it again.
    void RegisterChanged();

private:
    // Programming ended: recorded at once, or when the job it belongs to
    // (a check afterwards) has ended.
    void ProgrammingEnded(const TSettings& programmed, const TDeviceImage& sent, bool whole);
    void JobFinished(const TRunResult& result);
    void ModuleRead(const TDeviceImage& image);
    void SayWhoseModule(const TDeviceImage& image);
    void ShowCurrentSite();
    void UpdateMenu();

    TWindowHost& m_host;
    TRegisterKeeper* m_keeper = nullptr;
    QPointer<TRegisterWindow> m_window;
    int m_site = 0;
    QString m_siteName;
    QLabel* m_siteLabel = nullptr; // made the first time a site is current
    // A programming of a job that reads the module back afterwards: recorded
    // when the job ends, with the check.
    struct Programming {
        Configuration configuration;
        TDeviceImage sent{};
        QString port;
        bool whole = false;
    };
    std::optional<Programming> m_pending;
};

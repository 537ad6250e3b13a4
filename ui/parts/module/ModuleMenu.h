#pragma once
// The "Moduł" menu: the configuration on screen compared with the module or
// with a file, and programming with a backup of the module first and a check
// of it afterwards. Every job runs over the window's own transfer engine
// through the line's job runner, so the port box, the log lines, the
// time-out and the handling of a lost line or a short answer are those of
// "programuj" and "Odczyt ustawień.". Nothing here changes Settings or the
// window unless the installer loads the other side from the differences
// dialog. With both check items off, "programuj" sends the configuration and
// nothing more.

#include <QObject>

#include <memory>

class QAction;
class QMenu;
class TWindowHost;
struct TDeviceImage;
struct TModuleJob;
struct TRunResult;
struct TSettings;

class TModuleMenu final : public QObject {
    Q_OBJECT
public:
    explicit TModuleMenu(TWindowHost& host);

    // Reads the module as "Odczyt ustawień." does, without loading it, and
    // shows how it differs from the configuration on screen.
    void CompareWithModuleClick();
    // The same against a settings file chosen in the open dialog.
    void CompareWithFileClick();
    // Shows the backups' folder in the file manager (made when missing).
    void OpenBackupFolderClick();
    // Sets the check items from the store of remembered choices, the first
    // time "Moduł" opens or "programuj" needs them.
    void UpdateModuleMenu();

    QMenu* ModuleMenu = nullptr;                // "Moduł"
    QAction* CompareWithModule = nullptr;       // "Porównaj z modułem…"
    QAction* CompareWithFile = nullptr;         // "Porównaj z plikiem…"
    QAction* CheckAfterProgramming = nullptr;   // check item, remembered
    QAction* BackupBeforeProgramming = nullptr; // "Kopia z modułu przed programowaniem", remembered
    QAction* OpenBackupFolder = nullptr;        // "Otwórz folder kopii"

private:
    // "programuj" with a check or a backup asked for: starts that job and
    // returns true; false when both are off (the plain transfer then runs).
    bool ProgramWithModuleOptions(const TSettings& packed, const TDeviceImage& image);
    void StartProgramJob(bool withBackup);
    void ModuleJobFinished(const TRunResult& result);
    void AskToProgramWithoutBackup(const QString& reason);

    TWindowHost& m_host;
    bool m_optionsRead = false;
    // The job under way and what it needs when it ends.
    std::shared_ptr<TModuleJob> m_job;
};

#pragma once
// The main window: the top band with the port and the two transfer buttons,
// the five tabs with every setting of the module, the message log, the menus.
// Its handlers, the copying between the records and the controls and the
// entry rules keep the names the module's documentation gives them; the
// sources are split by concern (UformaglBuild, Tab*.cpp, UformaglSettings,
// UformaglRules, UformaglMenu, UformaglStartup; transfers and file commands
// in their own files; what a desktop program is expected to do beyond
// that, in UformaglDesktop).

#include "ControlIndex.h"

#include <QByteArray>
#include <QMainWindow>
#include <QString>

#include <memory>

class QAction;
class QCloseEvent;
class QComboBox;
class QMenu;
class QFileDialog;
class QGroupBox;
class QListWidget;
class QMenu;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTimer;
class TAboutBox;
class TChangeNote;
class TComDataPacket;
class TComPort;
class TEdit;
class TFConfigWorkWeRe;
class TFconfigNumberWeRe;
class TTransferEngine;
class TTransferRunner;
struct TDeviceImage;
struct TModuleJob;
struct TRunResult;
struct Configuration;
struct TSettings;
struct TUserNotes;

class TGlownaF final : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window and runs FormCreate.
    explicit TGlownaF(QWidget* parent = nullptr);
    ~TGlownaF() override;

    // A control by its name, any letter case; nullptr when there is none or
    // it is of another kind. Families are reached by their built names.
    template <class T>
    T* Control(const QString& name) const {
        return qobject_cast<T*>(m_controls.Find(name));
    }

    // --- Message log ----------------------------------------------------
    // Deletes the oldest line when the log holds 7 or more.
    void TrimMessageLog();
    // TrimMessageLog, then adds the line at the end; returns its index.
    int AddLogLine(const QString& line);
    // Replaces the line at index (the progress line of programming).
    void ReplaceLogLine(int index, const QString& line);
    // Enables or disables "programuj" and "Odczyt ustawień." together.
    void SetTransferButtonsEnabled(bool enabled);

    // --- Records and controls ---------------------------------------------
    void ShowSettings();
    void StoreSettings();
    void ShowUserNotes();
    void StoreUserNotes();
    // The same into the given records, as the window's own view of what it
    // would save, without touching Settings or UserNotes.
    void StoreSettings(TSettings& s);
    void StoreUserNotes(TUserNotes& notes);
    void LoadSmsCentrePresets();
    void CBcentrumChange();

    // --- Entry rules --------------------------------------------------------
    // Key when it may be typed into a phone or PIN box, QChar(0) otherwise.
    // PlusSign / MinusSign are '+' and '-' to allow those signs, '$' to forbid.
    static QChar FilterNumberKey(const QString& Text, int CaretPos, QChar Key, QChar PlusSign,
                                 QChar MinusSign);
    void Enruser1KeyPress(TEdit* Sender, QChar& Key);
    void EPinKeyPress(TEdit* Sender, QChar& Key);
    void EZalWy1Exit(TEdit* Sender);
    void EPinExit(TEdit* Sender);
    // Before programming: a PIN, or an SMS access code with programming by
    // SMS allowed, of 1 to 3 characters gets the message of EPinExit and the
    // focus goes to that box. True when it did (nothing may be sent then).
    bool RefuseIncompleteCodes();

    void ChBFlags_0Click();
    void ChBFlags_1Click();
    void ChBFlags_2Click();
    void ChBFlags_3Click();
    void ChBFlags_4Click();
    void ChBFlags_5Click();
    // The rules of ChBFlags_0, _2, _1 and _3, in that order: run after the
    // controls were filled (start-up, a read, an opened file) so that the
    // controls they govern match the loaded options.
    void RunOutputOptionRules();

    // The three CLIP actions on one output exclude each other.
    void UpdateClipExclusion(const QString& Prefix, const QString& Own, const QString& OtherA,
                             const QString& OtherB);
    // The click rule of CLIP action box digit (0..5) of the group with the
    // name stem prefix ("ChbClipVerif" or "ChBClipNotVerif").
    void ClipActionClick(const QString& prefix, int digit);
    void ChbClipVerif0Click() { ClipActionClick(QStringLiteral("ChbClipVerif"), 0); }
    void ChbClipVerif1Click() { ClipActionClick(QStringLiteral("ChbClipVerif"), 1); }
    void ChbClipVerif2Click() { ClipActionClick(QStringLiteral("ChbClipVerif"), 2); }
    void ChbClipVerif3Click() { ClipActionClick(QStringLiteral("ChbClipVerif"), 3); }
    void ChbClipVerif4Click() { ClipActionClick(QStringLiteral("ChbClipVerif"), 4); }
    void ChbClipVerif5Click() { ClipActionClick(QStringLiteral("ChbClipVerif"), 5); }
    void ChBClipNotVerif0Click() { ClipActionClick(QStringLiteral("ChBClipNotVerif"), 0); }
    void ChBClipNotVerif1Click() { ClipActionClick(QStringLiteral("ChBClipNotVerif"), 1); }
    void ChBClipNotVerif2Click() { ClipActionClick(QStringLiteral("ChBClipNotVerif"), 2); }
    void ChBClipNotVerif3Click() { ClipActionClick(QStringLiteral("ChBClipNotVerif"), 3); }
    void ChBClipNotVerif4Click() { ClipActionClick(QStringLiteral("ChBClipNotVerif"), 4); }
    void ChBClipNotVerif5Click() { ClipActionClick(QStringLiteral("ChBClipNotVerif"), 5); }

    // --- Menu -----------------------------------------------------------------
    void Wyjscie1Click();
    void InfoClick();
    void Kotaktzdziaemtechnicznym1Click();

    // --- Start-up -------------------------------------------------------------
    void FormCreate();

    // --- Transfers and files (UformaglTransfers.cpp, UformaglFiles.cpp) -------
    void BprogramujClick();
    void BBloadClick();
    bool CheckUserNumbers();
    void SendDataFrame(int size);
    void ComDataPacket2CustomStop(const QByteArray& Str);
    void Timer1Timer();
    void AddReceivedByte(quint8 b);
    void ReceivedBytesToImage();
    void Button1Click(); // "Zapisz jako ..."
    void Button2Click(); // "Odczytaj ..."
    // Openers of the two reaction dialogs; Sender is the clicked button.
    void BB_ConfigNumerWe1Re1Click(QObject* Sender);
    void BB_ConfigNumerSpecWe1Re1Click(QObject* Sender);
    void BBConfigWorkWe1Re1Click(QObject* Sender);
    void BBConfigWorkSpecWe1Re1Click(QObject* Sender);

    // --- The customer's report (UformaglReport.cpp) ----------------------------
    void ReportPreviewClick(); // "Podgląd wydruku…"
    void ReportPrintClick();   // "Drukuj…"
    void ReportPdfClick();     // "Zapisz raport PDF…"
    // The configuration as the window shows it, unsaved edits included; the
    // records keep what the last save or programming stored in them.
    Configuration ShownConfiguration();
    // --- Desktop habits (UformaglDesktop, UformaglFiles, UformaglMenu) ----------
    // Opens a settings file as "Odczytaj ..." does once its dialog is
    // confirmed: errors in the error box, the records and the window changed
    // only when the whole file was read. The way in for the dialog, the
    // command line, a dropped file and the recent-files menu. The file is
    // remembered among the recent ones and becomes what the save dialog
    // proposes; returns whether it was read.
    bool OpenSettingsFile(const QString& fileName);
    // A file chosen from "Ostatnio otwierane"; one that no longer exists is
    // taken off the list with a message.
    void OpenRecentFile(const QString& fileName);
    // "Przywróć ustawienia sprzed zamknięcia": the configuration on screen
    // at the last close, as unsaved edits.
    void RestoreLastCloseClick();
    // Writes the configuration on screen to the recovery file (done on
    // every close); false when it could not be written.
    bool SaveRecoveryFile();
    // Sets the file menu's changing parts: the recent files, and whether
    // there is a configuration to restore. Run whenever "Plik" opens.
    void UpdateFileMenu();
    // The reaction dialogs' edits count as changes on screen.
    void WatchReactionDialogs();

    // --- The "Moduł" menu (UformaglModule.cpp) ---------------------------------
    // Reads the module as "Odczyt ustawień." does, without loading it, and
    // shows how it differs from the configuration on screen.
    void CompareWithModuleClick();
    // The same against a settings file chosen in the open dialog.
    void CompareWithFileClick();
    // Shows the backups' folder in the file manager (made when missing).
    void OpenBackupFolderClick();
    // True while a job of the menu (a comparison, programming with a backup
    // or a check) uses the line.
    bool ModuleJobRunning() const;
    // Sets the check items from the store of remembered choices, the first
    // time "Moduł" opens or "programuj" needs them.
    void UpdateModuleMenu();

    // --- Members of the window ------------------------------------------------
    QComboBox* CBcom = nullptr;
    QPushButton* Bprogramuj = nullptr;
    QPushButton* BBload = nullptr;
    QTabWidget* PageControl2 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    QMenu* Plik1 = nullptr;
    QMenu* Pomoc1 = nullptr;
    QAction* Odczytaj1 = nullptr;   // "Odczytaj ..."      -> Button2Click
    QMenu* Ostatniootwierane1 = nullptr; // "Ostatnio otwierane" -> OpenRecentFile
    QAction* Zapiszjako1 = nullptr; // "Zapisz jako ..."   -> Button1Click
    QAction* Przywroc1 = nullptr;   // "Przywróć ustawienia sprzed zamknięcia"
    QAction* Wyjscie1 = nullptr;
    QAction* Oprogramie1 = nullptr;
    QAction* Kotaktzdziaemtechnicznym1 = nullptr;
    QAction* ReportPreview = nullptr; // "Podgląd wydruku…"
    QAction* ReportPrint = nullptr;   // "Drukuj…"
    QAction* ReportPdf = nullptr;     // "Zapisz raport PDF…"
    QAction* ReportMasked = nullptr;  // the report hides phone numbers and codes

    // The status bar's note that the screen differs from what was last
    // opened, saved, read or programmed.
    TChangeNote* ChangeNote = nullptr;

    QMenu* Modul1 = nullptr;                    // "Moduł"
    QAction* Porownajzmodulem1 = nullptr;       // "Porównaj z modułem…"
    QAction* Porownajzplikiem1 = nullptr;       // "Porównaj z plikiem…"
    QAction* Sprawdzajpoprogramowaniu1 = nullptr; // check item, remembered
    QAction* Kopiazmodulu1 = nullptr;           // "Kopia z modułu przed programowaniem", remembered
    QAction* Otworzfolderkopii1 = nullptr;      // "Otwórz folder kopii"

    TComPort* ComPort = nullptr;
    TComDataPacket* DataPacket = nullptr;
    // The programming and reading transfers with their states (ProgramState,
    // ImageOffset, FrameCount, ProgressMarks, ProgressLine, ReadState,
    // ReceivedBytes) and their time-out; created with the serial objects.
    TTransferEngine* Transfer = nullptr;
    // The transfers' time-out: 6000 ms, stopped at start (the engine's own).
    QTimer* Timer1 = nullptr;
    // Jobs of more than one transfer over the same engine (the "Moduł" menu).
    TTransferRunner* Runner = nullptr;

    // The file dialogs of "Odczytaj ..." and "Zapisz jako ...", made on first use.
    QFileDialog* OpenDialog1 = nullptr;
    QFileDialog* SaveDialog1 = nullptr;

    // Created by the program's start after the window, hidden until used.
    TFconfigNumberWeRe* FconfigNumberWeRe = nullptr;
    TFConfigWorkWeRe* FConfigWorkWeRe = nullptr;
    TAboutBox* AboutBox = nullptr;

protected:
    // Closing keeps the configuration on screen in the recovery file.
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void AddReportItems(QMenu* file);
    void StartDesktopHabits();
    // Loads fileName into the records and the window; errors in the error box.
    bool ReadIntoWindow(const QString& fileName);
    // The transfers tell the change note what the module now holds.
    void ProgrammingStarted();
    void TransferLine(const QString& line);
    void ModuleRead();
    QWidget* BuildBand();
    void BuildTabs();
    void BuildLog();
    void WireEntryRules();
    void ApplyOptionRule(int bit);
    void WireMenus();
    void CreateSerialObjects();
    void CreateFileDialogs();
    void WireTransfersAndFiles();
    void WireReactionButtons();
    // Busy cursor and both transfer buttons disabled, or back to normal.
    void SetTransferBusy(bool busy);
    // Shows the window busy while programming runs or a job of the "Moduł"
    // menu uses the line, and idle otherwise.
    void ShowTransferBusy();
    bool m_transferBusy = false; // programming runs (told by the engine)
    bool m_shownBusy = false;    // the busy cursor is set
    // The "Moduł" menu: built beside "Plik" and "Pomoc", started once the
    // serial objects exist.
    void BuildModuleMenu();
    void StartModuleCommands();
    // Nothing uses the line: no transfer, no job of the menu.
    bool LineFree() const;
    // Commands that use the line are disabled while anything uses it.
    void UpdateModuleCommands();
    // "programuj" with a check or a backup asked for: starts that job and
    // returns true; false when both are off (the plain transfer then runs).
    bool ProgramWithModuleOptions();
    void StartProgramJob(bool withBackup);
    void ModuleJobFinished(const TRunResult& result);
    void AskToProgramWithoutBackup(const QString& reason);
    void LoadModuleImage(const TDeviceImage& image);
    bool m_moduleOptionsRead = false;
    // The job under way and what it needs when it ends.
    std::shared_ptr<TModuleJob> m_moduleJob;
    // The file last chosen in the open dialog, proposed by the save dialog.
    QString m_lastOpenedFile;

    // The file whose configuration the window holds, as the report names it:
    // the last one read whole or saved; none after a restore. Unlike the name
    // above, a file that could not be read is not it.
    QString m_reportFile;
    // The save dialog of "Zapisz raport PDF…", made on first use.
    QFileDialog* m_reportDialog = nullptr;

    ControlIndex m_controls;
    std::unique_ptr<TComDataPacket> m_dataPacket;
};

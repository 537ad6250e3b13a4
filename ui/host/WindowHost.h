#pragma once
// What the main window offers the parts added to it beyond its own controls
// and commands (the "Moduł" menu, the report, the file history, the note of
// unsaved changes, and whatever comes next): the configuration on screen
// and the ways to load one, the port and the line, the log, the menus, the
// status bar and a parent for dialogs; and signals for what happens to the
// configuration on screen. A part is given this and nothing of the window:
// it owns its actions and state and learns what happened from the signals,
// never from the window's log lines or controls.
//
// Parts are attached once the window is on screen (the program's start
// paints the window first); the window itself runs the same with none.

#include "Configuration.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QKeySequence;
class QMenu;
class QStatusBar;
class QWidget;
class TGlownaF;
class TLineGuard;
struct TDeviceImage;
struct TTransferEnd;

// Where a part's item goes in "Plik". The window's own items are
// "Odczytaj ...", "Zapisz jako ..." and, set apart, "Wyjscie".
// Where a part's menu goes on the menu bar.
enum class TMenuPlace {
    BeforeHelp, // after the menus added before it, before "Pomoc", which stays last
    AfterFile,  // right after "Plik" (what edits the screen reads best next to the files)
};

enum class TFileMenuPlace {
    AfterOpen,  // right below "Odczytaj ..."
    AfterSave,  // a section below "Zapisz jako ...": what is made of the configuration
    BeforeExit, // a section above "Wyjscie": the program's own files
};

class TWindowHost final : public QObject {
    Q_OBJECT
public:
    explicit TWindowHost(TGlownaF& window);

    // --- The configuration on screen ------------------------------------------
    // As the window shows it, unsaved edits included: the controls stored
    // over copies of the records, which keep what the last save, opening,
    // read or programming put in them.
    Configuration ShownConfiguration() const;
    // Opens a settings file as "Odczytaj ..." does once its dialog is
    // confirmed: errors in the error box, nothing changed unless the whole
    // file was read. True when it was read.
    // action names the way the file came ("otwarcie pliku obiekt.zmk") for
    // ScreenAboutToBeReplaced; empty: the window's own "Odczytaj ...".
    bool OpenFile(const QString& fileName, const QString& action = {});
    // The open dialog of "Odczytaj ...", in the folder the installer last
    // used; the name chosen, empty when cancelled.
    QString ChooseFileToOpen();
    // Shows a configuration that no file holds as unsaved edits (brought
    // back after a close, say): into the records and onto the window as an
    // opened file would be, with no file named.
    void ShowAsUnsaved(const Configuration& configuration, const QString& action);
    // Shows the module's image as "Odczyt ustawień." shows its answer.
    void ShowModuleImage(const TDeviceImage& image, const QString& action);
    // Puts back a screen taken before a replacement (an undo): the
    // configuration as unsaved edits and the file the save dialog proposed
    // then. Announces no replacement and tells no part of a file or a read.
    void ShowTakenBack(const Configuration& configuration, const QString& fileName);
    // The file the save dialog proposes: the one last chosen for opening.
    QString ProposedFileName() const;

    // --- The line -----------------------------------------------------------------
    // The port named in the port box.
    QString PortName() const;
    // Who uses the line; its job runner for transfers of more than one step.
    TLineGuard& Line() const;
    // A part may take "programuj" over once the window has refused what it
    // refuses and packed the screen: packed is what Settings now hold, image
    // what DeviceImage holds. The route returns true when it took the
    // programming (the plain transfer then does not run). One route at most.
    using ProgrammingRoute =
        std::function<bool(const TSettings& packed, const TDeviceImage& image)>;
    void SetProgrammingRoute(ProgrammingRoute route);
    // The window's side of the above.
    bool ProgrammingTakenOver() const;

    // --- The window's furniture -----------------------------------------------
    // Adds a line to the message log ("Informacje"); its index.
    int AddLogLine(const QString& line);
    // The same for a line that leads somewhere (a list of differences): a
    // click on it runs open, for as long as the log keeps the line.
    int AddLogLine(const QString& line, std::function<void()> open);
    QWidget* DialogParent() const;
    // A control of the tabs or of the two reaction dialogs by its name (any
    // letter case), for the parts that explain the controls; nullptr when
    // there is none.
    QWidget* ControlNamed(const QString& name) const;
    QStatusBar& StatusBar() const;
    // A menu of the menu bar, after those added before it and before
    // "Pomoc", which stays last.
    QMenu* AddMenu(const QString& title, const QString& objectName,
                   TMenuPlace place = TMenuPlace::BeforeHelp);
    void AddToFileMenu(TFileMenuPlace place, QAction* action);
    // A key that opens the first menu of the menu bar for the keyboard.
    void AddMenuKey(const QKeySequence& key);
    // An item at the top of "Pomoc", above "O programie".
    void AddToHelpMenu(QAction* action);

    // The window's side: the screen is about to be replaced as a whole;
    // defaultAction names the window's own way when no part named one.
    void AnnounceReplacement(const QString& defaultAction);

signals:
    // The whole configuration on screen is about to be replaced (a file
    // opened, a read from the module, a configuration brought back): told
    // while the screen still shows what it held, unsaved edits included,
    // and only once what replaces it was read whole. action says what in
    // the installer's words: "odczyt z modułu".
    void ScreenAboutToBeReplaced(const QString& action);
    // The window shows this settings file, read whole as "Odczytaj ..." reads it.
    void FileOpened(const QString& fileName);
    // The window's configuration was saved to this file by "Zapisz jako ...".
    void FileSaved(const QString& fileName);
    // The window shows a configuration no file holds (ShowAsUnsaved).
    void ShownAsUnsaved();
    // The window shows the settings read from the module: this image.
    void ModuleRead(const TDeviceImage& image);
    // The module took a whole programming run: these settings, packed when
    // it started, are what it now holds. Told from the engine's end of the
    // transfer.
    void ModuleProgrammed(const TSettings& programmed);
    // A programming run ended, whole or not (whole: the module acknowledged
    // every frame): the settings packed when it started and the image sent.
    // Told from the engine's end of the transfer, for the plain "programuj"
    // and for the jobs of the parts alike; a port that could not be opened
    // sent nothing and tells nothing.
    void ProgrammingEnded(const TSettings& programmed, const TDeviceImage& sent, bool whole);
    // Something on screen may have changed: a control of the tabs edited
    // (by the installer or by a rule), or a reaction dialog closed.
    void ScreenEdited();
    // "Plik" is about to open: items that change show their state now.
    void FileMenuAboutToShow();
    // The window closes; the program ends right after.
    void AboutToClose();

protected:
    // Watching the screen costs a walk over every control, made when the
    // first part listens to ScreenEdited.
    void connectNotify(const QMetaMethod& signal) override;

private:
    void WatchScreen();
    void TransferEnded(const TTransferEnd& end);

    TGlownaF& m_window;
    ProgrammingRoute m_route;
    TSettings m_programming{}; // what the programming under way packed
    TDeviceImage m_sent{};     // and the image it sends
    // The lines of the log that lead somewhere, by the number each carries.
    QHash<int, std::function<void()>> m_logLinks;
    int m_lastLogLink = 0;
    bool m_watching = false;
    QString m_action; // what a part named the replacement under way

    // The sections of "Plik", made when their first item comes.
    QAction* m_saveSection = nullptr;
    QAction* m_exitSection = nullptr;
};

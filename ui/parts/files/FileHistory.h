#pragma once
// What the program remembers of the installer's files: "Ostatnio
// otwierane", the settings files opened or saved last, newest first; and the
// configuration on screen kept on every close, which "Przywróć ustawienia
// sprzed zamknięcia" brings back as unsaved edits. Both live in the
// program's own places (ProgramPlaces), looked up when "Plik" opens, never
// at start-up.

#include <QObject>

class QAction;
class QMenu;
class TWindowHost;

class TFileHistory final : public QObject {
    Q_OBJECT
public:
    explicit TFileHistory(TWindowHost& host);

    // Sets the items that change: the recent files, and whether there is a
    // configuration to restore. Run whenever "Plik" opens.
    void UpdateFileMenu();
    // A file chosen from "Ostatnio otwierane"; one that no longer exists is
    // taken off the list with a message.
    void OpenRecentFile(const QString& fileName);
    // "Przywróć ustawienia sprzed zamknięcia": the configuration on screen
    // at the last close, as unsaved edits.
    void RestoreLastCloseClick();
    // Writes the configuration on screen to the recovery file (done on
    // every close); false when it could not be written.
    bool SaveRecoveryFile();
    // Writes the configuration on screen to file as a settings file; false
    // when it could not be written.
    bool SaveScreenTo(const QString& file);

    QMenu* RecentFilesMenu = nullptr;      // "Ostatnio otwierane"
    QAction* RestoreBeforeClose = nullptr; // "Przywróć ustawienia sprzed zamknięcia"

signals:
    // The recovery file was brought back onto the screen.
    void Restored();

private:
    TWindowHost& m_host;
};

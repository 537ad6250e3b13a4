#pragma once
// The program's start: Qt's own texts in Polish, then the windows, created
// in the order of the program's start: the main window (whose creation fills
// the port list, the presets and the defaults), then the output-reaction
// dialog, the notification dialog and the About box, all hidden and owned by
// the main window; then the parts beyond the window (ProgramParts.h). Used
// by the program and by the tests and benchmarks that start it as the
// installer does.

#include <QString>

#include <memory>

class QTranslator;
class TGlownaF;

// Loads Qt's Polish translations (qtbase_pl from Qt's translations folder),
// so the toolkit's own texts (the context menu of a text box, message-box
// buttons, file and print dialogs) speak the window's language. The
// program's own texts are not translated: they are already as the installer
// reads them. Returns the installed translator (owned by the application),
// nullptr when the translations are not on the machine.
QTranslator* InstallPolishQtTexts();

// The windows with the parts attached, ready for use at once.
std::unique_ptr<TGlownaF> CreateProgramWindows();

// Centres the main window on the desktop with the tab "Podstawowe" in front
// and shows it.
void ShowMainWindow(TGlownaF& window);

// Everything the program does before its event loop: the windows created
// and shown. Once the window has been painted, the parts are attached and,
// when the installer named a settings file (a double-click in the file
// manager), that file is opened as "Odczytaj ..." opens it, with any error
// in the same error box: the installer sees the window as soon as it can be
// drawn, and nothing of the parts delays it.
std::unique_ptr<TGlownaF> StartProgram(const QString& settingsFile = {});

// Creating and showing the program's windows.

#include "ProgramStart.h"

#include "About.h"
#include "ProgramStyle.h"
#include "ScreenFit.h"
#include "UFconfigNumberWeRe.h"
#include "Uformagl.h"
#include "UfconfigWorkWeRe.h"

#include <QTabWidget>

std::unique_ptr<TGlownaF> CreateProgramWindows() {
    UseProgramStyle();
    auto window = std::make_unique<TGlownaF>();
    window->FconfigNumberWeRe = new TFconfigNumberWeRe(window.get());
    window->FConfigWorkWeRe = new TFConfigWorkWeRe(window.get());
    window->AboutBox = new TAboutBox(window.get());
    return window;
}

void ShowMainWindow(TGlownaF& window) {
    window.PageControl2->setCurrentIndex(0);
    // Centred on the desktop at the size it was drawn with, or as large as
    // a smaller screen allows, never off it.
    FitToScreen(window);
    window.show();
}

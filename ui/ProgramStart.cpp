// Starting the program and creating and showing its windows.

#include "ProgramStart.h"

#include "About.h"
#include "ProgramStyle.h"
#include "ScreenFit.h"
#include "UFconfigNumberWeRe.h"
#include "Uformagl.h"
#include "UfconfigWorkWeRe.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTabWidget>
#include <QTimer>
#include <QTranslator>

QTranslator* InstallPolishQtTexts() {
    // One catalogue, loaded by its own name: the locale-driven search would
    // try a dozen names first, and the window is Polish whatever the
    // desktop's language.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_pl"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

std::unique_ptr<TGlownaF> CreateProgramWindows() {
    UseProgramStyle();
    auto window = std::make_unique<TGlownaF>();
    window->FconfigNumberWeRe = new TFconfigNumberWeRe(window.get());
    window->FConfigWorkWeRe = new TFConfigWorkWeRe(window.get());
    window->AboutBox = new TAboutBox(window.get());
    window->WatchReactionDialogs();
    return window;
}

void ShowMainWindow(TGlownaF& window) {
    window.PageControl2->setCurrentIndex(0);
    // Centred on the desktop at the size it was drawn with, or as large as
    // a smaller screen allows, never off it.
    FitToScreen(window);
    window.show();
}

std::unique_ptr<TGlownaF> StartProgram(const QString& settingsFile) {
    auto window = CreateProgramWindows();
    ShowMainWindow(*window);
    if (!settingsFile.isEmpty()) {
        // After the window is up, so an error box has the window behind it;
        // the path is made whole now, while the folder it was given in is
        // still the current one.
        const QString path = QFileInfo(settingsFile).absoluteFilePath();
        TGlownaF* shown = window.get();
        QTimer::singleShot(0, shown, [shown, path] { shown->OpenSettingsFile(path); });
    }
    return window;
}

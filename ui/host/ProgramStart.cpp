// Starting the program and creating and showing its windows.

#include "ProgramStart.h"

#include "About.h"
#include "ProgramParts.h"
#include "ProgramStyle.h"
#include "ScreenFit.h"
#include "UFconfigNumberWeRe.h"
#include "UfconfigWorkWeRe.h"
#include "Uformagl.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTabWidget>
#include <QTranslator>

#include <functional>

namespace {

// Runs a function once from the event loop, after the window's first paint.
class AfterFirstPaint final : public QObject {
public:
    AfterFirstPaint(QWidget& window, std::function<void()> run)
        : QObject(&window), m_run(std::move(run)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_run();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> m_run;
};

std::unique_ptr<TGlownaF> CreateWindows() {
    UseProgramStyle();
    auto window = std::make_unique<TGlownaF>();
    window->FconfigNumberWeRe = new TFconfigNumberWeRe(window.get());
    window->FConfigWorkWeRe = new TFConfigWorkWeRe(window.get());
    window->AboutBox = new TAboutBox(window.get());
    return window;
}

} // namespace

QTranslator* InstallPolishQtTexts() {
    // One catalogue, loaded by its own name: the locale-driven search would
    // try a dozen names first, and the window is Polish whatever the
    // desktop's language.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_pl"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}

std::unique_ptr<TGlownaF> CreateProgramWindows() {
    auto window = CreateWindows();
    AttachProgramParts(*window);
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
    auto window = CreateWindows();
    ShowMainWindow(*window);
    // The path is made whole now, while the folder it was given in is still
    // the current one; the file is opened after the parts are attached (it
    // is among the recent files then), and with the window up behind an
    // error box.
    const QString path =
        settingsFile.isEmpty() ? QString() : QFileInfo(settingsFile).absoluteFilePath();
    TGlownaF* shown = window.get();
    new AfterFirstPaint(*shown, [shown, path] {
        AttachProgramParts(*shown);
        if (!path.isEmpty())
            shown->OpenSettingsFile(path);
    });
    return window;
}

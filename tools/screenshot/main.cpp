// Renders the main window once per tab (tab1.png .. tab5.png) and the About
// box (about.png) into the folder given as the first argument (default: the
// current folder). Optional second argument: a settings file to show first.
// With --register-sample the register's window is rendered too
// (register.png): two sites, one with a history of four versions, recorded
// into a new register in the folder (the window is pointed at it, never at
// the installer's own register).
// With --pomoc, also the help of the window as the screen shows it (under
// Xvfb, popups included): a field's tooltip (tooltip.png), the manual
// (instrukcja.png) and "Edycja" after a read from the module emulator over
// unsaved edits (edycja.png).

#include "About.h"
#include "EmulatorProcess.h"
#include "HelpManual.h"
#include "LocalRegister.h"
#include "ProgramStart.h"
#include "RegisterKeeper.h"
#include "RegisterPart.h"
#include "RegisterWindow.h"
#include "ScreenUndo.h"
#include "TEdit.h"
#include "Uformagl.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QTableWidget>
#include <QTabWidget>
#include <QToolTip>

#include <cstdio>
#include <functional>

namespace {

// Runs the event loop until done() holds (or a generous deadline passes).
bool Until(const std::function<bool()>& done) {
    QDeadlineTimer deadline(20000);
    while (!done() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

bool SaveScreen(const QString& file) {
    QApplication::processEvents();
    const bool saved = QGuiApplication::primaryScreen()->grabWindow(0).save(file);
    std::printf("%s\n", qPrintable(file));
    return saved;
}

int HelpShots(TGlownaF& window, const QString& folder) {
    // A field's tooltip, where the installer holds the mouse.
    window.PageControl2->setCurrentIndex(0);
    QWidget* reject = window.Control<QWidget>(QStringLiteral("SECALL_TIMER"));
    QToolTip::showText(reject->mapToGlobal(reject->rect().center()), reject->toolTip(), reject);
    if (!SaveScreen(QDir(folder).filePath(QStringLiteral("tooltip.png"))))
        return 1;
    QToolTip::hideText();

    auto* manual = window.findChild<THelpManual*>();
    manual->SetProgramFolder(QStringLiteral(VELOTAR_PROGRAM_FOLDER)); // the manual lies beside velotar
    manual->InstrukcjaClick();
    manual->Window->move(window.pos() + QPoint(40, 40));
    Until([&] { return manual->Window->isVisible(); });
    if (!SaveScreen(QDir(folder).filePath(QStringLiteral("instrukcja.png"))))
        return 1;
    manual->Window->close();

    // Unsaved edits, then a read from the module: "Edycja" offers them back.
    EmulatorProcess module;
    if (module.Path().isEmpty())
        return 1;
    window.Control<TEdit>(QStringLiteral("EPin"))->setText(QStringLiteral("1357"));
    window.CBcom->setEditText(module.Path());
    window.BBload->click();
    Until([&] {
        return window.ListBox1->count() > 0 &&
               window.ListBox1->item(window.ListBox1->count() - 1)->text() ==
                   QStringLiteral("zaladowane ustawienia z eprom");
    });
    auto* undo = window.findChild<TScreenUndo*>();
    window.activateWindow();
    window.menuBar()->setActiveAction(undo->EditMenu->menuAction());
    Until([&] { return undo->EditMenu->isVisible(); });
    const bool saved = SaveScreen(QDir(folder).filePath(QStringLiteral("edycja.png")));
    undo->EditMenu->close();
    return saved ? 0 : 1;
}

} // namespace

namespace {

Configuration Sample(const char* pin, const char* phone, int sirenTime) {
    Configuration c = Configuration::Defaults();
    c.settings.Pin.assign(pin);
    c.settings.UserPhone[0].assign(phone);
    c.settings.SirenTime = static_cast<Byte>(sirenTime);
    return c;
}

// Two sites as an installer's register would hold them after a few visits.
bool BuildSampleRegister(const QString& path) {
    QFile::remove(path);
    auto opened = LocalRegister::Open(path);
    if (!opened)
        return false;
    LocalRegister& reg = **opened;
    (void)reg.SetInstaller(QStringLiteral("Jan Nowak"));
    VersionInput v;
    v.event = VersionEvent::ImportedFromFile;
    v.configuration = Sample("1234", "600100200", 60);
    auto kowalscy = reg.AddSite(
        {QStringLiteral("Kowalscy"), QStringLiteral("ul. Lipowa 3, 80-001 Gdańsk"),
         QStringLiteral("500600700"), QStringLiteral("Pies w ogrodzie; klucz u sąsiada")},
        v);
    if (!kowalscy)
        return false;
    const struct {
        VersionEvent event;
        Configuration configuration;
    } later[] = {{VersionEvent::ProgrammedVerified, Sample("1234", "600100200", 90)},
                 {VersionEvent::ReadFromModule, Sample("1234", "600100200", 90)},
                 {VersionEvent::ProgrammedVerified, Sample("4711", "600999888", 120)}};
    for (const auto& step : later) {
        v.event = step.event;
        v.configuration = step.configuration;
        v.port = QStringLiteral("/dev/ttyUSB0");
        if (!reg.RecordVersion(kowalscy->number, v))
            return false;
    }
    v.event = VersionEvent::SavedFromScreen;
    v.configuration = Sample("5678", "700800900", 30);
    v.port.clear();
    return bool(reg.AddSite({QStringLiteral("Zielińscy"),
                             QStringLiteral("ul. Polna 7, Sopot"),
                             QStringLiteral("510520530"),
                             {}},
                            v));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QStringList args = QApplication::arguments().mid(1);
    const bool registerSample = args.removeAll(QStringLiteral("--register-sample")) > 0;
    const bool helpShots = args.removeAll(QStringLiteral("--pomoc")) > 0;
    const QString folder = args.value(0, QStringLiteral("."));
    QDir().mkpath(folder);
    const QString sampleRegister = QDir(folder).absoluteFilePath(QStringLiteral("rejestr.sqlite"));
    if (registerSample) {
        if (!BuildSampleRegister(sampleRegister)) {
            std::fprintf(stderr, "cannot build %s\n", qPrintable(sampleRegister));
            return 1;
        }
        qputenv("VELOTAR_REGISTER", QFile::encodeName(sampleRegister));
    }

    // The windows as the program starts them, in the program's own style.
    const auto program = CreateProgramWindows();
    TGlownaF& window = *program;
    ShowMainWindow(window);
    for (int i = 0; i < window.PageControl2->count(); ++i) {
        window.PageControl2->setCurrentIndex(i);
        QApplication::processEvents();
        const QString file = QDir(folder).filePath(QStringLiteral("tab%1.png").arg(i + 1));
        if (!window.grab().save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
        std::printf("%s\n", qPrintable(file));
    }
    window.AboutBox->show();
    QApplication::processEvents();
    const QString about = QDir(folder).filePath(QStringLiteral("about.png"));
    window.AboutBox->grab().save(about);
    std::printf("%s\n", qPrintable(about));
    window.AboutBox->hide();

    if (registerSample) {
        // The sample's first site chosen, with its two newest versions.
        TRegisterPart* part = window.findChild<TRegisterPart*>();
        part->OpenRegisterWindow();
        TRegisterWindow* shown = part->RegisterWindow();
        if (!shown)
            return 1;
        shown->Sites()->selectRow(0);
        // Current, as the installer at the site would have it: the status bar shows it.
        if (RegisterResult<SiteRecord> site = part->Keeper().Existing()->Site(1))
            part->SetCurrentSite(site->summary);
        shown->ChooseSite(1);
        shown->ChooseVersions({3, 4});
        QApplication::processEvents();
        const QString file = QDir(folder).filePath(QStringLiteral("register.png"));
        shown->grab().save(file);
        window.grab().save(QDir(folder).filePath(QStringLiteral("window-with-site.png")));
        std::printf("%s\n", qPrintable(file));
    }
    return helpShots ? HelpShots(window, folder) : 0;
}

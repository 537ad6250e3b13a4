// Renders the main window once per tab (tab1.png .. tab5.png) and the About
// box (about.png) into the folder given as the first argument (default: the
// current folder). Optional second argument: a settings file to show first.
// With --register-sample the register's window is rendered too
// (register.png): two sites, one with a history of four versions, recorded
// into a new register in the folder (the window is pointed at it, never at
// the installer's own register).
// With --service-sample, the same register with more sites at every point
// of their service term and visits to the first site: "Przeglądy…"
// (przeglady.png), the visit's form (nowy-przeglad.png), the register's
// window on the visits (register-visits.png) and the window with the count
// of sites due in its status bar (window-service.png).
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
#include "ServiceChecklist.h"
#include "ServiceListDialog.h"
#include "ServicePart.h"
#include "TEdit.h"
#include "Uformagl.h"
#include "VisitForm.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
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

// "Przeglądy…", the visit's form of the current site half filled in, and the
// register's window on the site's visits.
bool ServiceShots(TGlownaF& window, TRegisterWindow& registerWindow, const QString& folder) {
    TServicePart* service = window.findChild<TServicePart*>();
    if (!service)
        return false;
    // The status bar's count, as at start.
    QEventLoop counted;
    QObject::connect(service, &TServicePart::DueCounted, &counted, &QEventLoop::quit);
    service->CountDue();
    if (service->Counting())
        counted.exec();
    const auto save = [&folder](QWidget& widget, const char* name) {
        const QString file = QDir(folder).filePath(QString::fromLatin1(name));
        if (!widget.grab().save(file))
            return false;
        std::printf("%s\n", qPrintable(file));
        return true;
    };
    registerWindow.ChooseSite(1);
    if (auto* records = registerWindow.findChild<QTabWidget*>(QStringLiteral("SiteRecords")))
        records->setCurrentIndex(1);
    QApplication::processEvents();
    if (!save(registerWindow, "register-visits.png"))
        return false;
    service->ServiceListClick();
    QApplication::processEvents();
    if (!service->ServiceList() || !save(*service->ServiceList(), "przeglady.png"))
        return false;
    service->NewVisitClick();
    TVisitForm* form = service->VisitForm();
    if (!form)
        return false;
    for (int row = 0; row < form->Items->rowCount(); ++row)
        form->ResultBox(row)->setCurrentIndex(1); // "sprawne"
    if (const int battery = form->RowOf("battery"); battery >= 0) {
        form->ResultBox(battery)->setCurrentIndex(2); // "usterka"
        form->NoteField(battery)->setText(QStringLiteral("spuchnięty, do wymiany"));
    }
    form->Supply->setText(QStringLiteral("13,8"));
    form->Battery->setText(QStringLiteral("12,7"));
    form->Company->setText(QStringLiteral("Alarmy Nowak s.c."));
    QApplication::processEvents();
    return save(*form, "nowy-przeglad.png") && save(window, "window-service.png");
}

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

// For the service shots: more sites, each at another point of its term,
// and visits to Kowalscy, the last with a fault and a module that differed.
bool AddServiceSample(const QString& path) {
    auto opened = LocalRegister::Open(path);
    if (!opened)
        return false;
    LocalRegister& reg = **opened;
    const QDate today = QDate::currentDate();
    const auto periodic = [&reg](int site, const QDate& date) {
        VisitInput visit;
        visit.date = date;
        return bool(reg.RecordVisit(site, visit));
    };
    VersionInput first;
    first.event = VersionEvent::SavedFromScreen;
    const struct {
        const char* name;
        const char* address;
        int months;
        int daysAgo; // the last periodic visit
    } sites[] = {{"Piekarnia Złoty Kłos", "ul. Rynek 12, Gdynia", 6, 200},
                 {"Magazyn Portowa", "ul. Portowa 40, Gdańsk", 3, 80},
                 {"Nowakowie", "ul. Leśna 5, Rumia", 12, 350},
                 {"Szkoła nr 4", "ul. Szkolna 1, Reda", 12, 30}};
    for (const auto& s : sites) {
        first.configuration = Sample("1357", "601200300", 60);
        SiteDetails details{QString::fromUtf8(s.name),
                            QString::fromUtf8(s.address),
                            QStringLiteral("500100100"),
                            {},
                            s.months};
        auto added = reg.AddSite(details, first);
        if (!added || !periodic(added->number, today.addDays(-s.daysAgo)))
            return false;
    }
    if (!periodic(1, today.addDays(-420)))
        return false;
    VisitInput visit;
    visit.date = today.addDays(-385);
    visit.kind = VisitKind::Service;
    RegisterResult<StoredVersion> latest = reg.Version(1, 4);
    if (!latest)
        return false;
    for (const Service::ChecklistItem& item : Service::ChecklistOf(&latest->configuration)) {
        ItemCheck check{item, ItemResult::Working, {}};
        if (item.key == "battery")
            check = {item, ItemResult::Fault, QStringLiteral("spuchnięty, do wymiany")};
        visit.items.push_back(check);
    }
    visit.supplyVolts = 13.8;
    visit.batteryVolts = 11.9;
    visit.check.outcome = ConfigurationCheck::Outcome::Differs;
    visit.check.version = 4;
    visit.check.differences =
        Catalogue::DifferencesOf(latest->configuration, Sample("4711", "600999888", 60));
    visit.notes = QStringLiteral("Klient wymieni akumulator do końca miesiąca.");
    return bool(reg.RecordVisit(1, visit));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QStringList args = QApplication::arguments().mid(1);
    const bool serviceSample = args.removeAll(QStringLiteral("--service-sample")) > 0;
    const bool registerSample =
        args.removeAll(QStringLiteral("--register-sample")) > 0 || serviceSample;
    const bool helpShots = args.removeAll(QStringLiteral("--pomoc")) > 0;
    const QString folder = args.value(0, QStringLiteral("."));
    QDir().mkpath(folder);
    const QString sampleRegister = QDir(folder).absoluteFilePath(QStringLiteral("rejestr.sqlite"));
    if (registerSample) {
        if (!BuildSampleRegister(sampleRegister) ||
            (serviceSample && !AddServiceSample(sampleRegister))) {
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
        if (serviceSample && !ServiceShots(window, *shown, folder))
            return 1;
    }
    return helpShots ? HelpShots(window, folder) : 0;
}

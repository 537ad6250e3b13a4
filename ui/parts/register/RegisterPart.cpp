// The "Obiekty" menu, the current site and what is recorded for it.

#include "RegisterPart.h"

#include "DifferenceRows.h"
#include "DifferencesDialog.h"
#include "GuardedAction.h"
#include "LineGuard.h"
#include "LocalRegister.h"
#include "ModuleRecognition.h"
#include "PortTools.h"
#include "RegisterKeeper.h"
#include "RegisterSentences.h"
#include "RegisterWindow.h"
#include "SiteDetailsDialog.h"
#include "TTransferRunner.h"
#include "WindowHost.h"

#include <QAction>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>

namespace {

// The object name lets the item be found by name; the caller keeps the returned action.
QAction* AddItem(QMenu* menu, const char* name, const QString& text) {
    QAction* item = menu->addAction(text);
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

QString Text(const RegisterError& error) {
    return QString::fromStdString(error.message);
}

} // namespace

QString TRegisterPart::NoCurrentSiteText() {
    return QStringLiteral("Najpierw wybierz bieżący obiekt w rejestrze obiektów (Ctrl+R) "
                          "przyciskiem „Ustaw jako bieżący”.");
}

// The keeper is parented to the host, not to the part, so m_keeper is a pointer this part does not
// delete.
TRegisterPart::TRegisterPart(TWindowHost& host)
    : QObject(&host), m_host(host), m_keeper(new TRegisterKeeper(host)) {
    setObjectName(QStringLiteral("RegisterPart"));
    SitesMenu = m_host.AddMenu(QStringLiteral("Obiekty"), QStringLiteral("Obiekty1"));
    SitesMenu->setToolTipsVisible(true);
    OpenRegister = AddItem(SitesMenu, "Rejestrobiektow1", QStringLiteral("Rejestr obiektów…"));
    OpenRegister->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    RecordInRegister =
        AddItem(SitesMenu, "Zapiszwrejestrze1", QStringLiteral("Zapisz w rejestrze"));
    NewSiteFromScreen =
        AddItem(SitesMenu, "Nowyobiektzekranu1", QStringLiteral("Nowy obiekt z ekranu…"));
    SitesMenu->addSeparator();
    ChooseInstaller = AddItem(SitesMenu, "Instalator1", QStringLiteral("Instalator…"));
    // UpdateMenu runs before any site is current, so "Zapisz w rejestrze" starts disabled and its
    // tip says to choose a site.
    UpdateMenu();

    QWidget* parent = m_host.DialogParent();
    // This turns a member function into a slot that runs it through RunGuarded, with the window's
    // dialog parent. Each of the four menu commands is connected this way.
    const auto guarded = [this, parent](void (TRegisterPart::*click)()) {
        return [this, parent, click] { RunGuarded(parent, [this, click] { (this->*click)(); }); };
    };
    connect(OpenRegister, &QAction::triggered, this, guarded(&TRegisterPart::OpenRegisterWindow));
    connect(RecordInRegister, &QAction::triggered, this, guarded(&TRegisterPart::SaveScreenClick));
    connect(NewSiteFromScreen, &QAction::triggered, this,
            guarded(&TRegisterPart::NewSiteFromScreenClick));
    connect(ChooseInstaller, &QAction::triggered, this, guarded(&TRegisterPart::InstallerClick));

    // Recording is driven by these three signals: the host reports programming and reads, and the
    // runner reports when a whole job has ended.
    connect(&m_host, &TWindowHost::ProgrammingEnded, this, &TRegisterPart::ProgrammingEnded);
    connect(&m_host, &TWindowHost::ModuleRead, this, &TRegisterPart::ModuleRead);
    connect(&m_host.Line().Runner(), &TTransferRunner::Finished, this, &TRegisterPart::JobFinished);
    // A new register in place of a damaged one has other sites.
    connect(m_keeper, &TRegisterKeeper::Opened, this, [this] {
        // ClearCurrentSite does nothing when no site is current, but RegisterChanged is emitted
        // either way, so the register window reads the new register.
        ClearCurrentSite();
        emit RegisterChanged();
    });
    // The register's file is looked at once the window is up: a damaged one
    // is told at once, not in the middle of a programming.
    QTimer::singleShot(0, this, [this] { m_keeper->Existing(); });
}

// The number is stored as given, so a summary numbered 0 leaves no site current and hides the
// label. RegisterChanged lets the register window move its "(bieżący)" mark.
void TRegisterPart::SetCurrentSite(const SiteSummary& site) {
    m_site = site.number;
    m_siteName = site.details.name;
    ShowCurrentSite();
    emit RegisterChanged();
}

// Unlike SetCurrentSite, this emits nothing; a caller that needs the window refreshed must emit
// RegisterChanged itself.
void TRegisterPart::ClearCurrentSite() {
    if (!m_site)
        return;
    m_site = 0;
    m_siteName.clear();
    ShowCurrentSite();
}

// The menu is brought up to date first, also when no site is current.
void TRegisterPart::ShowCurrentSite() {
    UpdateMenu();
    if (!m_site) {
        if (m_siteLabel)
            m_siteLabel->hide();
        return;
    }
    if (!m_siteLabel) {
        // The label is made once, and afterwards it is only hidden or shown, never deleted here.
        m_siteLabel = new QLabel(&m_host.StatusBar());
        m_siteLabel->setObjectName(QStringLiteral("CurrentSite"));
        m_siteLabel->setToolTip(
            QStringLiteral("Programowanie, sprawdzenie i odczyt modułu zapisują się w rejestrze "
                           "jako wersje tego obiektu."));
        m_host.StatusBar().addPermanentWidget(m_siteLabel);
    }
    m_siteLabel->setText(QStringLiteral("Obiekt: %1").arg(m_siteName));
    m_siteLabel->show();
}

void TRegisterPart::UpdateMenu() {
    // The enabled state follows m_site alone; whether a register is there is found out only when
    // recording.
    RecordInRegister->setEnabled(m_site != 0);
    RecordInRegister->setToolTip(
        m_site ? QStringLiteral("Zapisuje ustawienia z ekranu jako nową wersję obiektu %1.")
                     .arg(m_siteName)
               : NoCurrentSiteText());
}

TRegisterWindow* TRegisterPart::RegisterWindow() const {
    return m_window;
}

// This uses Needed, not Existing, so opening the window may create the register. The window is
// held in a QPointer, so if it has been deleted a new one is made.
void TRegisterPart::OpenRegisterWindow() {
    if (!m_keeper->Needed())
        return;
    if (!m_window)
        m_window = new TRegisterWindow(*this, m_host.DialogParent());
    // The window is refreshed before it is shown, because while hidden it ignores RegisterChanged.
    m_window->Refresh();
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void TRegisterPart::SaveScreenClick() {
    // With no current site, the installer is told what to do and nothing is recorded.
    if (!m_site) {
        ShowErrorBox(m_host.DialogParent(), NoCurrentSiteText());
        return;
    }
    VersionInput input;
    input.event = VersionEvent::SavedFromScreen;
    input.configuration = m_host.ShownConfiguration();
    Record(input);
}

void TRegisterPart::NewSiteFromScreenClick() {
    // This uses Needed, so adding a site may create the register file.
    LocalRegister* reg = m_keeper->Needed();
    if (!reg)
        return;
    TSiteDetailsDialog dialog(QStringLiteral("Nowy obiekt z ekranu"), {}, m_host.DialogParent());
    if (dialog.exec() != QDialog::Accepted)
        return;
    VersionInput first;
    first.event = VersionEvent::SavedFromScreen;
    first.configuration = m_host.ShownConfiguration();
    RegisterResult<SiteSummary> added = reg->AddSite(dialog.Details(), first);
    if (!added) {
        ShowErrorBox(m_host.DialogParent(), Text(added.failure()));
        return;
    }
    // Only the new version's number and the event are filled in, for the log sentence.
    VersionEntry entry;
    entry.number = added->latestVersion;
    entry.event = first.event;
    m_host.AddLogLine(RegisterSentences::Recorded(*added, entry));
    // The installer made the site from what is on screen: he works on it now.
    SetCurrentSite(*added);
}

void TRegisterPart::InstallerClick() {
    LocalRegister* reg = m_keeper->Needed();
    if (!reg)
        return;
    QInputDialog dialog(m_host.DialogParent());
    dialog.setObjectName(QStringLiteral("InstallerDialog"));
    dialog.setWindowTitle(QStringLiteral("Instalator"));
    dialog.setLabelText(QStringLiteral(
        "Imię i nazwisko zapisywane przy każdym wpisie do rejestru\n(puste: nazwa konta):"));
    dialog.setTextValue(reg->Installer());
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Anuluj"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The name is trimmed, so a name made only of spaces is stored empty.
    if (RegisterStatus set = reg->SetInstaller(dialog.textValue().trimmed()); !set)
        ShowErrorBox(m_host.DialogParent(), Text(set.failure()));
}

void TRegisterPart::Record(const VersionInput& input) {
    // m_site is copied first. With no current site, nothing is recorded and nothing is said.
    const int site = m_site;
    if (!site)
        return;
    // This uses Existing, not Needed, so recording never creates a register. With no register, a
    // WriteFailed failure naming the chosen path is logged and shown like a failed write.
    LocalRegister* reg = m_keeper->Existing();
    RegisterResult<VersionEntry> recorded =
        reg ? reg->RecordVersion(site, input)
            : RegisterResult<VersionEntry>(RegisterFailure(
                  RegisterFault::WriteFailed,
                  QStringLiteral("Nie zapisano w rejestrze: rejestr obiektów %1 jest niedostępny.")
                      .arg(LocalRegister::ChosenPath())));
    if (!recorded) {
        // Told, and nothing more: what the module holds is what the line did.
        m_host.AddLogLine(Text(recorded.failure()));
        ShowErrorBox(m_host.DialogParent(), Text(recorded.failure()));
        return;
    }
    // Only the name is filled in for the log sentence; the summary is not read from the register.
    SiteSummary named;
    named.details.name = m_siteName;
    m_host.AddLogLine(RegisterSentences::Recorded(named, *recorded));
    emit RegisterChanged();
}

void TRegisterPart::ProgrammingEnded(const TSettings& programmed, const TDeviceImage& sent,
                                     bool whole) {
    // Nothing is kept when no site is current, so the job's later Finished finds no pending run
    // and records nothing.
    if (!m_site)
        return;
    Programming run;
    run.configuration = {programmed, m_host.ShownConfiguration().notes};
    run.sent = sent;
    run.port = m_host.PortName();
    run.whole = whole;
    // A job that reads the module back says how the check went when it ends.
    if (m_host.Line().Runner().Running()) {
        m_pending = run;
        return;
    }
    // m_pending is cleared now so that an older pending run is not recorded by a Finished that
    // arrives before the deferred call below.
    m_pending.reset();
    // Told from inside the engine's receive path: recorded from the event loop.
    QTimer::singleShot(0, this, [this, run] {
        // The deferred call puts the run back and calls JobFinished with a made-up result whose
        // step is Programming, never ReadBack. So a whole run is recorded as Programmed, and a
        // partial one as ProgramFailed.
        m_pending = run;
        TRunResult plain;
        plain.Ok = run.whole;
        plain.Step = TRunStep::Programming;
        plain.Programmed = run.whole;
        JobFinished(plain);
    });
}

void TRegisterPart::JobFinished(const TRunResult& result) {
    if (!m_pending)
        return; // a job that programmed nothing (a comparison, a refused backup)
    // std::exchange takes the run and empties m_pending in one step, so a second Finished for the
    // same job records nothing.
    const Programming run = *std::exchange(m_pending, std::nullopt);
    VersionInput input;
    input.configuration = run.configuration;
    input.port = run.port;
    // The adapter's serial is looked up by port name at recording time, not when the programming
    // ended.
    input.adapterSerial = PortInfoOf(run.port).serialNumber;
    if (!run.whole) {
        // A partial programming is recorded as ProgramFailed, whatever the job's result says.
        input.event = VersionEvent::ProgramFailed;
    } else if (result.Ok && result.Step == TRunStep::ReadBack && result.Image) {
        Catalogue::Verification check =
            Catalogue::VerifyProgramming(run.configuration.settings, run.sent, *result.Image);
        input.event =
            check.Passed() ? VersionEvent::ProgrammedVerified : VersionEvent::VerifyFailed;
        if (!check.Passed())
            input.check = std::move(check);
        input.moduleImage = *result.Image;
    } else {
        // Programmed whole; a read-back that failed checked nothing.
        input.event = VersionEvent::Programmed;
        // No image came back, so what was sent stands as the module's content.
        input.moduleImage = run.sent;
    }
    Record(input);
}

void TRegisterPart::ModuleRead(const TDeviceImage& image) {
    // Told while the read is being shown: the log's own line about it
    // comes first.
    QTimer::singleShot(0, this, [this, image] {
        RunGuarded(m_host.DialogParent(), [this, &image] {
            // Before the read is recorded: it would otherwise match itself.
            SayWhoseModule(image);
            if (!m_site)
                return;
            VersionInput input;
            input.event = VersionEvent::ReadFromModule;
            // The configuration comes from the image, with the notes taken from the screen.
            input.configuration =
                Configuration::FromModule(image, m_host.ShownConfiguration().notes);
            input.moduleImage = image;
            input.port = m_host.PortName();
            input.adapterSerial = PortInfoOf(input.port).serialNumber;
            Record(input);
        });
    });
}

void TRegisterPart::SayWhoseModule(const TDeviceImage& image) {
    // This uses Existing, so with no register file nothing is said and no file is made.
    LocalRegister* reg = m_keeper->Existing();
    if (!reg)
        return;
    if (!m_site) {
        // With no current site, the module is looked for among all sites, and each sentence of the
        // result goes to the log.
        RegisterResult<ModuleOwners> owners = RecogniseAmongSites(*reg, image);
        if (!owners) {
            m_host.AddLogLine(Text(owners.failure()));
            return;
        }
        for (const QString& sentence : owners->sentences)
            m_host.AddLogLine(sentence);
        return;
    }
    RegisterResult<SiteRecognition> recognised = RecogniseForSite(*reg, m_site, image);
    if (!recognised) {
        m_host.AddLogLine(Text(recognised.failure()));
        return;
    }
    // Every result except DiffersFromLatest becomes one plain log line.
    if (recognised->result != SiteRecognition::Result::DiffersFromLatest) {
        m_host.AddLogLine(recognised->sentence);
        return;
    }
    // The fields themselves are one click away.
    const TVerificationRows rows = VerificationRowsOf(recognised->differences);
    // These values are copied out of recognised, because the click that shows the differences can
    // come long after this method returns.
    const int number = recognised->version->number;
    const QString sentence = recognised->sentence;
    const QString site = recognised->site.details.name;
    m_host.AddLogLine(sentence, [this, rows, number, sentence, site] {
        TDifferencesView view;
        view.Title =
            QStringLiteral("Moduł i wersja %1 obiektu %2").arg(QString::number(number), site);
        view.Summary = sentence;
        view.Same = sentence;
        view.OursHeader = QStringLiteral("Wersja %1").arg(number);
        view.TheirsHeader = QStringLiteral("W module");
        ShowDifferencesDialog(m_host.DialogParent(), view, rows.Rows);
    });
}

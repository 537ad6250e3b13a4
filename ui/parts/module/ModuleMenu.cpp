// The "Moduł" menu and its jobs over the window's line.

#include "ModuleMenu.h"
#include "LocalPath.h"

#include "DifferenceRows.h"
#include "DifferencesDialog.h"
#include "GuardedAction.h"
#include "LineGuard.h"
#include "ModuleBackup.h"
#include "ModuleOptions.h"
#include "TTransferRunner.h"
#include "Udecl.h"
#include "Uplik.h"
#include "Verification.h"
#include "WindowHost.h"
#include "Wording.h"

#include <QAction>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QUrl>

#include <array>
#include <functional>
#include <utility>

// What a job of the menu needs once its transfers have ended.
struct TModuleJob {
    // Kind picks the branch that ModuleJobFinished takes when the runner reports the end.
    enum class Kind { Compare, Program };
    Kind What = Kind::Compare;
    // A comparison: the configuration on screen. Programming: the settings
    // programmed, which the check compares the module with.
    TSettings Screen{};
    TUserNotes Notes{};   // programming: the notes a backup file keeps
    TDeviceImage Image{}; // programming: the image sent
    // This is set from the check item when the job starts, so the item can change during the run
    // without affecting that job.
    bool Verify = false;
};

namespace {

using ModuleOptions::Option;

// What "Wczytaj z modułu" does to the screen, in the installer's words.
const QString LoadFromModule = QStringLiteral("wczytanie z modułu");

// The object name lets the item be found by name.
QAction* AddItem(QMenu* menu, const char* name, const QString& text) {
    QAction* item = menu->addAction(text);
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

// "3 polach i 1 bajcie obrazu poza polami", after "w".
QString Where(int fields, int bytes) {
    // The counts are never negative here, because they come from list sizes and the check's
    // counters.
    return QString::fromStdString(
        Wording::InFieldsAndBytes(std::size_t(fields), std::size_t(bytes)));
}

// The two check items with the option each stands for.
std::array<std::pair<QAction*, Option>, 2> OptionItems(const TModuleMenu& menu) {
    // Pairs each check item with its option, so the constructor and UpdateModuleMenu handle both
    // items in one loop; it reads the pointers when called, so it must run after the items exist.
    return {{{menu.CheckAfterProgramming, Option::VerifyAfterProgramming},
             {menu.BackupBeforeProgramming, Option::BackupBeforeProgramming}}};
}

} // namespace

// The menu is a child of host, and the host outlives it.
TModuleMenu::TModuleMenu(TWindowHost& host) : QObject(&host), m_host(host) {
    setObjectName(QStringLiteral("ModuleMenu"));
    ModuleMenu = m_host.AddMenu(QStringLiteral("Moduł"), QStringLiteral("Modul1"));
    CompareWithModule =
        AddItem(ModuleMenu, "Porownajzmodulem1", QStringLiteral("Porównaj z modułem…"));
    CompareWithFile =
        AddItem(ModuleMenu, "Porownajzplikiem1", QStringLiteral("Porównaj z plikiem…"));
    ModuleMenu->addSeparator();
    CheckAfterProgramming = AddItem(ModuleMenu, "Sprawdzajpoprogramowaniu1",
                                    QStringLiteral("Sprawdzaj po programowaniu"));
    BackupBeforeProgramming =
        AddItem(ModuleMenu, "Kopiazmodulu1", QStringLiteral("Kopia z modułu przed programowaniem"));
    ModuleMenu->addSeparator();
    OpenBackupFolder =
        AddItem(ModuleMenu, "Otworzfolderkopii1", QStringLiteral("Otwórz folder kopii"));

    // The dialog parent is read once here and captured by value by the handlers below.
    QWidget* parent = m_host.DialogParent();
    for (const auto& [item, option] : OptionItems(*this)) {
        item->setCheckable(true);
        // toggled, not triggered: set from code (the tests) or clicked, the
        // choice is remembered the same way.
        connect(item, &QAction::toggled, this, [this, option](bool on) {
            if (!ModuleOptions::Remember(option, on))
                m_host.AddLogLine(QStringLiteral(
                    "Nie udało się zapamiętać wyboru z menu „Moduł” na następne uruchomienie."));
        });
    }
    // The store is read when the menu first opens (or "programuj" needs
    // it), never at start-up.
    connect(ModuleMenu, &QMenu::aboutToShow, this, &TModuleMenu::UpdateModuleMenu);
    // Compare with module runs inside RunGuarded; compare with file does not, because its own body
    // runs inside RunGuarded.
    connect(CompareWithModule, &QAction::triggered, this,
            [this, parent] { RunGuarded(parent, [this] { CompareWithModuleClick(); }); });
    connect(CompareWithFile, &QAction::triggered, this, &TModuleMenu::CompareWithFileClick);
    connect(OpenBackupFolder, &QAction::triggered, this,
            [this, parent] { RunGuarded(parent, [this] { OpenBackupFolderClick(); }); });

    // The commands that use the line wait while anything else uses it; the
    // check items too, since a job takes them when it starts.
    TLineGuard& line = m_host.Line();
    // Open backup folder is not in this list: it does not use the line.
    for (QAction* item :
         {CompareWithModule, CompareWithFile, CheckAfterProgramming, BackupBeforeProgramming})
        line.DisableWhileInUse(item);
    // Finished comes for every run of the shared runner, including plain transfers;
    // ModuleJobFinished tells its own runs apart by m_job.
    connect(&line.Runner(), &TTransferRunner::Finished, this,
            [this, parent](const TRunResult& result) {
                RunGuarded(parent, [&] { ModuleJobFinished(result); });
            });
    // The QPointer makes the route return false once the menu is gone, so programming falls back
    // to the plain transfer.
    m_host.SetProgrammingRoute(
        [menu = QPointer(this)](const TSettings& packed, const TDeviceImage& image) {
            return menu && menu->ProgramWithModuleOptions(packed, image);
        });
}

void TModuleMenu::UpdateModuleMenu() {
    // The store is read only once; after that the items change only when the user clicks them, and
    // the toggled handler remembers each click.
    if (m_optionsRead)
        return;
    m_optionsRead = true;
    for (const auto& [item, option] : OptionItems(*this)) {
        const QSignalBlocker quiet(item); // what the store says is not remembered again
        item->setChecked(ModuleOptions::IsOn(option));
    }
}

void TModuleMenu::CompareWithModuleClick() {
    // When the line is busy the click does nothing. The settings are copied at click time, so
    // edits made during the read do not change the comparison.
    if (!m_host.Line().Free())
        return;
    auto job = std::make_shared<TModuleJob>();
    job->What = TModuleJob::Kind::Compare;
    job->Screen = m_host.ShownConfiguration().settings;
    // m_job must be set before the read starts, otherwise its Finished would be taken for someone
    // else's run.
    m_job = job;
    m_host.Line().Runner().ReadImage(m_host.PortName());
}

void TModuleMenu::CompareWithFileClick() {
    if (!m_host.Line().Free())
        return;
    QWidget* parent = m_host.DialogParent();
    RunGuarded(parent, [this, parent] {
        const QString fileName = m_host.ChooseFileToOpen();
        if (fileName.isEmpty())
            return;
        Configuration file;
        LoadSettingsFile(LocalPath(fileName), file.settings, file.notes);
        const Configuration screen = m_host.ShownConfiguration();

        const QString name = QFileInfo(fileName).fileName();
        TDifferencesView view;
        view.Title = QStringLiteral("Porównanie z plikiem");
        view.Same = QStringLiteral("Ustawienia na ekranie i w pliku %1 są takie same.").arg(name);
        view.OursHeader = QStringLiteral("Na ekranie");
        view.TheirsHeader = QStringLiteral("W pliku");
        view.LoadCaption = QStringLiteral("Wczytaj z pliku");
        // The file has no image bytes outside the fields, so the summary counts only fields (bytes
        // = 0).
        const QList<TDifferenceRow> rows =
            FileDifferenceRows(screen.settings, screen.notes, file.settings, file.notes);
        view.Summary = QStringLiteral("Ustawienia na ekranie różnią się od pliku %1 w %2:")
                           .arg(name, Where(int(rows.size()), 0));
        // Loading is "Odczytaj ..." with this file: the recent files and the
        // name the save dialog proposes follow it too.
        ShowDifferencesDialog(parent, view, rows, [this, fileName] {
            m_host.OpenFile(fileName, QStringLiteral("wczytanie z pliku ") +
                                          QFileInfo(fileName).fileName());
        });
    });
}

void TModuleMenu::OpenBackupFolderClick() {
    const QString folder = ModuleOptions::BackupFolder();
    const QString shown = QDir::toNativeSeparators(folder);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        ShowErrorBox(m_host.DialogParent(),
                     QStringLiteral("Nie można utworzyć folderu kopii %1.").arg(shown));
        return;
    }
    // Without a file manager the installer still learns where the backups are.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        ShowErrorBox(
            m_host.DialogParent(),
            QStringLiteral("Nie można otworzyć folderu kopii. Kopie są w folderze %1.").arg(shown));
}

bool TModuleMenu::ProgramWithModuleOptions(const TSettings& packed, const TDeviceImage& image) {
    // This reads the store even if "Moduł" was never opened, so the remembered choices apply from
    // the first "programuj".
    UpdateModuleMenu();
    const bool verify = CheckAfterProgramming->isChecked();
    const bool backup = BackupBeforeProgramming->isChecked();
    // For example, verify on and backup off makes a job with Verify set and
    // StartProgramJob(false).
    if (!verify && !backup)
        return false;
    // A read from "Odczyt ustawień." still runs: a job never shares the line.
    if (!m_host.Line().Free()) {
        m_host.AddLogLine(QStringLiteral("Programowanie nie rozpoczęte: trwa odczyt z modułu."));
        // This returns true even though nothing starts, so the plain transfer does not run over
        // the busy line either.
        return true;
    }
    auto job = std::make_shared<TModuleJob>();
    job->What = TModuleJob::Kind::Program;
    job->Screen = packed;
    job->Image = image;
    // The notes come from the screen at click time, because the packed settings carry no notes.
    job->Notes = m_host.ShownConfiguration().notes;
    job->Verify = verify;
    m_job = job;
    StartProgramJob(backup);
    return true;
}

void TModuleMenu::StartProgramJob(bool withBackup) {
    // The backup callback holds its own reference to the job, so the notes stay alive even after
    // m_job is cleared.
    const std::shared_ptr<TModuleJob> job = m_job;
    TProgramJob run;
    run.Image = job->Image;
    run.Verify = job->Verify;
    if (withBackup)
        run.Backup = [this, job](const TDeviceImage& image) -> QString {
            const TModuleBackup backup = SaveModuleBackup(ModuleOptions::BackupFolder(), image,
                                                          job->Notes, QDateTime::currentDateTime());
            if (!backup.Ok())
                return backup.Error;
            m_host.AddLogLine(QStringLiteral("Kopia ustawień modułu zapisana: %1")
                                  .arg(QDir::toNativeSeparators(backup.Path)));
            // An empty text means the backup was written; any other text is the reason it was not.
            return {};
        };
    m_host.Line().Runner().Program(m_host.PortName(), std::move(run));
}

void TModuleMenu::ModuleJobFinished(const TRunResult& result) {
    // Clearing m_job first means a second Finished for this job is ignored, and so is any run
    // started while no job was set.
    const std::shared_ptr<TModuleJob> job = std::exchange(m_job, nullptr);
    if (!job)
        return; // a job of someone else's
    QWidget* parent = m_host.DialogParent();
    // A port that could not be opened: the error box of the plain
    // transfers. Every other failure has told itself in the log.
    if (!result.Ok && !result.Outcome && result.Step != TRunStep::Backup) {
        ShowErrorBox(parent, result.Message);
        return;
    }

    if (job->What == TModuleJob::Kind::Compare) {
        // A failed read or an answer with no image shows nothing here.
        if (!result.Ok || !result.Image)
            return;
        TDifferencesView view;
        view.Title = QStringLiteral("Porównanie z modułem");
        view.Same = QStringLiteral("Ustawienia na ekranie i w module są takie same.");
        view.OursHeader = QStringLiteral("Na ekranie");
        view.TheirsHeader = QStringLiteral("W module");
        view.LoadCaption = QStringLiteral("Wczytaj z modułu");
        // The image is copied into the load function so it can be loaded after the dialog closes.
        const TDeviceImage module = *result.Image;
        const QList<TDifferenceRow> rows = ModuleDifferenceRows(job->Screen, module);
        view.Summary = QStringLiteral("Ustawienia na ekranie różnią się od ustawień w module w %1:")
                           .arg(Where(int(rows.size()), 0));
        ShowDifferencesDialog(parent, view, rows, [this, module] { m_host.ShowModuleImage(module, LoadFromModule); });
        return;
    }

    if (!result.Ok) {
        if (result.Step == TRunStep::Backup) {
            // Without this the question's yes would find no job and would not program.
            m_job = job; // what was packed at the click, for a yes to the question
            AskToProgramWithoutBackup(result.Message);
        } else if (result.Step == TRunStep::ReadBack) {
            m_host.AddLogLine(QStringLiteral(
                "Weryfikacja niemożliwa: nie udało się odczytać modułu po programowaniu."));
        }
        return;
    }
    // When Verify is off, or no image was read back, the job ends here.
    if (!job->Verify || !result.Image)
        return;
    const Catalogue::Verification check =
        Catalogue::VerifyProgramming(job->Screen, result.Sent, *result.Image);
    m_host.AddLogLine(QString::fromStdString(Catalogue::VerificationVerdict(check)));
    if (check.Passed())
        return;
    const TVerificationRows v = VerificationRowsOf(check);
    TDifferencesView view;
    view.Title = QStringLiteral("Weryfikacja po programowaniu");
    view.Summary =
        QStringLiteral("Moduł odczytany po programowaniu różni się od wysłanych ustawień w %1:")
            .arg(Where(v.Fields, v.Bytes));
    view.OursHeader = QStringLiteral("Wysłano");
    view.TheirsHeader = QStringLiteral("W module");
    view.LoadCaption = QStringLiteral("Wczytaj z modułu");
    const TDeviceImage module = *result.Image;
    ShowDifferencesDialog(parent, view, v.Rows, [this, module] { m_host.ShowModuleImage(module, LoadFromModule); });
}

void TModuleMenu::AskToProgramWithoutBackup(const QString& reason) {
    auto* box =
        new QMessageBox(QMessageBox::Question, QStringLiteral("Kopia z modułu"),
                        QStringLiteral("Nie udało się zrobić kopii ustawień z modułu:\n%1\n\n"
                                       "Moduł nie został zaprogramowany. Programować go bez kopii?")
                            .arg(reason),
                        QMessageBox::NoButton, m_host.DialogParent());
    box->setObjectName(QStringLiteral("BackupFailedBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* program =
        box->addButton(QStringLiteral("Programuj bez kopii"), QMessageBox::AcceptRole);
    program->setObjectName(QStringLiteral("ProgramWithoutBackup"));
    QPushButton* stop = box->addButton(QStringLiteral("Nie programuj"), QMessageBox::RejectRole);
    stop->setObjectName(QStringLiteral("DoNotProgram"));
    // "Nie programuj" takes both Enter and Escape, so only a click on "Programuj bez kopii"
    // programs the module.
    box->setDefaultButton(stop);
    box->setEscapeButton(stop);
    connect(box, &QMessageBox::finished, this, [this, box, program] {
        // The job may be gone, or another transfer may hold the line, by the time the box closes;
        // either case cancels programming.
        const bool go = box->clickedButton() == program && m_job && m_host.Line().Free();
        if (!go) {
            m_job.reset();
            m_host.AddLogLine(
                QStringLiteral("Moduł nie został zaprogramowany: brak kopii jego ustawień."));
            return;
        }
        // This time no backup is tried, so the same failure cannot ask again.
        RunGuarded(m_host.DialogParent(), [this] { StartProgramJob(false); });
    });
    box->open();
}

// The "Moduł" menu: the configuration on screen compared with the module or
// with a file, and programming with a backup of the module first and a check
// of it afterwards. Every job runs over the window's own transfer engine
// through the job runner, so the port box, the log lines, the time-out and
// the handling of a lost line or a short answer are those of "programuj" and
// "Odczyt ustawień.". Nothing here changes Settings or the window unless the
// installer loads the other side from the differences dialog. With both
// check items off, "programuj" runs exactly as it always has.

#include "Uformagl.h"

#include "DifferenceRows.h"
#include "DifferencesDialog.h"
#include "GuardedAction.h"
#include "ModuleBackup.h"
#include "ModuleOptions.h"
#include "TTransferEngine.h"
#include "TTransferRunner.h"
#include "Udecl.h"
#include "Uplik.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QUrl>

#include <array>
#include <functional>
#include <utility>

// What a job of the menu needs once its transfers have ended.
struct TModuleJob {
    enum class Kind { Compare, Program };
    Kind What = Kind::Compare;
    // A comparison: the configuration on screen. Programming: the settings
    // programmed, which the check compares the module with.
    TSettings Screen{};
    TUserNotes Notes{};   // programming: the notes a backup file keeps
    TDeviceImage Image{}; // programming: the image sent
    bool Verify = false;
};

namespace {

using ModuleOptions::Option;

QAction* AddItem(QMenu* menu, const char* name, const QString& text) {
    QAction* item = menu->addAction(text);
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

// "w 1 polu", "w 3 polach": the only two forms the locative needs.
QString InFields(int n) {
    return n == 1 ? QStringLiteral("1 polu") : QStringLiteral("%1 polach").arg(n);
}
QString InBytes(int n) {
    return n == 1 ? QStringLiteral("1 bajcie") : QStringLiteral("%1 bajtach").arg(n);
}

// "3 polach i 1 bajcie obrazu poza polami", after "w".
QString Where(int fields, int bytes) {
    QStringList where;
    if (fields > 0)
        where << InFields(fields);
    if (bytes > 0)
        where << InBytes(bytes) + QStringLiteral(" obrazu poza polami");
    return where.join(QStringLiteral(" i "));
}

// The two check items with the option each stands for.
std::array<std::pair<QAction*, Option>, 2> OptionItems(const TGlownaF& window) {
    return {{{window.Sprawdzajpoprogramowaniu1, Option::VerifyAfterProgramming},
             {window.Kopiazmodulu1, Option::BackupBeforeProgramming}}};
}

std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// Shows the differences window-modally and runs load when the installer
// chooses to load the other side. The dialog deletes itself when closed.
void ShowDifferences(QWidget* parent, const TDifferencesView& view,
                     const QList<TDifferenceRow>& rows, std::function<void()> load) {
    auto* dialog = new TDifferencesDialog(view, rows, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QDialog::finished, parent,
                     [parent, load = std::move(load)](int result) {
                         if (result == TDifferencesDialog::LoadChosen)
                             RunGuarded(parent, load);
                     });
    dialog->open();
}

} // namespace

void TGlownaF::BuildModuleMenu() {
    Modul1 = new QMenu(QStringLiteral("Moduł"), this);
    Modul1->setObjectName(QStringLiteral("Modul1"));
    // Between "Plik" and "Pomoc": help stays last, as on every desktop.
    menuBar()->insertMenu(Pomoc1->menuAction(), Modul1);

    Porownajzmodulem1 = AddItem(Modul1, "Porownajzmodulem1", QStringLiteral("Porównaj z modułem…"));
    Porownajzplikiem1 = AddItem(Modul1, "Porownajzplikiem1", QStringLiteral("Porównaj z plikiem…"));
    Modul1->addSeparator();
    Sprawdzajpoprogramowaniu1 =
        AddItem(Modul1, "Sprawdzajpoprogramowaniu1", QStringLiteral("Sprawdzaj po programowaniu"));
    Kopiazmodulu1 =
        AddItem(Modul1, "Kopiazmodulu1", QStringLiteral("Kopia z modułu przed programowaniem"));
    Modul1->addSeparator();
    Otworzfolderkopii1 =
        AddItem(Modul1, "Otworzfolderkopii1", QStringLiteral("Otwórz folder kopii"));

    for (const auto& [item, option] : OptionItems(*this)) {
        item->setCheckable(true);
        // toggled, not triggered: set from code (the tests) or clicked, the
        // choice is remembered the same way.
        connect(item, &QAction::toggled, this, [this, option](bool on) {
            if (!ModuleOptions::Remember(option, on))
                AddLogLine(QStringLiteral(
                    "Nie udało się zapamiętać wyboru z menu „Moduł” na następne uruchomienie."));
        });
    }
    // The store is read when the menu first opens (or "programuj" needs
    // it), never at start-up.
    connect(Modul1, &QMenu::aboutToShow, this, [this] { UpdateModuleMenu(); });
    connect(Porownajzmodulem1, &QAction::triggered, this,
            [this] { RunGuarded(this, [this] { CompareWithModuleClick(); }); });
    connect(Porownajzplikiem1, &QAction::triggered, this, [this] { CompareWithFileClick(); });
    connect(Otworzfolderkopii1, &QAction::triggered, this,
            [this] { RunGuarded(this, [this] { OpenBackupFolderClick(); }); });
}

void TGlownaF::UpdateModuleMenu() {
    if (m_moduleOptionsRead)
        return;
    m_moduleOptionsRead = true;
    for (const auto& [item, option] : OptionItems(*this)) {
        const QSignalBlocker quiet(item); // what the store says is not remembered again
        item->setChecked(ModuleOptions::IsOn(option));
    }
}

void TGlownaF::StartModuleCommands() {
    Runner = new TTransferRunner(*Transfer, this);
    Runner->setObjectName(QStringLiteral("Runner"));
    connect(Runner, &TTransferRunner::Finished, this, [this](const TRunResult& result) {
        RunGuarded(this, [&] { ModuleJobFinished(result); });
    });
    // A read from "Odczyt ustawień." disables no button, but the menu's
    // commands wait for its end like everything else on the line.
    connect(Transfer, &TTransferEngine::TransferEnded, this, [this] { UpdateModuleCommands(); });
    UpdateModuleCommands();
}

bool TGlownaF::ModuleJobRunning() const {
    return Runner && Runner->Running();
}

bool TGlownaF::LineFree() const {
    if (m_transferBusy || ModuleJobRunning())
        return false;
    return !Transfer || (Transfer->ProgramState == 0 && Transfer->ReadState == 0);
}

void TGlownaF::UpdateModuleCommands() {
    if (!Modul1)
        return;
    const bool free = LineFree();
    // The check items too: a job takes them when it starts, and a change in
    // the middle would not say what the running job does.
    for (QAction* item :
         {Porownajzmodulem1, Porownajzplikiem1, Sprawdzajpoprogramowaniu1, Kopiazmodulu1})
        item->setEnabled(free);
}

void TGlownaF::CompareWithModuleClick() {
    if (!LineFree())
        return;
    auto job = std::make_shared<TModuleJob>();
    job->What = TModuleJob::Kind::Compare;
    job->Screen = Settings;
    StoreSettings(job->Screen);
    m_moduleJob = job;
    Runner->ReadImage(CBcom->currentText());
    ShowTransferBusy();
}

void TGlownaF::CompareWithFileClick() {
    if (!LineFree())
        return;
    RunGuarded(this, [this] {
        CreateFileDialogs();
        if (OpenDialog1->exec() != QDialog::Accepted)
            return;
        const QString fileName = OpenDialog1->selectedFiles().value(0);
        TSettings fileSettings{};
        TUserNotes fileNotes{};
        LoadSettingsFile(LocalPath(fileName), fileSettings, fileNotes);
        TSettings screen = Settings;
        StoreSettings(screen);
        TUserNotes screenNotes = UserNotes;
        StoreUserNotes(screenNotes);

        const QString name = QFileInfo(fileName).fileName();
        TDifferencesView view;
        view.Title = QStringLiteral("Porównanie z plikiem");
        view.Same = QStringLiteral("Ustawienia na ekranie i w pliku %1 są takie same.").arg(name);
        view.OursHeader = QStringLiteral("Na ekranie");
        view.TheirsHeader = QStringLiteral("W pliku");
        view.LoadCaption = QStringLiteral("Wczytaj z pliku");
        const QList<TDifferenceRow> rows =
            FileDifferenceRows(screen, screenNotes, fileSettings, fileNotes);
        view.Summary = QStringLiteral("Ustawienia na ekranie różnią się od pliku %1 w %2:")
                           .arg(name, Where(int(rows.size()), 0));
        // Loading is "Odczytaj ..." with this file: the recent files and the
        // name the save dialog proposes follow it too.
        ShowDifferences(this, view, rows, [this, fileName] { OpenSettingsFile(fileName); });
    });
}

void TGlownaF::OpenBackupFolderClick() {
    const QString folder = ModuleOptions::BackupFolder();
    const QString shown = QDir::toNativeSeparators(folder);
    if (!QDir().mkpath(folder)) {
        ShowErrorBox(this, QStringLiteral("Nie można utworzyć folderu kopii %1.").arg(shown));
        return;
    }
    // Without a file manager the installer still learns where the backups are.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        ShowErrorBox(
            this,
            QStringLiteral("Nie można otworzyć folderu kopii. Kopie są w folderze %1.").arg(shown));
}

bool TGlownaF::ProgramWithModuleOptions() {
    UpdateModuleMenu();
    const bool verify = Sprawdzajpoprogramowaniu1->isChecked();
    const bool backup = Kopiazmodulu1->isChecked();
    if (!verify && !backup)
        return false;
    // A read from "Odczyt ustawień." still runs: a job never shares the line.
    if (!LineFree()) {
        AddLogLine(QStringLiteral("Programowanie nie rozpoczęte: trwa odczyt z modułu."));
        return true;
    }
    auto job = std::make_shared<TModuleJob>();
    job->What = TModuleJob::Kind::Program;
    job->Screen = Settings; // StoreSettings and SettingsToImage have just run
    job->Image = DeviceImage;
    job->Notes = UserNotes;
    StoreUserNotes(job->Notes);
    job->Verify = verify;
    m_moduleJob = job;
    StartProgramJob(backup);
    return true;
}

void TGlownaF::StartProgramJob(bool withBackup) {
    const std::shared_ptr<TModuleJob> job = m_moduleJob;
    TProgramJob run;
    run.Image = job->Image;
    run.Verify = job->Verify;
    if (withBackup)
        run.Backup = [this, job](const TDeviceImage& image) -> QString {
            const TModuleBackup backup = SaveModuleBackup(ModuleOptions::BackupFolder(), image,
                                                          job->Notes, QDateTime::currentDateTime());
            if (!backup.Ok())
                return backup.Error;
            AddLogLine(QStringLiteral("Kopia ustawień modułu zapisana: %1")
                           .arg(QDir::toNativeSeparators(backup.Path)));
            return {};
        };
    Runner->Program(CBcom->currentText(), std::move(run));
    ShowTransferBusy();
}

void TGlownaF::ModuleJobFinished(const TRunResult& result) {
    const std::shared_ptr<TModuleJob> job = std::exchange(m_moduleJob, nullptr);
    ShowTransferBusy();
    if (!job)
        return;
    // A port that could not be opened: the error box of the plain
    // transfers. Every other failure has told itself in the log.
    if (!result.Ok && !result.Outcome && result.Step != TRunStep::Backup) {
        ShowErrorBox(this, result.Message);
        return;
    }

    if (job->What == TModuleJob::Kind::Compare) {
        if (!result.Ok || !result.Image)
            return;
        TDifferencesView view;
        view.Title = QStringLiteral("Porównanie z modułem");
        view.Same = QStringLiteral("Ustawienia na ekranie i w module są takie same.");
        view.OursHeader = QStringLiteral("Na ekranie");
        view.TheirsHeader = QStringLiteral("W module");
        view.LoadCaption = QStringLiteral("Wczytaj z modułu");
        const TDeviceImage module = *result.Image;
        const QList<TDifferenceRow> rows = ModuleDifferenceRows(job->Screen, module);
        view.Summary = QStringLiteral("Ustawienia na ekranie różnią się od ustawień w module w %1:")
                           .arg(Where(int(rows.size()), 0));
        ShowDifferences(this, view, rows, [this, module] { LoadModuleImage(module); });
        return;
    }

    if (!result.Ok) {
        if (result.Step == TRunStep::Backup) {
            m_moduleJob = job; // what was packed at the click, for a yes to the question
            AskToProgramWithoutBackup(result.Message);
        } else if (result.Step == TRunStep::ReadBack) {
            AddLogLine(QStringLiteral(
                "Weryfikacja niemożliwa: nie udało się odczytać modułu po programowaniu."));
        }
        return;
    }
    if (!job->Verify || !result.Image)
        return;
    const TVerificationRows v = VerificationRows(job->Screen, result.Sent, *result.Image);
    if (v.Passed()) {
        AddLogLine(QStringLiteral("Weryfikacja: moduł zawiera wysłane ustawienia."));
        return;
    }
    AddLogLine(QStringLiteral("Weryfikacja: moduł różni się od wysłanych ustawień w %1.")
                   .arg(Where(v.Fields, v.Bytes)));
    TDifferencesView view;
    view.Title = QStringLiteral("Weryfikacja po programowaniu");
    view.Summary =
        QStringLiteral("Moduł odczytany po programowaniu różni się od wysłanych ustawień w %1:")
            .arg(Where(v.Fields, v.Bytes));
    view.OursHeader = QStringLiteral("Wysłano");
    view.TheirsHeader = QStringLiteral("W module");
    view.LoadCaption = QStringLiteral("Wczytaj z modułu");
    const TDeviceImage module = *result.Image;
    ShowDifferences(this, view, v.Rows, [this, module] { LoadModuleImage(module); });
}

void TGlownaF::AskToProgramWithoutBackup(const QString& reason) {
    auto* box =
        new QMessageBox(QMessageBox::Question, QStringLiteral("Kopia z modułu"),
                        QStringLiteral("Nie udało się zrobić kopii ustawień z modułu:\n%1\n\n"
                                       "Moduł nie został zaprogramowany. Programować go bez kopii?")
                            .arg(reason),
                        QMessageBox::NoButton, this);
    box->setObjectName(QStringLiteral("BackupFailedBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* program =
        box->addButton(QStringLiteral("Programuj bez kopii"), QMessageBox::AcceptRole);
    program->setObjectName(QStringLiteral("ProgramWithoutBackup"));
    QPushButton* stop = box->addButton(QStringLiteral("Nie programuj"), QMessageBox::RejectRole);
    stop->setObjectName(QStringLiteral("DoNotProgram"));
    box->setDefaultButton(stop);
    box->setEscapeButton(stop);
    connect(box, &QMessageBox::finished, this, [this, box, program] {
        const bool go = box->clickedButton() == program && m_moduleJob && LineFree();
        if (!go) {
            m_moduleJob.reset();
            AddLogLine(
                QStringLiteral("Moduł nie został zaprogramowany: brak kopii jego ustawień."));
            return;
        }
        RunGuarded(this, [this] { StartProgramJob(false); });
    });
    box->open();
}

void TGlownaF::LoadModuleImage(const TDeviceImage& image) {
    // What "Odczyt ustawień." does with the module's answer.
    DeviceImage = image;
    ImageToSettings();
    ShowSettings();
    RunOutputOptionRules();
    ModuleRead();
    AddLogLine(QStringLiteral("zaladowane ustawienia z eprom"));
}

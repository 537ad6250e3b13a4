// "Zapisz jako ..." and "Odczytaj ...": the configuration and the user notes
// kept in ".zmk" files. Every way of opening a file (the dialog, the command
// line, a drop, the recent files) ends in OpenSettingsFile; the recovery
// file written on close is read back the same way.

#include "Uformagl.h"

#include "ChangeNote.h"
#include "GuardedAction.h"
#include "ProgramPlaces.h"
#include "RecentFiles.h"
#include "Udecl.h"
#include "Uplik.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

#include <cstdio>
#include <exception>

namespace {

const QStringList FileFilters = {QStringLiteral("pliki zmk (*.zmk)"),
                                 QStringLiteral("Wszystkie (*.*)")};

QFileDialog* MakeFileDialog(QWidget* parent, QFileDialog::AcceptMode mode, const QString& name) {
    auto* dialog = new QFileDialog(parent);
    dialog->setObjectName(name);
    dialog->setAcceptMode(mode);
    // The open dialog takes any name: a file that is not there fails to open
    // with a message, as a damaged one does.
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters(FileFilters);
    dialog->selectNameFilter(FileFilters.front());
    dialog->setDefaultSuffix(QStringLiteral("zmk"));
    // Saving over a file replaces it without asking, as installers expect of
    // "Zapisz jako ..." here.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    return dialog;
}

// selectFile ignores an empty name, so a dialog used before would keep
// offering the name chosen last time; its name box is emptied instead.
void ProposeFileName(QFileDialog& dialog, const QString& fileName) {
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
    else if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->clear();
}

std::string LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

} // namespace

// The file dialogs are made when first needed: building them (and their
// file-system model) would otherwise be most of the program's start-up.
void TGlownaF::CreateFileDialogs() {
    if (OpenDialog1)
        return;
    OpenDialog1 = MakeFileDialog(this, QFileDialog::AcceptOpen, QStringLiteral("OpenDialog1"));
    SaveDialog1 = MakeFileDialog(this, QFileDialog::AcceptSave, QStringLiteral("SaveDialog1"));
}

void TGlownaF::Button1Click() {
    QString saved;
    RunGuarded(this, [this, &saved] {
        CreateFileDialogs();
        // The save dialog proposes the file last chosen for opening (a name
        // chosen in an earlier save is not proposed).
        ProposeFileName(*SaveDialog1, m_lastOpenedFile);
        if (SaveDialog1->exec() != QDialog::Accepted)
            return;
        const QString fileName = SaveDialog1->selectedFiles().value(0);
        StoreSettings();
        StoreUserNotes();
        SaveSettingsFile(Settings, LocalPath(fileName));
        saved = fileName;
    });
    if (saved.isEmpty())
        return;
    RecentFiles::Add(saved);
    m_reportFile = saved;
    ChangeNote->KeepShown();
}

void TGlownaF::Button2Click() {
    QString chosen;
    RunGuarded(this, [this, &chosen] {
        CreateFileDialogs();
        if (OpenDialog1->exec() == QDialog::Accepted)
            chosen = OpenDialog1->selectedFiles().value(0);
    });
    if (!chosen.isEmpty())
        OpenSettingsFile(chosen);
}

bool TGlownaF::OpenSettingsFile(const QString& fileName) {
    // The file chosen is what the save dialog proposes next, read or not.
    m_lastOpenedFile = fileName;
    if (!ReadIntoWindow(fileName))
        return false;
    RecentFiles::Add(fileName);
    m_reportFile = fileName;
    ChangeNote->KeepShown();
    return true;
}

bool TGlownaF::ReadIntoWindow(const QString& fileName) {
    bool read = false;
    RunGuarded(this, [this, &fileName, &read] {
        // Both records change only when the whole file was read and checked.
        TSettings loaded;
        LoadSettingsFile(LocalPath(fileName), loaded, UserNotes);
        Settings = loaded;
        ShowSettings();
        ShowUserNotes();
        RunOutputOptionRules();
        ChBFlags_4Click();
        read = true;
    });
    return read;
}

void TGlownaF::OpenRecentFile(const QString& fileName) {
    if (!QFileInfo::exists(fileName)) {
        RecentFiles::Remove(fileName);
        ShowErrorBox(this, QStringLiteral("Plik nie istnieje: %1\n"
                                          "Usunięto go z listy ostatnio otwieranych.")
                               .arg(QDir::toNativeSeparators(fileName)));
        return;
    }
    OpenSettingsFile(fileName);
}

void TGlownaF::RestoreLastCloseClick() {
    // The program's own file: not a file of the installer's to propose for
    // saving or to list among the recent ones, and what it brings back is
    // unsaved work, so the note of changes stays as it was kept.
    if (ReadIntoWindow(ProgramPlaces::RecoveryFile()))
        m_reportFile.clear();
}

bool TGlownaF::SaveRecoveryFile() {
    TSettings settings = Settings;
    StoreSettings(settings);
    TUserNotes notes = UserNotes;
    StoreUserNotes(notes);
    try {
        QDir().mkpath(ProgramPlaces::DataFolder());
        SaveSettingsFile(settings, notes, LocalPath(ProgramPlaces::RecoveryFile()));
        return true;
    } catch (const std::exception& e) {
        // The window closes at once whatever happens here; the reason goes
        // where a desktop keeps a program's output.
        std::fprintf(stderr, "velotar: %s\n", e.what());
        return false;
    }
}

void TGlownaF::closeEvent(QCloseEvent* event) {
    SaveRecoveryFile();
    QMainWindow::closeEvent(event);
}

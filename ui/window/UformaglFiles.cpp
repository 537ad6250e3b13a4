// "Zapisz jako ..." and "Odczytaj ...": the configuration and the user notes
// kept in ".zmk" files. Every way of opening a file (the dialog, the command
// line, a drop, the recent files) ends in OpenSettingsFile; what a file
// opened or saved means beyond the window, its parts hear from the host.

#include "Uformagl.h"
#include "LocalPath.h"

#include "Configuration.h"
#include "GuardedAction.h"
#include "Udecl.h"
#include "Uplik.h"
#include "WindowHost.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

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
        SaveSettingsFile(Settings, UserNotes, LocalPath(fileName));
        saved = fileName;
    });
    if (!saved.isEmpty())
        emit m_host->FileSaved(saved);
}

void TGlownaF::Button2Click() {
    QString chosen;
    RunGuarded(this, [this, &chosen] { chosen = ChooseFileToOpen(); });
    if (!chosen.isEmpty())
        OpenSettingsFile(chosen);
}

QString TGlownaF::ChooseFileToOpen() {
    CreateFileDialogs();
    if (OpenDialog1->exec() != QDialog::Accepted)
        return {};
    return OpenDialog1->selectedFiles().value(0);
}

bool TGlownaF::OpenSettingsFile(const QString& fileName) {
    bool read = false;
    RunGuarded(this, [this, &fileName, &read] {
        // Both records change only when the whole file was read and checked;
        // the parts hear of the replacement while the screen still shows
        // what it held.
        TSettings loaded;
        TUserNotes notes;
        LoadSettingsFile(LocalPath(fileName), loaded, notes);
        m_host->AnnounceReplacement(QStringLiteral("otwarcie pliku ") + QFileInfo(fileName).fileName());
        Settings = loaded;
        UserNotes = notes;
        ShowOpenedRecords();
        read = true;
    });
    // The file chosen is what the save dialog proposes next, read or not
    // (set after the parts heard of the replacement: an undo brings back
    // the name proposed before).
    m_lastOpenedFile = fileName;
    if (read)
        emit m_host->FileOpened(fileName);
    return read;
}

void TGlownaF::ShowRecords(const Configuration& configuration) {
    Settings = configuration.settings;
    UserNotes = configuration.notes;
    ShowOpenedRecords();
}

void TGlownaF::ShowRecords(const Configuration& configuration, const QString& proposedFileName) {
    ShowRecords(configuration);
    m_lastOpenedFile = proposedFileName;
}

const TSettings& TGlownaF::StoredSettings() const {
    return Settings;
}

void TGlownaF::ShowOpenedRecords() {
    ShowSettings();
    ShowUserNotes();
    RunOutputOptionRules();
    ChBFlags_4Click();
}

void TGlownaF::closeEvent(QCloseEvent* event) {
    emit m_host->AboutToClose();
    QMainWindow::closeEvent(event);
}

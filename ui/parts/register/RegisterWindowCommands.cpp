// The commands of the register's window: a site made current, a version
// loaded or compared, a site's details edited, a site archived, exported,
// and .zmk files imported.

#include "RegisterWindow.h"

#include "ConflictDialog.h"
#include "DifferenceRows.h"
#include "DifferencesDialog.h"
#include "GuardedAction.h"
#include "LocalRegister.h"
#include "RegisterPart.h"
#include "RegisterSentences.h"
#include "SiteDetailsDialog.h"
#include "WindowHost.h"
#include "Wording.h"

#include <QFileDialog>

namespace {

// "1 polu", "3 polach", after "w".
QString InFields(std::size_t fields) {
    // Words only a field count: the byte count passed to the shared wording is always 0 here.
    return QString::fromStdString(Wording::InFieldsAndBytes(fields, 0));
}

} // namespace

// Gives the single version chosen in the history. With none, or two or more chosen (for example
// versions 3 and 5), it shows the error box itself and gives nothing, so callers only return.
std::optional<int> TRegisterWindow::OneVersion() {
    const QList<int> chosen = ChosenVersions();
    if (chosen.size() == 1)
        return chosen.first();
    ShowErrorBox(this, QStringLiteral("Wybierz w historii jedną wersję."));
    return std::nullopt;
}

// Gives nothing without telling when there is no register or no chosen site (0). When the register
// cannot read the site, it shows the register's message through Fail. A caller that gets a record
// therefore also has a register.
std::optional<SiteRecord> TRegisterWindow::ChosenRecord() {
    LocalRegister* reg = Register();
    const int site = ChosenSite();
    if (!reg || !site)
        return std::nullopt;
    RegisterResult<SiteRecord> record = reg->Site(site);
    if (!record) {
        Fail(record.error());
        return std::nullopt;
    }
    // Moves the record out of the result instead of copying it.
    return std::move(*record);
}

// Hands on the summary as the register holds it at this moment, not as the list row showed it.
void TRegisterWindow::SetCurrentClick() {
    const std::optional<SiteRecord> record = ChosenRecord();
    if (!record)
        return;
    m_part.SetCurrentSite(record->summary);
}

void TRegisterWindow::LoadVersionClick() {
    LocalRegister* reg = Register();
    const std::optional<int> number = OneVersion();
    if (!reg || !number)
        return;
    // The number is a version of the site chosen now, so the history and the list must still
    // agree.
    RegisterResult<StoredVersion> version = reg->Version(ChosenSite(), *number);
    if (!version)
        return Fail(version.error());
    // The site is read only to name it in the log. If that read fails, the version is still loaded
    // and the log line has an empty name.
    RegisterResult<SiteRecord> record = reg->Site(ChosenSite());
    TWindowHost& host = m_part.Host();
    // As an opened file is shown; no file holds it, so it shows as unsaved.
    host.ShowAsUnsaved(version->configuration,
                       QStringLiteral("wczytanie wersji %1 z rejestru").arg(*number));
    host.AddLogLine(
        QStringLiteral("Wczytano wersję %1 obiektu %2.")
            .arg(QString::number(*number), record ? record->summary.details.name : QString()));
}

// ChosenVersions is oldest first, so a is the older version and b the newer. For versions 4 and 7
// the summary reads "Wersja 7 różni się od wersji 4 w …", with version 4 in the left column.
void TRegisterWindow::CompareVersionsClick() {
    LocalRegister* reg = Register();
    const QList<int> chosen = ChosenVersions();
    if (!reg)
        return;
    // Exactly two versions are needed; one or three only give the message.
    if (chosen.size() != 2) {
        ShowErrorBox(this, QStringLiteral("Wybierz w historii dwie wersje (z klawiszem Ctrl)."));
        return;
    }
    const int site = ChosenSite();
    RegisterResult<std::vector<Catalogue::Difference>> differences =
        reg->CompareVersions(site, chosen[0], chosen[1]);
    if (!differences)
        return Fail(differences.error());
    const QString a = QString::number(chosen[0]);
    const QString b = QString::number(chosen[1]);
    TDifferencesView view;
    view.Title = QStringLiteral("Porównanie wersji %1 i %2").arg(a, b);
    view.Summary = QStringLiteral("Wersja %1 różni się od wersji %2 w %3:")
                       .arg(b, a, InFields(differences->size()));
    view.Same = QStringLiteral("Wersje %1 i %2 są takie same.").arg(a, b);
    view.OursHeader = QStringLiteral("Wersja %1").arg(a);
    view.TheirsHeader = QStringLiteral("Wersja %1").arg(b);
    // Converts the register's differences into rows of the shared differences dialog.
    ShowDifferencesDialog(this, view, DifferenceRowsOf(*differences));
}

// The screen's settings are the left side and the stored version is the right side. The rows come
// from comparing the settings and notes of the two.
void TRegisterWindow::CompareWithScreenClick() {
    LocalRegister* reg = Register();
    const std::optional<int> number = OneVersion();
    if (!reg || !number)
        return;
    const int site = ChosenSite();
    RegisterResult<StoredVersion> version = reg->Version(site, *number);
    if (!version)
        return Fail(version.error());
    // Kept as a local copy, so the comparison uses what the screen showed when the button was
    // pressed.
    const Configuration screen = m_part.Host().ShownConfiguration();
    const Configuration& stored = version->configuration;
    const QList<TDifferenceRow> rows =
        FileDifferenceRows(screen.settings, screen.notes, stored.settings, stored.notes);
    const QString n = QString::number(*number);
    TDifferencesView view;
    view.Title = QStringLiteral("Porównanie z wersją %1").arg(n);
    view.Summary = QStringLiteral("Ustawienia na ekranie różnią się od wersji %1 w %2:")
                       .arg(n, InFields(std::size_t(rows.size())));
    view.Same = QStringLiteral("Ustawienia na ekranie i wersja %1 są takie same.").arg(n);
    view.OursHeader = QStringLiteral("Na ekranie");
    view.TheirsHeader = QStringLiteral("Wersja %1").arg(n);
    view.LoadCaption = QStringLiteral("Wczytaj wersję %1").arg(n);
    // The load button re-runs LoadVersionClick, which reads the history's choice again at that
    // moment. If the choice changed while the dialog was open, that other version is what loads.
    ShowDifferencesDialog(this, view, rows, [this] { LoadVersionClick(); });
}

// The site number comes from the record just read. The dialog starts with the stored details, and
// a cancel leaves the register untouched.
void TRegisterWindow::EditSiteClick() {
    const std::optional<SiteRecord> record = ChosenRecord();
    if (!record)
        return;
    LocalRegister* reg = Register();
    const int site = record->summary.number;
    TSiteDetailsDialog dialog(QStringLiteral("Dane obiektu"), record->summary.details, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const SiteDetails d = dialog.Details();
    // The edit carries all five details in the dialog's order: name, address, SIM, notes and
    // service months.
    RegisterResult<SiteSummary> edited =
        reg->EditSite(site, {d.name, d.address, d.sim, d.notes, d.serviceMonths});
    if (!edited)
        return Fail(edited.error());
    if (site == m_part.CurrentSite())
        m_part.SetCurrentSite(*edited); // the status bar shows the new name (and tells the change)
    else
        emit m_part.RegisterChanged(); // this list, and the sync with the team's server
}

// Archives by number without reading the site first. A failure shows the message and changes
// nothing else.
void TRegisterWindow::ArchiveClick() {
    LocalRegister* reg = Register();
    const int site = ChosenSite();
    if (!reg || !site)
        return;
    RegisterResult<SiteSummary> archived = reg->ArchiveSite(site);
    if (!archived)
        return Fail(archived.error());
    // Recording stops with it: an archived site is out of the list.
    if (site == m_part.CurrentSite())
        m_part.ClearCurrentSite();
    // Emitted in both cases, so the archived site also leaves this list when it was the current
    // one.
    emit m_part.RegisterChanged();
}

// The record is read first so the log sentence can name the site. Register() is not checked again
// below, because ChosenRecord already gave nothing without a register.
void TRegisterWindow::ExportClick() {
    const std::optional<SiteRecord> record = ChosenRecord();
    if (!record)
        return;
    QFileDialog dialog(this, QStringLiteral("Eksportuj historię obiektu do folderu"));
    dialog.setObjectName(QStringLiteral("ExportDialog"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    RegisterResult<ExportedSite> exported =
        Register()->ExportSite(record->summary.number, dialog.selectedFiles().first());
    if (!exported)
        return Fail(exported.error());
    m_part.Host().AddLogLine(RegisterSentences::Exported(record->summary, *exported));
}

// Several .zmk files go to the register in one call. A failure of the whole call is shown through
// Fail. Otherwise each file reports its own result.
void TRegisterWindow::ImportClick() {
    LocalRegister* reg = Register();
    if (!reg)
        return;
    QFileDialog dialog(this, QStringLiteral("Importuj pliki .zmk"));
    dialog.setObjectName(QStringLiteral("ImportDialog"));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilter(QStringLiteral("Pliki ustawień (*.zmk)"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    RegisterResult<std::vector<ImportedFile>> imported = reg->ImportFiles(dialog.selectedFiles());
    if (!imported)
        return Fail(imported.error());
    bool added = false;
    QStringList refused;
    // Imported files mark the register as changed and refused files collect their messages. Any
    // other result appears only in the summary sentence.
    for (const ImportedFile& file : *imported) {
        if (file.result == ImportedFile::Result::Imported)
            added = true;
        else if (file.result == ImportedFile::Result::Refused)
            refused << QString::fromStdString(file.message);
    }
    // Emitted only when at least one file was added. For 3 files with 1 imported and 2 refused,
    // the list refreshes, the log gets the summary and the error box lists the 2 refusals.
    if (added)
        emit m_part.RegisterChanged();
    const QString summary = RegisterSentences::Imported(*imported);
    m_part.Host().AddLogLine(summary);
    if (!refused.isEmpty())
        ShowErrorBox(this, summary, refused.join(u'\n'));
}

// The conflict is read afresh from the register, not taken from m_conflicting.
void TRegisterWindow::ResolveClick() {
    LocalRegister* reg = Register();
    const int site = ChosenSite();
    if (!reg || !site)
        return;
    RegisterResult<SiteConflict> conflict = reg->Conflict(site);
    if (!conflict)
        return Fail(conflict.error());
    // The site no longer conflicts, so the register is reported as changed to let the list and its
    // details show that.
    if (!conflict->site.conflicting) {
        m_part.Host().AddLogLine(RegisterSentences::NoConflict(conflict->site));
        emit m_part.RegisterChanged();
        return;
    }
    TConflictDialog dialog(*conflict, this);
    // Accepting without a kept revision resolves nothing.
    if (dialog.exec() != QDialog::Accepted || !dialog.KeptRevision())
        return;
    RegisterResult<SiteSummary> resolved = reg->ResolveSite(site, dialog.KeptRevision());
    if (!resolved)
        return Fail(resolved.error());
    m_part.Host().AddLogLine(RegisterSentences::Resolved(*resolved, dialog.KeptRevision()));
    if (site == m_part.CurrentSite())
        m_part.SetCurrentSite(*resolved); // the status bar shows the name kept (and tells the change)
    else
        emit m_part.RegisterChanged(); // this list, and the sync that takes the choice to the team
}

// The recent files and the configuration kept on close.

#include "FileHistory.h"

#include "GuardedAction.h"
#include "LocalPath.h"
#include "ProgramPlaces.h"
#include "RecentFiles.h"
#include "Uplik.h"
#include "WindowHost.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include <cstdio>
#include <exception>

namespace {

// "&3 obiekt.zmk  (~/konfiguracje)": the number to pick it by key, the
// file's name, and its folder shortened by the home folder.
QString RecentEntryText(int number, const QString& path) {
    const QFileInfo file(path);
    QString folder = QDir::toNativeSeparators(file.path());
    const QString home = QDir::homePath();
    if (folder == home || folder.startsWith(home + u'/'))
        folder = u'~' + folder.mid(home.size());
    QString name = file.fileName();
    name.replace(u'&', QStringLiteral("&&"));
    folder.replace(u'&', QStringLiteral("&&"));
    return QStringLiteral("&%1 %2  (%3)").arg(QString::number(number), name, folder);
}

} // namespace

TFileHistory::TFileHistory(TWindowHost& host) : QObject(&host), m_host(host) {
    setObjectName(QStringLiteral("FileHistory"));
    RecentFilesMenu = new QMenu(QStringLiteral("Ostatnio otwierane"), host.DialogParent());
    RecentFilesMenu->setObjectName(QStringLiteral("Ostatniootwierane1"));
    RestoreBeforeClose = new QAction(QStringLiteral("Przywróć ustawienia sprzed zamknięcia"), this);
    RestoreBeforeClose->setObjectName(QStringLiteral("Przywrocustawienia1"));
    m_host.AddToFileMenu(TFileMenuPlace::AfterOpen, RecentFilesMenu->menuAction());
    m_host.AddToFileMenu(TFileMenuPlace::BeforeExit, RestoreBeforeClose);
    // What the menu offers changes while the program runs; it is looked up
    // when the menu opens.
    RestoreBeforeClose->setEnabled(false);
    RecentFilesMenu->menuAction()->setEnabled(false);

    connect(&m_host, &TWindowHost::FileMenuAboutToShow, this, &TFileHistory::UpdateFileMenu);
    connect(RestoreBeforeClose, &QAction::triggered, this, &TFileHistory::RestoreLastCloseClick);
    connect(&m_host, &TWindowHost::FileOpened, this,
            [](const QString& fileName) { RecentFiles::Add(fileName); });
    connect(&m_host, &TWindowHost::FileSaved, this,
            [](const QString& fileName) { RecentFiles::Add(fileName); });
    connect(&m_host, &TWindowHost::AboutToClose, this, &TFileHistory::SaveRecoveryFile);
}

void TFileHistory::UpdateFileMenu() {
    RestoreBeforeClose->setEnabled(QFileInfo::exists(ProgramPlaces::RecoveryFile()));

    RecentFilesMenu->clear();
    const QStringList recent = RecentFiles::Remembered();
    for (int i = 0; i < recent.size(); ++i) {
        const QString path = recent[i];
        QAction* entry = RecentFilesMenu->addAction(RecentEntryText(i + 1, path));
        entry->setStatusTip(path);
        entry->setToolTip(path);
        connect(entry, &QAction::triggered, this, [this, path] { OpenRecentFile(path); });
    }
    RecentFilesMenu->menuAction()->setEnabled(!recent.isEmpty());
}

void TFileHistory::OpenRecentFile(const QString& fileName) {
    if (!QFileInfo::exists(fileName)) {
        RecentFiles::Remove(fileName);
        ShowErrorBox(m_host.DialogParent(),
                     QStringLiteral("Plik nie istnieje: %1\n"
                                    "Usunięto go z listy ostatnio otwieranych.")
                         .arg(QDir::toNativeSeparators(fileName)));
        return;
    }
    m_host.OpenFile(fileName);
}

void TFileHistory::RestoreLastCloseClick() {
    // The program's own file: not a file of the installer's to propose for
    // saving or to list among the recent ones, and what it brings back is
    // unsaved work.
    RunGuarded(m_host.DialogParent(), [this] {
        Configuration kept;
        LoadSettingsFile(LocalPath(ProgramPlaces::RecoveryFile()), kept.settings, kept.notes);
        m_host.ShowAsUnsaved(kept, QStringLiteral("przywrócenie ustawień sprzed zamknięcia"));
        emit Restored();
    });
}

bool TFileHistory::SaveRecoveryFile() {
    return SaveScreenTo(ProgramPlaces::RecoveryFile());
}

bool TFileHistory::SaveScreenTo(const QString& file) {
    const Configuration shown = m_host.ShownConfiguration();
    try {
        QDir().mkpath(QFileInfo(file).path());
        SaveSettingsFile(shown.settings, shown.notes, LocalPath(file));
        return true;
    } catch (const std::exception& e) {
        // The window closes at once whatever happens here; the reason goes
        // where a desktop keeps a program's output.
        std::fprintf(stderr, "velotar: %s\n", e.what());
        return false;
    }
}

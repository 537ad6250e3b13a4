#pragma once
// The program's window with what it remembers between runs starting empty:
// its data folder and its store live in this test process's own folders
// (set by the test main), wiped before each test. Plus what the desktop
// tests share: settings files written as another window would have saved
// them, the program started with a file, a drop from the file manager, the
// status bar's note, and the entries of the recent-files menu.

#include "ChangeNote.h"
#include "FileHistory.h"
#include "ProgramPlaces.h"
#include "ProgramStart.h"
#include "ProgramWindowFixture.h"
#include "TEdit.h"
#include "Uplik.h"

#include <QAction>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QUrl>

class DesktopTest : public ProgramWindowTest {
protected:
    void SetUp() override {
        // Never the user's own folders: the test main points them at a
        // temporary folder.
        ASSERT_TRUE(ProgramPlaces::DataFolder().startsWith(QDir::tempPath()))
            << ProgramPlaces::DataFolder().toStdString();
        ASSERT_TRUE(ProgramPlaces::StoreFile().startsWith(QDir::tempPath()));
        QDir(ProgramPlaces::DataFolder()).removeRecursively();
        QDir(QFileInfo(ProgramPlaces::StoreFile()).path()).removeRecursively();
        ProgramWindowTest::SetUp();
    }

    QTemporaryDir dir;
    QString PathOf(const QString& name) const { return dir.filePath(name); }

    // A settings file with this PIN and first user's name, as another window
    // would have saved it; the records in memory are left alone.
    QString WriteFile(const QString& name, const char* pin, const char* user = "Ola") const {
        TSettings settings{};
        settings.Pin.assign(pin);
        TUserNotes notes{};
        notes.User[0].Name.assign(user);
        const QString path = PathOf(name);
        SaveSettingsFile(settings, notes, QFile::encodeName(path).toStdString());
        return path;
    }
    static void WriteRaw(const QString& path, const QByteArray& content) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(content);
    }

    // "Zapisz jako ..." to path, chosen in the save dialog in place of the
    // name it proposes.
    void SaveAs(const QString& path) {
        ASSERT_TRUE(DriveModal([&] { window->Zapiszjako1->trigger(); },
                               [&](QWidget& modal) {
                                   auto* dialog = qobject_cast<QFileDialog*>(&modal);
                                   ASSERT_NE(dialog, nullptr);
                                   dialog->selectFile(path);
                                   static_cast<QDialog*>(dialog)->accept();
                               }))
            << "no save dialog";
        ASSERT_TRUE(QFile::exists(path)) << errors.join(u'|').toStdString();
    }

    // The program as started with a file: the window comes up at its
    // start-up state and the file is opened once the event loop runs.
    QStringList StartWith(const QString& path) {
        window.reset();
        window = StartProgram(path);
        return WindowShows();
    }

    // Drags urls over target and lets go, as the file manager does; returns
    // whether the window took the drag.
    bool DropOn(QWidget* target, const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        data.setText(urls.value(0).toString()); // file managers offer the address as text too
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data,
                              Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted())
            return false;
        QDragMoveEvent move(at, enter.dropAction(), &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        QDropEvent drop(QPointF(at), enter.dropAction(), &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        return drop.isAccepted();
    }

    QString Pin() const { return Found<TEdit>(QStringLiteral("EPin"))->text(); }
    QString FirstUser() const { return Found<TEdit>(QStringLiteral("Eosoba1"))->text(); }

    // The note as the installer sees it, once the window has caught up with
    // the last edit.
    bool NoteShown() const {
        PartOf<TChangeNote>(*window).Changed();
        auto* note = window->StatusBar1->findChild<QLabel*>(QStringLiteral("ChangeNote"));
        return note && !note->isHidden() && note->text() == TChangeNote::Text;
    }

    // The recent-files menu as it is when "Plik" opens: the paths offered,
    // in their order.
    TFileHistory& History() const { return PartOf<TFileHistory>(*window); }

    QStringList RecentOffered() const {
        History().UpdateFileMenu();
        QStringList paths;
        for (QAction* entry : History().RecentFilesMenu->actions())
            paths << entry->statusTip();
        return paths;
    }
    QAction* RecentEntry(const QString& path) const {
        History().UpdateFileMenu();
        for (QAction* entry : History().RecentFilesMenu->actions())
            if (entry->statusTip() == path)
                return entry;
        return nullptr;
    }
};

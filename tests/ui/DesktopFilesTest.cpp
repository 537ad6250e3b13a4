// Settings files reaching the window the ways a desktop offers: named on the
// command line (a double-click in the file manager), dropped onto the
// window, chosen from "Ostatnio otwierane"; and the configuration on screen
// kept on close and brought back by "Przywróć ustawienia sprzed zamknięcia".
// A damaged file on each of these ways: DamagedFileTest.

#include "DesktopFixture.h"
#include "FileDrop.h"
#include "ModuleMenu.h"
#include "RecentFiles.h"
#include "RegisterPart.h"
#include "ReportActions.h"

#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QUrl>

namespace {

// --- The command line ---------------------------------------------------------

using CommandLine = DesktopTest;

TEST_F(CommandLine, GoodFileIsShownAndBecomesTheFileToSave) {
    const QString path = WriteFile(QStringLiteral("obiekt.zmk"), "1357");
    const QStringList atStart = StartWith(path);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Pin() == QStringLiteral("1357"); }));
    EXPECT_NE(WindowShows(), atStart);
    EXPECT_EQ(FirstUser(), QStringLiteral("Ola"));
    EXPECT_EQ(Settings.Pin.str(), "1357");
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    EXPECT_EQ(RecentOffered(), QStringList{path});
    EXPECT_FALSE(NoteShown());
}

TEST_F(CommandLine, RelativePathIsTakenFromTheFolderItWasGivenIn) {
    const QString path = WriteFile(QStringLiteral("wzgledny.zmk"), "2468");
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    StartWith(QStringLiteral("wzgledny.zmk"));
    QDir::setCurrent(before); // the program changes folder before the file is read
    ASSERT_TRUE(QTest::qWaitFor([&] { return Pin() == QStringLiteral("2468"); }));
    EXPECT_EQ(RecentOffered(), QStringList{path});
}

// --- A drop on the window -------------------------------------------------------

using Drop = DesktopTest;

TEST_F(Drop, ZmkDroppedOnATextBoxOpensTheFileAndPastesNothing) {
    const QString path = WriteFile(QStringLiteral("upuszczony.zmk"), "9753", "Ewa");
    auto* name = Found<TEdit>(QStringLiteral("Eosoba2"));
    ASSERT_TRUE(DropOn(name, {QUrl::fromLocalFile(path)}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Pin() == QStringLiteral("9753"); }));
    EXPECT_EQ(FirstUser(), QStringLiteral("Ewa"));
    EXPECT_TRUE(name->text().isEmpty()) << name->text().toStdString();
    EXPECT_EQ(RecentOffered(), QStringList{path});
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// Only settings files are taken; other drags reach the widgets.
TEST_F(Drop, OtherDragsAreNotTaken) {
    const struct {
        const char* name;
        QList<QUrl> urls;
        QString taken;
    } cases[] = {
        {"text file", {QUrl::fromLocalFile(QStringLiteral("/tmp/notatki.txt"))}, {}},
        {"web address", {QUrl(QStringLiteral("https://velotar.example/a.zmk"))}, {}},
        {"zmk second", {QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt")), QUrl::fromLocalFile(QStringLiteral("/tmp/B.ZMK"))},
         QStringLiteral("/tmp/B.ZMK")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QMimeData data;
        data.setUrls(c.urls);
        EXPECT_EQ(TFileDrop::SettingsFileIn(&data), c.taken);
    }
    QMimeData none;
    none.setText(QStringLiteral("zwykły tekst"));
    EXPECT_TRUE(TFileDrop::SettingsFileIn(&none).isEmpty());
}

// --- Recent files ------------------------------------------------------------------

TEST(RecentFileList, NewestFirstEachOnceAtMostEight) {
    const struct {
        const char* name;
        QStringList list;
        QString added;
        QStringList expected;
    } cases[] = {
        {"first", {}, "/k/a.zmk", {"/k/a.zmk"}},
        {"in front", {"/k/a.zmk", "/k/b.zmk"}, "/k/c.zmk", {"/k/c.zmk", "/k/a.zmk", "/k/b.zmk"}},
        {"again moves to front", {"/k/a.zmk", "/k/b.zmk", "/k/c.zmk"}, "/k/c.zmk",
         {"/k/c.zmk", "/k/a.zmk", "/k/b.zmk"}},
        {"same file spelt otherwise", {"/k/a.zmk", "/k/b.zmk"}, "/k/x/../b.zmk", {"/k/b.zmk", "/k/a.zmk"}},
        {"ninth drops the oldest",
         {"/1.zmk", "/2.zmk", "/3.zmk", "/4.zmk", "/5.zmk", "/6.zmk", "/7.zmk", "/8.zmk"},
         "/9.zmk",
         {"/9.zmk", "/1.zmk", "/2.zmk", "/3.zmk", "/4.zmk", "/5.zmk", "/6.zmk", "/7.zmk"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RecentFiles::With(c.list, c.added), c.expected);
    }
    EXPECT_EQ(RecentFiles::Without({"/k/a.zmk", "/k/b.zmk"}, "/k/a.zmk"), QStringList{"/k/b.zmk"});
}

using RecentFilesMenu = DesktopTest;

TEST_F(RecentFilesMenu, OpenedAndSavedFilesAreOfferedNewestFirstUpToEight) {
    EXPECT_TRUE(RecentOffered().isEmpty());
    EXPECT_FALSE(History().RecentFilesMenu->menuAction()->isEnabled());

    QStringList files;
    for (int i = 1; i <= 9; ++i)
        files << WriteFile(QStringLiteral("obiekt%1.zmk").arg(i), "1234");
    for (const QString& f : files)
        ASSERT_TRUE(window->OpenSettingsFile(f));
    // A damaged file is not remembered.
    const QString damaged = PathOf(QStringLiteral("zepsuty.zmk"));
    WriteRaw(damaged, "nie zlib");
    EXPECT_FALSE(window->OpenSettingsFile(damaged));
    EXPECT_EQ(errors.size(), 1);

    QStringList newestFirst(files.rbegin(), files.rend());
    EXPECT_EQ(RecentOffered(), newestFirst.mid(0, 8));
    EXPECT_TRUE(History().RecentFilesMenu->menuAction()->isEnabled());

    // Saved through "Zapisz jako ...": in front too.
    const QString saved = PathOf(QStringLiteral("zapisany.zmk"));
    SaveAs(saved);
    // Opened again from the menu: in front, not twice.
    QAction* fifth = RecentEntry(files[5]);
    ASSERT_NE(fifth, nullptr);
    EXPECT_TRUE(fifth->text().startsWith(QStringLiteral("&5 obiekt6.zmk"))) << fifth->text().toStdString();
    fifth->trigger();
    QStringList expected{files[5], saved, files[8], files[7], files[6], files[4], files[3], files[2]};
    EXPECT_EQ(RecentOffered(), expected);

    // Remembered for the next start of the program.
    window.reset();
    window = CreateProgramWindows();
    EXPECT_EQ(RecentOffered(), expected);
}

TEST_F(RecentFilesMenu, EntryOpensItsFile) {
    const QString first = WriteFile(QStringLiteral("pierwszy.zmk"), "1111", "Adam");
    const QString second = WriteFile(QStringLiteral("drugi.zmk"), "2222", "Beata");
    ASSERT_TRUE(window->OpenSettingsFile(first));
    ASSERT_TRUE(window->OpenSettingsFile(second));
    RecentEntry(first)->trigger();
    EXPECT_EQ(Pin(), QStringLiteral("1111"));
    EXPECT_EQ(FirstUser(), QStringLiteral("Adam"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

TEST_F(RecentFilesMenu, VanishedFileIsTakenOffTheListWithAMessage) {
    const QString kept = WriteFile(QStringLiteral("zostaje.zmk"), "1111");
    const QString gone = WriteFile(QStringLiteral("usuniety.zmk"), "2222");
    ASSERT_TRUE(window->OpenSettingsFile(gone));
    ASSERT_TRUE(window->OpenSettingsFile(kept));
    ASSERT_TRUE(QFile::remove(gone));
    const QStringList before = WindowShows();
    RecentEntry(gone)->trigger();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().contains(gone)) << errors.front().toStdString();
    EXPECT_TRUE(errors.front().contains(QStringLiteral("ostatnio otwieranych")));
    EXPECT_TRUE(ShowsAsBefore(before));
    EXPECT_EQ(RecentOffered(), QStringList{kept});
}

// A store the program cannot make sense of counts as empty and is started
// afresh by the next file; one with foreign entries keeps only paths.
TEST_F(RecentFilesMenu, DamagedOrForeignStoreReadsAsEmpty) {
    const QString store = ProgramPlaces::StoreFile();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(store).path()));
    static const char binary[] = "\x00\xff\x13[[[=\n\x01RecentFiles";
    const QByteArray contents[] = {
        QByteArray(binary, sizeof binary - 1),
        "[General]\nRecentFiles=42\n",
        "[General]\nRecentFiles=względna/ścieżka.zmk, \n",
    };
    const QString file = WriteFile(QStringLiteral("nowy.zmk"), "1234");
    for (const QByteArray& content : contents) {
        SCOPED_TRACE(content.toStdString());
        WriteRaw(store, content);
        EXPECT_TRUE(RecentOffered().isEmpty());
        ASSERT_TRUE(window->OpenSettingsFile(file));
        EXPECT_EQ(RecentOffered(), QStringList{file});
    }
    // A missing store as well.
    ASSERT_TRUE(QFile::remove(store));
    EXPECT_TRUE(RecentOffered().isEmpty());
}

// --- The configuration on screen kept on close ---------------------------------------

using LastClose = DesktopTest;

TEST_F(LastClose, EveryCloseKeepsTheScreenAndRestoreBringsItBack) {
    History().UpdateFileMenu();
    EXPECT_FALSE(History().RestoreBeforeClose->isEnabled()) << "nothing kept yet";

    // Unsaved edits, records untouched: the recovery file holds the screen.
    Found<TEdit>(QStringLiteral("EPin"))->setText(QStringLiteral("8642"));
    Found<TEdit>(QStringLiteral("Eosoba3"))->setText(QStringLiteral("Żaneta"));
    Found<QPlainTextEdit>(QStringLiteral("Muser3"))->setPlainText(QStringLiteral("klucz u sąsiada"));
    const TSettings settingsBefore = Settings;
    const TUserNotes notesBefore = UserNotes;
    ASSERT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(SameRecord(Settings, settingsBefore));
    EXPECT_TRUE(SameRecord(UserNotes, notesBefore));
    TSettings kept{};
    TUserNotes keptNotes{};
    LoadSettingsFile(QFile::encodeName(ProgramPlaces::RecoveryFile()).toStdString(), kept, keptNotes);
    EXPECT_EQ(kept.Pin.str(), "8642");
    EXPECT_EQ(keptNotes.User[2].Name.str(), "\xAF" "aneta"); // Windows-1250
    EXPECT_EQ(keptNotes.User[2].Notes.str(), "klucz u s\xB9siada");
    // Written whole and renamed into place: nothing else in the folder.
    EXPECT_EQ(QDir(ProgramPlaces::DataFolder()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QFileInfo(ProgramPlaces::RecoveryFile()).fileName()});

    // The next start: the item is there and brings the edits back as unsaved.
    window.reset();
    Settings = TSettings{};
    UserNotes = TUserNotes{};
    window = CreateProgramWindows();
    window->show();
    EXPECT_FALSE(NoteShown());
    History().UpdateFileMenu();
    ASSERT_TRUE(History().RestoreBeforeClose->isEnabled());
    History().RestoreBeforeClose->trigger();
    EXPECT_EQ(Pin(), QStringLiteral("8642"));
    EXPECT_EQ(Found<TEdit>(QStringLiteral("Eosoba3"))->text(), QStringLiteral("Żaneta"));
    EXPECT_EQ(Found<QPlainTextEdit>(QStringLiteral("Muser3"))->toPlainText(), QStringLiteral("klucz u sąsiada"));
    EXPECT_TRUE(NoteShown());
    // The program's own file is neither a recent file nor proposed for saving.
    EXPECT_TRUE(RecentOffered().isEmpty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

TEST_F(LastClose, WyjscieKeepsTheScreenToo) {
    Found<TEdit>(QStringLiteral("EPin"))->setText(QStringLiteral("1212"));
    window->Wyjscie1->trigger();
    EXPECT_FALSE(window->isVisible());
    TSettings kept{};
    LoadSettingsFile(QFile::encodeName(ProgramPlaces::RecoveryFile()).toStdString(), kept, UserNotes);
    EXPECT_EQ(kept.Pin.str(), "1212");
}

// A data folder that cannot be made does not keep the window open.
TEST_F(LastClose, WindowClosesEvenWhenNothingCanBeKept) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(ProgramPlaces::DataFolder()).path()));
    // The running program keeps its lock there: the folder goes first.
    ASSERT_TRUE(QDir(ProgramPlaces::DataFolder()).removeRecursively());
    WriteRaw(ProgramPlaces::DataFolder(), "a file where the folder should be");
    EXPECT_FALSE(History().SaveRecoveryFile());
    ASSERT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(errors.isEmpty());
    QFile::remove(ProgramPlaces::DataFolder());
}

// --- The parts in the window's menus -------------------------------------------------

// The recent files and the restore item join the file commands; the recent
// list is empty in a fresh store. The customer's report follows the saving
// of the configuration; "Edycja" follows "Plik", "Moduł" and "Obiekty" stand
// before "Pomoc".
TEST_F(DesktopTest, PartsJoinTheWindowsMenus) {
    QStringList items;
    for (QAction* top : window->menuBar()->actions()) {
        items << top->text();
        if (top->menu() != window->Plik1)
            continue; // "Moduł", "Obiekty" and "Pomoc" are tested with their items elsewhere
        for (QAction* a : top->menu()->actions())
            items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    }
    EXPECT_EQ(items, (QStringList{"Plik", "Odczytaj ...", "Ostatnio otwierane", "Zapisz jako ...", "-",
                                  "Podgląd wydruku…", "Drukuj…", "Zapisz raport PDF…",
                                  "Ukryj numery i kody w raporcie", "-",
                                  "Przywróć ustawienia sprzed zamknięcia", "-", "Wyjscie", "Edycja",
                                  "Moduł", "Obiekty", "Pomoc"}));
}

// The program's start shows the window before anything of the parts is
// made; they join it once it has been painted, before the installer can act.
TEST_F(DesktopTest, PartsJoinTheWindowOnceItIsPainted) {
    window.reset();
    window = StartProgram();
    EXPECT_EQ(window->findChild<TModuleMenu*>(), nullptr);
    EXPECT_EQ(window->findChild<TFileHistory*>(), nullptr);
    EXPECT_EQ(window->menuBar()->actions().size(), 2) << "Plik and Pomoc alone";
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->findChild<TModuleMenu*>() != nullptr; }));
    EXPECT_NE(window->findChild<TFileHistory*>(), nullptr);
    EXPECT_NE(window->findChild<TReportActions*>(), nullptr);
    EXPECT_NE(window->findChild<TChangeNote*>(), nullptr);
    EXPECT_NE(window->findChild<TFileDrop*>(), nullptr);
    EXPECT_NE(window->findChild<TRegisterPart*>(), nullptr);
    EXPECT_EQ(window->menuBar()->actions().size(), 5) << "Plik, Edycja, Moduł, Obiekty and Pomoc";
}

// --- Shortcuts -----------------------------------------------------------------------

TEST_F(DesktopTest, MenuCommandsHaveTheirShortcuts) {
    const struct {
        const char* action;
        QKeySequence keys;
    } cases[] = {
        {"Odczytaj1", QKeySequence(QStringLiteral("Ctrl+O"))},
        {"Zapiszjako1", QKeySequence(QStringLiteral("Ctrl+Shift+S"))},
        {"ReportPrint", QKeySequence(QStringLiteral("Ctrl+P"))},
        {"Rejestrobiektow1", QKeySequence(QStringLiteral("Ctrl+R"))},
        {"Wyjscie1", QKeySequence(QStringLiteral("Ctrl+Q"))},
        {"Oprogramie1", QKeySequence(QStringLiteral("Shift+F1"))},
    };
    for (const auto& c : cases) {
        auto* action = window->findChild<QAction*>(QString::fromLatin1(c.action));
        ASSERT_NE(action, nullptr) << c.action;
        EXPECT_EQ(action->shortcut(), c.keys) << c.action;
    }
}

TEST_F(DesktopTest, KeysReachTheirCommands) {
    ShowActive();
    const struct {
        const char* name;
        QKeyCombination keys;
        const char* dialogClass;
    } cases[] = {
        {"Shift+F1", QKeyCombination(Qt::ShiftModifier, Qt::Key_F1), "TAboutBox"},
        {"Ctrl+O", QKeyCombination(Qt::ControlModifier, Qt::Key_O), "QFileDialog"},
        {"Ctrl+Shift+S", QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_S), "QFileDialog"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString opened;
        const bool shown = DriveModal(
            [&] { QTest::keyClick(window.get(), c.keys.key(), c.keys.keyboardModifiers()); },
            [&](QWidget& modal) {
                opened = QString::fromLatin1(modal.metaObject()->className());
                static_cast<QDialog&>(modal).reject();
            });
        EXPECT_TRUE(shown);
        EXPECT_EQ(opened, QString::fromLatin1(c.dialogClass));
        ShowActive();
    }
    QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(window->isVisible());
}

} // namespace

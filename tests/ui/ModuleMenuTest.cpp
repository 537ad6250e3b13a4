// The "Moduł" menu as the installer uses it: where it stands, what it
// remembers, what it keeps off while the line is in use, the backups'
// folder, and with both check items off the exact transfers the window has
// always made, not a byte more on the line.

#include "ModuleMenuFixture.h"

#include <QDesktopServices>
#include <QMenuBar>
#include <QUrl>

namespace {

// Receives what the window asks the desktop to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Each URL handed to Open is appended here in the order it arrives; the test then expects
    // exactly one entry.
    QList<QUrl> opened;
public slots:
    // Must stay a slot with this exact name, because QDesktopServices::setUrlHandler is given the
    // name "Open" as a string and calls it by that name.
    void Open(const QUrl& url) { opened << url; }
};

// Separators show as "—", so a single list comparison checks both the item texts and where the
// separators fall.
QStringList ItemTexts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* item : menu.actions())
        texts << (item->isSeparator() ? QStringLiteral("—") : item->text());
    return texts;
}

// SetUp wiped both Velotar folders, so this window starts with no store and no backups; the test
// checks its defaults from that empty state.
TEST_F(ModuleMenuTest, StandsBetweenFileAndHelpWithItsItemsAndBothChecksOff) {
    QStringList menus;
    for (const QAction* entry : window->menuBar()->actions())
        menus << entry->text();
    // "Edycja" comes right after "Plik"; "Obiekty", the register of sites,
    // follows "Moduł".
    EXPECT_EQ(menus, (QStringList{QStringLiteral("Plik"), QStringLiteral("Edycja"),
                                  QStringLiteral("Moduł"), QStringLiteral("Obiekty"),
                                  QStringLiteral("Pomoc")}));
    Menu().UpdateModuleMenu(); // as when the menu opens
    EXPECT_EQ(
        ItemTexts(*Menu().ModuleMenu),
        (QStringList{QStringLiteral("Porównaj z modułem…"), QStringLiteral("Porównaj z plikiem…"),
                     QStringLiteral("—"), QStringLiteral("Sprawdzaj po programowaniu"),
                     QStringLiteral("Kopia z modułu przed programowaniem"), QStringLiteral("—"),
                     QStringLiteral("Otwórz folder kopii")}));
    // With no store, both items must come up checkable and unchecked.
    for (QAction* check : {Menu().CheckAfterProgramming, Menu().BackupBeforeProgramming}) {
        EXPECT_TRUE(check->isCheckable());
        EXPECT_FALSE(check->isChecked()) << check->text().toStdString();
    }
    EXPECT_TRUE(LineCommandsEnabled());
    // Nothing is written anywhere before the installer asks for it.
    EXPECT_FALSE(QFileInfo::exists(StoreFile()));
    EXPECT_FALSE(QFileInfo::exists(ModuleOptions::BackupFolder()));
}

// --- The two check items between runs -----------------------------------

struct StoreCase {
    // Serves both as the generated test name and as the printed parameter.
    const char* name;
    // A null pointer leaves no file on disk, while "" writes an empty one; these are two separate
    // cases.
    const char* content; // nullptr: no store at all
    // The checked states the new window is expected to show.
    bool verify;
    bool backup;
};
// gtest prints the parameter through this, so a failure shows the case name instead of the
// struct's raw bytes.
void PrintTo(const StoreCase& c, std::ostream* os) {
    *os << c.name;
}

class RememberedOptions : public ModuleMenuTest, public ::testing::WithParamInterface<StoreCase> {};

// The store is written before a second window is created, and only that new window is checked, so
// its checks must come from the file.
TEST_P(RememberedOptions, ANewWindowTakesWhatTheStoreSaysPlainly) {
    const StoreCase& c = GetParam();
    if (c.content) {
        // SetUp removed the Velotar folder, so it is made again before the file is written.
        QDir().mkpath(QFileInfo(StoreFile()).path());
        QFile store(StoreFile());
        ASSERT_TRUE(store.open(QIODevice::WriteOnly));
        // The file is flushed and closed when store leaves the if block, which is before the new
        // window is created.
        store.write(c.content);
    }
    const auto next = CreateProgramWindows();
    TModuleMenu& menu = PartOf<TModuleMenu>(*next);
    menu.UpdateModuleMenu();
    EXPECT_EQ(menu.CheckAfterProgramming->isChecked(), c.verify);
    EXPECT_EQ(menu.BackupBeforeProgramming->isChecked(), c.backup);
}

// Only a plain "true" turns an item on: "tak" and "1" leave it off, and so do a missing key, a
// damaged file and an empty one.
INSTANTIATE_TEST_SUITE_P(
    Store, RememberedOptions,
    ::testing::Values(
        StoreCase{"missing", nullptr, false, false},
        StoreCase{"both_on",
                  "[module]\nverifyAfterProgramming=true\nbackupBeforeProgramming=true\n", true,
                  true},
        StoreCase{"only_check",
                  "[module]\nverifyAfterProgramming=true\nbackupBeforeProgramming=false\n", true,
                  false},
        StoreCase{"only_backup", "[module]\nbackupBeforeProgramming=true\n", false, true},
        StoreCase{"values_not_plain",
                  "[module]\nverifyAfterProgramming=tak\nbackupBeforeProgramming=1\n", false,
                  false},
        StoreCase{"damaged", "\xff\xfe[module\x01\n=\n[[[\nverifyAfterProgramming\n\x00\x00", false,
                  false},
        StoreCase{"empty", "", false, false}),
    [](const ::testing::TestParamInfo<StoreCase>& info) { return std::string(info.param.name); });

// A new window must take over choices made in an earlier one.
TEST_F(ModuleMenuTest, ChoicesAreRememberedForTheNextRun) {
    Menu().UpdateModuleMenu();
    // trigger() on a checkable action toggles it, so the backup item goes from off to on.
    Menu().BackupBeforeProgramming->trigger(); // as a click in the menu
    {
        // This window lives only inside the block and is destroyed before the choices change
        // again.
        const auto next = CreateProgramWindows();
        TModuleMenu& menu = PartOf<TModuleMenu>(*next);
        menu.UpdateModuleMenu();
        EXPECT_TRUE(menu.BackupBeforeProgramming->isChecked());
        EXPECT_FALSE(menu.CheckAfterProgramming->isChecked());
    }
    // These two triggers toggle again: the check goes on and the backup goes back off.
    Menu().CheckAfterProgramming->trigger();
    Menu().BackupBeforeProgramming->trigger();
    const auto next = CreateProgramWindows();
    TModuleMenu& menu = PartOf<TModuleMenu>(*next);
    menu.UpdateModuleMenu();
    EXPECT_FALSE(menu.BackupBeforeProgramming->isChecked());
    EXPECT_TRUE(menu.CheckAfterProgramming->isChecked());
}

// A store holding only damaged content must not keep a new choice from being remembered.
TEST_F(ModuleMenuTest, DamagedStoreIsStartedAfreshWhenAChoiceIsRemembered) {
    QDir().mkpath(QFileInfo(StoreFile()).path());
    {
        QFile store(StoreFile());
        ASSERT_TRUE(store.open(QIODevice::WriteOnly));
        // The damaged content has no usable key at all.
        store.write("\xff\xfe[module\x01\n=\n[[[\n");
    }
    Menu().UpdateModuleMenu();
    // setChecked is used here instead of trigger, and the test still expects the choice to reach
    // the store.
    Menu().CheckAfterProgramming->setChecked(true);
    const auto next = CreateProgramWindows();
    TModuleMenu& menu = PartOf<TModuleMenu>(*next);
    menu.UpdateModuleMenu();
    EXPECT_TRUE(menu.CheckAfterProgramming->isChecked());
    // The backup stays off because the damaged content held no value for it.
    EXPECT_FALSE(menu.BackupBeforeProgramming->isChecked());
}

// --- With both off: the transfers as they always were ------------------------

TEST_F(ModuleMenuTest, WithBothOffProgrammingAndReadingPutNothingMoreOnTheLine) {
    // Both off: the transfers must match exactly what programming and reading put on the line
    // without the menu.
    SetOptions(false, false);
    TSettings factory{};
    SetDefaultSettings(factory);
    const auto module = Module(ImageOf(factory));
    Click(window->Bprogramuj);
    ASSERT_TRUE(WaitForLog(Success)) << Log().join(u'|').toStdString();
    // A read as the marker: whatever the tool sent after programming would
    // stand before it.
    Click(window->BBload);
    ASSERT_TRUE(WaitForLog(Loaded)) << Log().join(u'|').toStdString();
    // The log line can appear before the emulator has recorded the command, so the test also waits
    // for the emulator's own record.
    ASSERT_TRUE(module->WaitForLine(QStringLiteral("rx *3*1")));
    EXPECT_TRUE(Idle());

    // There are 29 programming lines (the command, 27 frames, "programmed") followed by the read,
    // and the bytes must total 1307 + 4 = 1311.
    EXPECT_EQ(Took(*module), ProgrammingLines() << QStringLiteral("rx *3*1"));
    // Not a byte more: no stray byte between the commands either.
    EXPECT_EQ(module->BytesReceived(), ProgrammingBytes + CommandBytes);
    // The window logs exactly four lines; the progress line ends in 52 '#' characters.
    EXPECT_EQ(Log(),
              (QStringList{QStringLiteral("Rozpoczęcie programowania."),
                           QStringLiteral("Postęp: 100% ") + QString(52, u'#'), Success, Loaded}));
    // No backup folder is made when the backup item is off.
    EXPECT_FALSE(QFileInfo::exists(ModuleOptions::BackupFolder()));
    EXPECT_TRUE(NoModal());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// The two check items change only programming; a read puts its 4 bytes on the line and nothing
// more.
TEST_F(ModuleMenuTest, WithBothOnAPlainReadIsStillOneRead) {
    SetOptions(true, true);
    TSettings factory{};
    SetDefaultSettings(factory);
    const auto module = Module(ImageOf(factory));
    Click(window->BBload);
    ASSERT_TRUE(WaitForLog(Loaded));
    ASSERT_TRUE(module->WaitForLine(QStringLiteral("rx *3*1")));
    EXPECT_TRUE(Idle());
    EXPECT_EQ(Took(*module), QStringList{QStringLiteral("rx *3*1")});
    EXPECT_EQ(module->BytesReceived(), CommandBytes);
    EXPECT_EQ(Log(), QStringList{Loaded});
    EXPECT_TRUE(NoModal());
}

// --- Disabled while the line is in use -------------------------------------------

TEST_F(ModuleMenuTest, LineCommandsWaitForEveryTransferToEnd) {
    TSettings factory{};
    SetDefaultSettings(factory);
    {
        SCOPED_TRACE("programming");
        const auto module = Module(ImageOf(factory));
        Click(window->Bprogramuj);
        // This is checked right after the click, without waiting, so the items must already be
        // disabled when programming starts.
        EXPECT_TRUE(LineCommandsDisabled());
        EXPECT_TRUE(Menu().OpenBackupFolder->isEnabled()); // it does not touch the line
        ASSERT_TRUE(WaitForLog(Success));
        EXPECT_TRUE(LineCommandsEnabled());
    }
    {
        SCOPED_TRACE("a read");
        window->ListBox1->clear();
        // The --late option keeps the read in progress while the enabled states below are checked.
        const auto module =
            Module(ImageOf(factory), {QStringLiteral("--late"), QStringLiteral("read:300")});
        Click(window->BBload);
        // The read disables neither button, as always; the menu waits for it.
        EXPECT_TRUE(window->Bprogramuj->isEnabled());
        EXPECT_TRUE(LineCommandsDisabled());
        ASSERT_TRUE(WaitForLog(Loaded));
        EXPECT_TRUE(LineCommandsEnabled());
    }
    {
        SCOPED_TRACE("a read that runs out of time");
        window->ListBox1->clear();
        // The timeout is shortened so that the read running out of time ends within this test.
        Transfer().SetTimer1IntervalForTests(300);
        // A silent module never answers, so the read can only end in TimeOut.
        const auto module = Module(ImageOf(factory), {QStringLiteral("--silent")});
        Click(window->BBload);
        EXPECT_TRUE(LineCommandsDisabled());
        ASSERT_TRUE(WaitForLog(TimeOut));
        EXPECT_TRUE(LineCommandsEnabled());
    }
    {
        SCOPED_TRACE("a port that does not open");
        // The error list is emptied so the count below covers only this section.
        errors.clear();
        // The path lies in the test's own folder and names no port, so opening it fails.
        UsePort(dir.filePath(QStringLiteral("no-such-port")));
        Click(window->BBload);
        // A failed open gives one error and must not leave the items disabled.
        EXPECT_EQ(errors.size(), 1);
        EXPECT_TRUE(LineCommandsEnabled());
    }
}

// With a check item on, a click on "programuj" during a read is refused, and only the read reaches
// the module.
TEST_F(ModuleMenuTest, ProgrammingWithAChoiceWaitsForARunningRead) {
    SetOptions(true, false);
    TSettings factory{};
    SetDefaultSettings(factory);
    const auto module =
        Module(ImageOf(factory), {QStringLiteral("--late"), QStringLiteral("read:300")});
    Click(window->BBload);
    // Waiting for the emulator's record of the command makes sure the read is really in progress
    // when "programuj" is clicked.
    ASSERT_TRUE(module->WaitForLine(QStringLiteral("rx *3*1")));
    Click(window->Bprogramuj);
    // The refusal is logged at once, inside the click.
    EXPECT_EQ(Log().last(), QStringLiteral("Programowanie nie rozpoczęte: trwa odczyt z modułu."));
    ASSERT_TRUE(WaitForLog(Loaded));
    EXPECT_TRUE(Idle());
    EXPECT_EQ(Took(*module), QStringList{QStringLiteral("rx *3*1")});
    // The module received only the read command's 4 bytes; no programming began.
    EXPECT_EQ(module->BytesReceived(), CommandBytes);
}

// --- The backups' folder ---------------------------------------------------

TEST_F(ModuleMenuTest, OpenBackupFolderMakesItAndHandsItToTheDesktop) {
    UrlCatcher catcher;
    // The catcher stands in for the desktop's file handler, so no file manager opens.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "Open");
    Menu().OpenBackupFolder->trigger();
    // The handler is removed at once because catcher is destroyed at the end of the test.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened.front(), QUrl::fromLocalFile(ModuleOptions::BackupFolder()));
    EXPECT_TRUE(QFileInfo(ModuleOptions::BackupFolder()).isDir());
    // The folder sits under the test's temporary data folder, inside Velotar.
    EXPECT_TRUE(ModuleOptions::BackupFolder().startsWith(DataHome() + QStringLiteral("/Velotar/")));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

TEST_F(ModuleMenuTest, BackupFolderThatCannotBeMadeIsNamedInAnErrorBox) {
    // A file where the folder should be.
    QDir().mkpath(DataHome() + QStringLiteral("/Velotar"));
    // Opening for writing creates an empty file at the folder's path, so the folder cannot be made
    // there.
    QFile blocker(ModuleOptions::BackupFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Menu().OpenBackupFolder->trigger();
    // Exactly one error box appears, and it names the folder with native separators.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().contains(QDir::toNativeSeparators(ModuleOptions::BackupFolder())))
        << errors.front().toStdString();
}

} // namespace

#include "ModuleMenuTest.moc"

// "Porównaj z modułem…" and "Porównaj z plikiem…" through the window: the
// configuration on screen (typed, not stored) against the module emulator
// or a file; what the differences dialog lists; that a comparison leaves the
// window, Settings and the image alone; and that loading the other side does
// what a read, or "Odczytaj ...", does.

#include "ModuleMenuFixture.h"
#include "ScreenUndo.h"
#include "Uplik.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>

#include <algorithm>

namespace {

class ModuleCompare : public ModuleMenuTest {
protected:
    // Typed into the window only: a comparison must see them, and nothing
    // may store them into Settings.
    void TypeIntoWindow() {
        Found<TEdit>(QStringLiteral("EPin"))->setText(QStringLiteral("4711"));
        Found<TEdit>(QStringLiteral("Enruser2"))->setText(QStringLiteral("600100200"));
        Found<TEdit>(QStringLiteral("ETSMS_We3_Re1"))
            ->setText(QStringLiteral("Włamanie, wejście 3"));
        Found<TEdit>(QStringLiteral("Eosoba1"))->setText(QStringLiteral("Zdzisław"));
    }

    // Runs "Porównaj z modułem…" and returns the dialog it ends with.
    TDifferencesDialog* CompareWithModule() {
        Menu().CompareWithModule->trigger();
        return WaitForModal<TDifferencesDialog>();
    }

    // Runs "Porównaj z plikiem…", picks fileName in the open dialog, and
    // returns the differences dialog (null when none came).
    TDifferencesDialog* CompareWithFile(const QString& fileName) {
        const bool shown = DriveModal(
            [this] { Menu().CompareWithFile->trigger(); },
            [&](QWidget& modal) {
                auto* dialog = qobject_cast<QFileDialog*>(&modal);
                ASSERT_NE(dialog, nullptr) << "not a file dialog";
                if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    name->setText(fileName);
                else
                    dialog->selectFile(fileName);
                static_cast<QDialog*>(dialog)->accept();
            });
        EXPECT_TRUE(shown) << "no file dialog";
        return WaitForModal<TDifferencesDialog>(1000);
    }

    // The window's state that no comparison may touch.
    struct Untouched {
        QStringList shown;
        TSettings settings;
        TUserNotes notes;
        TDeviceImage image;
    };
    Untouched Now() const { return {WindowShows(), Settings, UserNotes, DeviceImage}; }
    void ExpectUntouched(const Untouched& before) const {
        EXPECT_TRUE(ShowsAsBefore(before.shown));
        EXPECT_TRUE(SameRecord(Settings, before.settings));
        EXPECT_TRUE(SameRecord(UserNotes, before.notes));
        EXPECT_TRUE(SameRecord(DeviceImage, before.image));
    }
};

// --- With the module --------------------------------------------------------

TEST_F(ModuleCompare, EqualModuleSaysSoInOneLineAndChangesNothing) {
    TypeIntoWindow();
    // A PIN of two characters comes back from the module with four: what
    // programming the screen would leave there is no difference.
    Found<TEdit>(QStringLiteral("EPin"))->setText(QStringLiteral("12"));
    const auto module = Module(ImageOf(Screen()));
    const Untouched before = Now();

    Menu().CompareWithModule->trigger();
    // The read takes the line: nothing else may start on it meanwhile.
    EXPECT_FALSE(window->Bprogramuj->isEnabled());
    EXPECT_FALSE(window->BBload->isEnabled());
    EXPECT_TRUE(LineCommandsDisabled());
    TDifferencesDialog* dialog = WaitForModal<TDifferencesDialog>();
    ASSERT_NE(dialog, nullptr) << Log().join(u'|').toStdString();

    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Porównanie z modułem"));
    EXPECT_EQ(dialog->SummaryLabel()->text(),
              QStringLiteral("Ustawienia na ekranie i w module są takie same."));
    EXPECT_TRUE(dialog->Table()->isHidden());
    EXPECT_EQ(dialog->LoadButton(), nullptr); // nothing to load
    ASSERT_TRUE(ClickAndWaitClosed(dialog->CloseButton()));

    // The same read as "Odczyt ustawień.", to the log line.
    EXPECT_EQ(Took(*module), QStringList{QStringLiteral("rx *3*1")});
    EXPECT_EQ(module->BytesReceived(), CommandBytes);
    EXPECT_EQ(Log(), QStringList{Loaded});
    EXPECT_TRUE(Idle());
    EXPECT_TRUE(LineCommandsEnabled());
    ExpectUntouched(before);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// The module differs in a text, a number and a reaction; the screen holds
// typed edits of its own that the module also has.
TSettings DifferentModule(TSettings module) {
    module.Pin.assign("9876");
    module.InputReactionTime[0] = 7;
    module.InputReaction[2][1] = 0x08; // input 3, its second reaction: output 1 on
    return module;
}

TEST_F(ModuleCompare, DifferingModuleListsEachFieldAndChangesNothing) {
    TypeIntoWindow();
    const TSettings screen = Screen();
    const auto module = Module(ImageOf(DifferentModule(screen)));
    const Untouched before = Now();

    TDifferencesDialog* dialog = CompareWithModule();
    ASSERT_NE(dialog, nullptr) << Log().join(u'|').toStdString();
    EXPECT_FALSE(dialog->Table()->isHidden());
    EXPECT_EQ(dialog->Table()->rowCount(), 3) << dialog->TableText().toStdString();
    EXPECT_EQ(dialog->SummaryLabel()->text(),
              QStringLiteral("Ustawienia na ekranie różnią się od ustawień w module w 3 polach:"));
    EXPECT_EQ(dialog->Table()->horizontalHeaderItem(2)->text(), QStringLiteral("Na ekranie"));
    EXPECT_EQ(dialog->Table()->horizontalHeaderItem(3)->text(), QStringLiteral("W module"));
    const QString pin = RowOf(*dialog, QStringLiteral("Pin karty"));
    EXPECT_TRUE(pin.contains(QStringLiteral("4711")) && pin.contains(QStringLiteral("9876")))
        << pin.toStdString();
    const QString text = dialog->TableText();
    EXPECT_TRUE(text.contains(QStringLiteral("Wejście 1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Wejście 3"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("załącz wyjście 1")))
        << text.toStdString(); // the reaction in words
    ASSERT_NE(dialog->LoadButton(), nullptr);
    EXPECT_EQ(dialog->LoadButton()->text(), QStringLiteral("Wczytaj z modułu"));
    ASSERT_TRUE(ClickAndWaitClosed(dialog->CloseButton()));

    EXPECT_TRUE(Idle());
    ExpectUntouched(before);
    EXPECT_EQ(Found<TEdit>(QStringLiteral("EPin"))->text(), QStringLiteral("4711"));
}

TEST_F(ModuleCompare, LoadFromModuleDoesWhatAReadDoes) {
    TypeIntoWindow();
    TSettings inModule = DifferentModule(Screen());
    inModule.OptionFlags |= 0x01; // output 1 by SMS: its code fields open up
    inModule.OutputOnCode[0][0] = 'A';
    inModule.OutputOnCode[0][1] = '1';
    TDeviceImage image = ImageOf(inModule);
    image.Bytes[1600] = 0x5A; // only a read brings it
    const auto module = Module(image);
    const TUserNotes notesBefore = UserNotes;
    TSettings expected = Settings; // a read unpacks the module over the record as it is
    ImageToSettings(image, expected);

    TDifferencesDialog* dialog = CompareWithModule();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(ClickAndWaitClosed(dialog->LoadButton()));

    EXPECT_TRUE(SameRecord(Settings, expected));
    EXPECT_EQ(Found<TEdit>(QStringLiteral("EPin"))->text(), QStringLiteral("9876"));
    EXPECT_TRUE(Found<QCheckBox>(QStringLiteral("ChBFlags_0"))->isChecked());
    EXPECT_TRUE(Found<TEdit>(QStringLiteral("EZalWy1"))->isEnabled());
    EXPECT_EQ(Found<TEdit>(QStringLiteral("EZalWy1"))->text(), QStringLiteral("A1"));
    EXPECT_EQ(DeviceImage.Bytes[1600], 0x5A);
    EXPECT_EQ(Found<TEdit>(QStringLiteral("Eosoba1"))->text(),
              QStringLiteral("Zdzisław")); // a read keeps the notes
    EXPECT_TRUE(SameRecord(UserNotes, notesBefore));
    EXPECT_EQ(Log().last(), Loaded);
    // The screen it replaced can be had back.
    EXPECT_EQ(PartOf<TScreenUndo>(*window).Undo->text(),
              QStringLiteral("Cofnij: wczytanie z modułu"));

    // "Odczyt ustawień." from the same module now changes nothing more.
    const QStringList shown = WindowShows();
    const TSettings loaded = Settings;
    window->ListBox1->clear();
    Click(window->BBload);
    ASSERT_TRUE(WaitForLog(Loaded));
    EXPECT_TRUE(ShowsAsBefore(shown));
    EXPECT_TRUE(SameRecord(Settings, loaded));
}

struct FailureCase {
    const char* name;
    QStringList options; // empty with noPort
    bool noPort;
    bool shortTimeOut;    // the module stays silent: no need to wait 6 seconds
    const char* logStart; // the log's last line begins so; null: an error box
};
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class ModuleCompareFailure : public ModuleCompare,
                             public ::testing::WithParamInterface<FailureCase> {};

// However the read fails, it fails as "Odczyt ustawień." does, and no
// dialog, no change and no stuck command is left behind.
TEST_P(ModuleCompareFailure, EndsAsAFailedReadDoes) {
    const FailureCase& c = GetParam();
    if (c.shortTimeOut)
        Transfer().SetTimer1IntervalForTests(300);
    TypeIntoWindow();
    std::unique_ptr<EmulatorProcess> module;
    if (c.noPort)
        UsePort(dir.filePath(QStringLiteral("no-such-port")));
    else
        module = Module(ImageOf(DifferentModule(Screen())), c.options);
    const Untouched before = Now();

    Menu().CompareWithModule->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(Idle()) && !JobRunning(); }, 5000));
    if (c.logStart) {
        // The read's own report (a lost line adds its common reasons after it).
        const QStringList log = Log();
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const QString& line) {
            return line.startsWith(QString::fromUtf8(c.logStart));
        })) << log.join(u'|').toStdString();
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    } else {
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors.front().contains(QStringLiteral("no-such-port")))
            << errors.front().toStdString();
    }
    EXPECT_TRUE(NoModal());
    EXPECT_TRUE(LineCommandsEnabled());
    ExpectUntouched(before);
}

INSTANTIATE_TEST_SUITE_P(
    Read, ModuleCompareFailure,
    ::testing::Values(
        FailureCase{"silent_module", {"--silent"}, false, true, "Brak oprowiedzi z modułu."},
        FailureCase{
            "short_answer", {"--short-read", "600"}, false, false, "Niepełna odpowiedź modułu"},
        FailureCase{"line_hangs_up", {"--hangup", "read"}, false, false, "Odczyt przerwany: "},
        FailureCase{"port_does_not_open", {}, true, false, nullptr}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// --- With a file ------------------------------------------------------------------

TEST_F(ModuleCompare, EqualFileSaysSo) {
    TypeIntoWindow();
    TUserNotes notes = UserNotes;
    window->StoreUserNotes(notes);
    const QString path = dir.filePath(QStringLiteral("obiekt.zmk"));
    SaveSettingsFile(Screen(), notes, QFile::encodeName(path).toStdString());
    const Untouched before = Now();

    TDifferencesDialog* dialog = CompareWithFile(path);
    ASSERT_NE(dialog, nullptr) << errors.join(u'|').toStdString();
    EXPECT_EQ(dialog->SummaryLabel()->text(),
              QStringLiteral("Ustawienia na ekranie i w pliku obiekt.zmk są takie same."));
    EXPECT_TRUE(dialog->Table()->isHidden());
    ASSERT_TRUE(ClickAndWaitClosed(dialog->CloseButton()));
    ExpectUntouched(before);
    EXPECT_TRUE(Log().isEmpty()); // a file is no transfer
}

TEST_F(ModuleCompare, DifferingFileListsSettingsAndNotesAndLoadsAsOpeningDoes) {
    TypeIntoWindow();
    TUserNotes fileNotes{};
    fileNotes.User[0].Name.assign("Ola");
    TSettings inFile = DifferentModule(Screen());
    inFile.OptionFlags |= 0x10; // the test report on: its period opens up
    inFile.ReportPeriod = 12;
    const QString path = dir.filePath(QStringLiteral("inny obiekt.zmk"));
    SaveSettingsFile(inFile, fileNotes, QFile::encodeName(path).toStdString());
    const Untouched before = Now();

    TDifferencesDialog* dialog = CompareWithFile(path);
    ASSERT_NE(dialog, nullptr) << errors.join(u'|').toStdString();
    EXPECT_EQ(dialog->Table()->horizontalHeaderItem(3)->text(), QStringLiteral("W pliku"));
    const QString pin = RowOf(*dialog, QStringLiteral("Pin karty"));
    EXPECT_TRUE(pin.contains(QStringLiteral("4711")) && pin.contains(QStringLiteral("9876")))
        << pin.toStdString();
    const QString text = dialog->TableText();
    EXPECT_TRUE(text.contains(QStringLiteral("Zdzisław")) && text.contains(QStringLiteral("Ola")))
        << text.toStdString();
    ExpectUntouched(before);

    ASSERT_NE(dialog->LoadButton(), nullptr);
    EXPECT_EQ(dialog->LoadButton()->text(), QStringLiteral("Wczytaj z pliku"));
    ASSERT_TRUE(ClickAndWaitClosed(dialog->LoadButton()));
    EXPECT_TRUE(SameRecord(Settings, inFile));
    EXPECT_TRUE(SameRecord(UserNotes, fileNotes));
    EXPECT_EQ(Found<TEdit>(QStringLiteral("EPin"))->text(), QStringLiteral("9876"));
    EXPECT_EQ(Found<TEdit>(QStringLiteral("Eosoba1"))->text(), QStringLiteral("Ola"));
    EXPECT_TRUE(
        Found<QWidget>(QStringLiteral("SEtestokr"))->isEnabled()); // the rules ran as on opening
    EXPECT_TRUE(Log().isEmpty());
}

TEST_F(ModuleCompare, DamagedFileIsAnErrorAndNoComparison) {
    TypeIntoWindow();
    const QString path = dir.filePath(QStringLiteral("zepsuty.zmk"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("to nie jest plik ustawień");
    }
    const Untouched before = Now();
    EXPECT_EQ(CompareWithFile(path), nullptr);
    EXPECT_EQ(errors.size(), 1);
    EXPECT_TRUE(NoModal());
    ExpectUntouched(before);
}

TEST_F(ModuleCompare, CancelledFileDialogDoesNothing) {
    const Untouched before = Now();
    const bool shown = DriveModal([this] { Menu().CompareWithFile->trigger(); },
                                  [](QWidget& modal) { static_cast<QDialog&>(modal).reject(); });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(NoModal());
    EXPECT_TRUE(errors.isEmpty());
    ExpectUntouched(before);
}

} // namespace

// "Edycja" → "Cofnij" / "Ponów": every way the whole screen is replaced can
// be undone, unsaved edits and the proposed file name included, and redone;
// a text box keeps its own Ctrl+Z; a failed opening leaves no step.

#include "ScreenUndo.h"
#include "DesktopFixture.h"
#include "EmulatorProcess.h"
#include "WindowHost.h"

#include <QMenuBar>
#include <QTabWidget>

namespace {

// The ways of replacing the whole screen that the test drives. Argument is handled by starting the
// program with the file, not by the switch below, where its case does nothing.
enum class Way { Open, Argument, Drop, Restore, Read, LoadFromFile };

// One parameter set. Its name becomes the test's suffix through the instantiation's name
// generator, so each name must be unique and usable in an identifier.
struct Row {
    const char* name;
    Way way;
    // Compared with the label text after "Cofnij: " and "Ponów: ", so it must match the undo
    // part's wording exactly.
    const char* action; // the step as "Edycja" names it
};

class ScreenUndo : public DesktopTest, public testing::WithParamInterface<Row> {
protected:
    // Returned by reference, so this relies on the window under test having a TScreenUndo part.
    TScreenUndo& Undo() const { return PartOf<TScreenUndo>(*window); }

    // The window focused on its tabs, not on a text box: Ctrl+Z is the menu's.
    void Key(Qt::KeyboardModifiers modifiers) {
        // The key goes to an active window, sent to the window itself; with Ctrl+Shift it is the
        // redo the tests use.
        ShowActive();
        window->PageControl2->tabBar()->setFocus();
        QTest::keyClick(window.get(), Qt::Key_Z, modifiers);
    }

    // Changes two fields before a replacement, so undo must bring back unsaved edits and not just
    // an earlier file; ShowsEdits checks both values.
    void Edit() {
        Found<TEdit>("EPin")->setText("1357");
        Found<TEdit>("Eosoba1")->setText("Edytowany");
    }
    bool ShowsEdits() const { return Pin() == u"1357" && FirstUser() == u"Edytowany"; }
};

TEST_P(ScreenUndo, TakesTheReplacementBackAndRedoesIt) {
    const Row row = GetParam();
    // The file's PIN 2468 is the sign, checked by waiting below, that a replacement has happened.
    const QString file = WriteFile(QStringLiteral("obiekt.zmk"), "2468", "Z pliku");
    std::unique_ptr<EmulatorProcess> module;
    // Read: an image whose settings hold PIN 2468 is written to a file, and an emulator is started
    // to load it; an empty port path means it did not come up.
    if (row.way == Way::Read) {
        // Value-initialized, so every field but the PIN is zero.
        TSettings inModule{};
        inModule.Pin.assign("2468");
        TDeviceImage image{};
        SettingsToImage(inModule, image);
        QFile memory(PathOf(QStringLiteral("pamiec.bin")));
        ASSERT_TRUE(memory.open(QIODevice::WriteOnly));
        memory.write(reinterpret_cast<const char*>(image.Bytes), sizeof image.Bytes);
        memory.close();
        module = std::make_unique<EmulatorProcess>(
            QStringList{QStringLiteral("--load"), memory.fileName()});
        ASSERT_FALSE(module->Path().isEmpty());
    }
    if (row.way == Way::Restore) {
        // What the last close kept: the file's configuration.
        ASSERT_TRUE(QDir().mkpath(ProgramPlaces::DataFolder()));
        // The data folder must exist before the copy can make the recovery file.
        ASSERT_TRUE(QFile::copy(file, ProgramPlaces::RecoveryFile()));
    }
    if (row.way == Way::Argument) {
        // The program started with the file: the screen it replaced is the
        // start-up screen, which has no edits to keep.
        StartWith(file);
        // Polled with events processed, since the start-up load finishes through the event loop.
        // Edit is skipped because the replaced screen is the start-up one.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Pin() == u"2468"; }));
    } else {
        // The edits come before the replacement, so the undo step has to keep them.
        Edit();
        switch (row.way) {
        case Way::Open:
            ASSERT_TRUE(window->OpenSettingsFile(file));
            break;
        case Way::Drop:
            ASSERT_TRUE(DropOn(window->PageControl2, {QUrl::fromLocalFile(file)}));
            break;
        case Way::Restore:
            // Takes back the recovery file copied above.
            History().RestoreLastCloseClick();
            break;
        case Way::Read:
            // Read points the window at the emulator's port and clicks load. It waits up to 10 s
            // for the log line, printing the log on failure, then until idle so the read has ended
            // before the checks.
            UsePort(module->Path());
            Click(window->BBload);
            ASSERT_TRUE(WaitForLog(QStringLiteral("zaladowane ustawienia z eprom"), 10000))
                << Log().join(u'|').toStdString();
            ASSERT_TRUE(WaitUntilIdle());
            break;
        case Way::LoadFromFile:
            // The differences dialog's button asks the host as this does.
            ASSERT_TRUE(
                window->Host().OpenFile(file, QStringLiteral("wczytanie z pliku obiekt.zmk")));
            break;
        case Way::Argument:
            break;
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return Pin() == u"2468"; }));
    }
    // After undo and then redo, this exact name must come back.
    const QString proposedAfter = window->Host().ProposedFileName();

    // One step recorded: the label names it, undo is on, and redo is off because nothing has been
    // undone yet.
    EXPECT_EQ(Undo().Undo->text(), QStringLiteral("Cofnij: ") + QString::fromUtf8(row.action));
    EXPECT_TRUE(Undo().Undo->isEnabled());
    EXPECT_FALSE(Undo().Redo->isEnabled());
    Key(Qt::ControlModifier);
    // The start-up screen had no PIN, so undoing the argument's opening leaves the box empty.
    if (row.way == Way::Argument) {
        EXPECT_EQ(Pin(), QString());
    } else {
        EXPECT_TRUE(ShowsEdits()) << Pin().toStdString() << " " << FirstUser().toStdString();
        EXPECT_TRUE(NoteShown()) << "the edits are still unsaved";
    }
    // For every way, undo also brings back the empty proposed file name.
    EXPECT_EQ(window->Host().ProposedFileName(), QString()) << "no file was proposed before";
    // The only step is used up, so undo is off and its label has no step name.
    EXPECT_FALSE(Undo().Undo->isEnabled());
    EXPECT_EQ(Undo().Undo->text(), QStringLiteral("Cofnij"));
    EXPECT_EQ(Undo().Redo->text(), QStringLiteral("Ponów: ") + QString::fromUtf8(row.action));

    // Ctrl+Shift+Z redoes, bringing back the PIN and the name captured after the replacement.
    Key(Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Pin(), QStringLiteral("2468"));
    EXPECT_EQ(window->Host().ProposedFileName(), proposedAfter);
    EXPECT_TRUE(Undo().Undo->isEnabled());
    EXPECT_FALSE(Undo().Redo->isEnabled());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// Open and Argument share one action label; each Row's name gives its test suffix, e.g.
// EveryWay/ScreenUndo.TakesTheReplacementBackAndRedoesIt/Odczytaj.
INSTANTIATE_TEST_SUITE_P(
    EveryWay, ScreenUndo,
    testing::Values(Row{"Odczytaj", Way::Open, "otwarcie pliku obiekt.zmk"},
                    Row{"Argument", Way::Argument, "otwarcie pliku obiekt.zmk"},
                    Row{"Upuszczony", Way::Drop, "upuszczenie pliku obiekt.zmk"},
                    Row{"Przywroc", Way::Restore, "przywrócenie ustawień sprzed zamknięcia"},
                    Row{"OdczytZModulu", Way::Read, "odczyt z modułu"},
                    Row{"WczytajZPliku", Way::LoadFromFile, "wczytanie z pliku obiekt.zmk"}),
    [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

using ScreenUndoSteps = DesktopTest;

TEST_F(ScreenUndoSteps, KeepsThirtyStepsAndNoneForAFailedOpening) {
    auto& undo = PartOf<TScreenUndo>(*window);
    // Five more openings than the history holds, each file with its own PIN 1000+i, so the oldest
    // five steps must be dropped.
    const int opened = TScreenUndo::Steps + 5;
    for (int i = 1; i <= opened; ++i)
        ASSERT_TRUE(window->OpenSettingsFile(WriteFile(QStringLiteral("plik%1.zmk").arg(i),
                                                       QByteArray::number(1000 + i).constData())));
    const QString damaged = PathOf(QStringLiteral("zly.zmk"));
    // Content OpenSettingsFile has to reject, so that opening fails.
    WriteRaw(damaged, "nie zlib");
    EXPECT_FALSE(window->OpenSettingsFile(damaged));
    // The failed opening added no step: the label still names the last good file.
    EXPECT_EQ(undo.Undo->text(), QStringLiteral("Cofnij: otwarcie pliku plik%1.zmk").arg(opened));

    int undone = 0;
    while (undo.Undo->isEnabled()) {
        undo.UndoClick();
        ++undone;
    }
    // Exactly Steps undos were possible, not one per opening.
    EXPECT_EQ(undone, TScreenUndo::Steps);
    // The oldest step kept: the screen before the sixth file.
    EXPECT_EQ(Pin(), QStringLiteral("1005"));
    // Removes the error the failed opening is expected to leave.
    errors.clear();
}

TEST_F(ScreenUndoSteps, ATextBoxKeepsItsOwnCtrlZ) {
    ASSERT_TRUE(window->OpenSettingsFile(WriteFile(QStringLiteral("obiekt.zmk"), "2468", "Ola")));
    ShowActive();
    auto* name = Found<TEdit>("Eosoba1");
    name->setFocus();
    // Moves the cursor to the end without selecting, so the typed "fa" is appended: "Ola" becomes
    // "Olafa".
    name->end(false);
    QTest::keyClicks(name, QStringLiteral("fa"));
    ASSERT_EQ(name->text(), QStringLiteral("Olafa"));
    QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
    // Only a change is checked, not the exact result, since how much the box's own undo removes is
    // up to the box.
    EXPECT_NE(name->text(), QStringLiteral("Olafa")) << "the box's own undo";
    EXPECT_TRUE(name->text().startsWith(QStringLiteral("Ola")));
    EXPECT_EQ(Pin(), QStringLiteral("2468")) << "the opening is not undone";
    // The PIN box lets digits alone through, Ctrl+Z not either; the screen
    // stays as it is all the same.
    auto* pin = Found<TEdit>("EPin");
    // With the PIN box focused, Ctrl+Z must still not reach the screen's undo.
    pin->setFocus();
    QTest::keyClick(pin, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Pin(), QStringLiteral("2468"));
    // The opening's step survives both key presses.
    EXPECT_TRUE(PartOf<TScreenUndo>(*window).Undo->isEnabled())
        << "the opening is still there to undo";
}

TEST_F(ScreenUndoSteps, EdycjaFollowsPlik) {
    const QList<QAction*> menus = window->menuBar()->actions();
    // At least three menus, so both the second and the last one exist.
    ASSERT_GE(menus.size(), 3);
    EXPECT_EQ(menus[0]->text(), QStringLiteral("Plik"));
    EXPECT_EQ(menus[1]->text(), QStringLiteral("Edycja"));
    EXPECT_EQ(menus.last()->text(), QStringLiteral("Pomoc"));
}

} // namespace

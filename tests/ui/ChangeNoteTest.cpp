// The status bar's note "zmienione — nie zapisane": shown while the
// configuration on screen differs from what was last opened, saved, read
// from the module or programmed into it; the records never change to find
// it out. With the module emulator for the two transfers.

#include "DesktopFixture.h"
#include "EmulatorProcess.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

namespace {

using ChangeNote = DesktopTest;

// Each kind of control counts, and undoing the edit takes the note away.
TEST_F(ChangeNote, FollowsEveryKindOfControlAndNeverTouchesTheRecords) {
    ASSERT_FALSE(NoteShown()) << "the start-up state is settled";
    const TSettings settingsBefore = Settings;
    const TUserNotes notesBefore = UserNotes;
    const struct {
        const char* name;
        std::function<void()> edit;
        std::function<void()> undo;
    } cases[] = {
        {"PIN", [&] { Found<TEdit>("EPin")->setText("12"); }, [&] { Found<TEdit>("EPin")->clear(); }},
        {"SMS text", [&] { Found<TEdit>("ETSMS_We8_Re2")->setText("Pożar"); },
         [&] { Found<TEdit>("ETSMS_We8_Re2")->clear(); }},
        {"spin field", [&] { Found<QSpinBox>("SE1192")->setValue(30); },
         [&] { Found<QSpinBox>("SE1192")->setValue(1); }},
        {"check box", [&] { Found<QCheckBox>("ChbClipVerif6")->setChecked(true); },
         [&] { Found<QCheckBox>("ChbClipVerif6")->setChecked(false); }},
        {"user name", [&] { Found<TEdit>("Eosoba4")->setText("Jan"); }, [&] { Found<TEdit>("Eosoba4")->clear(); }},
        {"notes", [&] { Found<QPlainTextEdit>("Muser2")->setPlainText("brama"); },
         [&] { Found<QPlainTextEdit>("Muser2")->clear(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.edit();
        // Shown by the event loop on its own, a moment after the edit.
        auto* note = window->StatusBar1->findChild<QLabel*>(QStringLiteral("ChangeNote"));
        EXPECT_TRUE(QTest::qWaitFor([&] {
            note = window->StatusBar1->findChild<QLabel*>(QStringLiteral("ChangeNote"));
            return note && note->isVisible();
        }));
        EXPECT_TRUE(NoteShown());
        c.undo();
        EXPECT_FALSE(NoteShown());
    }
    EXPECT_TRUE(SameRecord(Settings, settingsBefore));
    EXPECT_TRUE(SameRecord(UserNotes, notesBefore));
}

TEST_F(ChangeNote, SavingAndOpeningSettleTheScreen) {
    Found<TEdit>("EPin")->setText("4321");
    ASSERT_TRUE(NoteShown());
    SaveAs(PathOf(QStringLiteral("zapis.zmk")));
    EXPECT_FALSE(NoteShown());

    Found<TEdit>("Eosoba1")->setText("Olga");
    ASSERT_TRUE(NoteShown());
    ASSERT_TRUE(window->OpenSettingsFile(WriteFile(QStringLiteral("inny.zmk"), "1111")));
    EXPECT_FALSE(NoteShown());
    // A file that fails to open settles nothing.
    Found<TEdit>("EPin")->setText("2222");
    const QString damaged = PathOf(QStringLiteral("zly.zmk"));
    WriteRaw(damaged, "nie zlib");
    EXPECT_FALSE(window->OpenSettingsFile(damaged));
    EXPECT_TRUE(NoteShown());
}

// A reaction dialog writes straight into Settings: that is a change on screen.
TEST_F(ChangeNote, ReactionDialogEditCounts) {
    window->PageControl2->setCurrentIndex(2);
    auto* button = Found<QPushButton>("BB_ConfigNumerWe1Re1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->isVisible(); }));
    // Output 1 switched on by the input, as the installer ticks it.
    const auto tickAndClose = [](QWidget& dialog, bool ok) {
        for (const char* name : {"ChBNoActiv", "ChBONwy1IN"}) {
            auto* box = dialog.findChild<QCheckBox*>(QLatin1StringView(name));
            ASSERT_NE(box, nullptr) << name;
            box->click();
        }
        static_cast<QDialog&>(dialog).done(ok ? QDialog::Accepted : QDialog::Rejected);
    };
    const Byte before = Settings.InputReaction[0][0];
    ASSERT_TRUE(DriveModal([&] { QTest::mouseClick(button, Qt::LeftButton); },
                           [&](QWidget& d) { tickAndClose(d, false); }));
    ASSERT_EQ(Settings.InputReaction[0][0], before);
    EXPECT_FALSE(NoteShown()) << "cancelled";
    ASSERT_TRUE(DriveModal([&] { QTest::mouseClick(button, Qt::LeftButton); },
                           [&](QWidget& d) { tickAndClose(d, true); }));
    ASSERT_NE(Settings.InputReaction[0][0], before);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        auto* note = window->StatusBar1->findChild<QLabel*>(QStringLiteral("ChangeNote"));
        return note && note->isVisible();
    }));
}

class ChangeNoteWithModule : public DesktopTest {
protected:
    QString MemoryFile() const { return PathOf(QStringLiteral("pamiec.bin")); }
};

TEST_F(ChangeNoteWithModule, ProgrammingAndReadingSettleTheSettingsButNotTheNotes) {
    EmulatorProcess module({QStringLiteral("--save"), MemoryFile()});
    ASSERT_FALSE(module.Path().isEmpty());
    UsePort(module.Path());

    Found<TEdit>("EPin")->setText("5555");
    ASSERT_TRUE(NoteShown());
    Click(window->Bprogramuj);
    // Edited while the module is being programmed: not what it gets.
    Found<TEdit>("Ecsms")->setText("+48600000000");
    ASSERT_TRUE(WaitForLog(QStringLiteral("Programowanie zakończone pomyślnie."), 10000))
        << Log().join(u'|').toStdString();
    EXPECT_TRUE(NoteShown());
    Found<TEdit>("Ecsms")->clear();
    EXPECT_FALSE(NoteShown()) << "the module holds what the screen shows";

    // The notes live in files only: a read leaves them unsaved.
    Found<TEdit>("EPin")->setText("9999");
    Found<TEdit>("Eosoba2")->setText("Piotr");
    Click(window->BBload);
    ASSERT_TRUE(WaitForLog(QStringLiteral("zaladowane ustawienia z eprom"), 10000)) << Log().join(u'|').toStdString();
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(Found<TEdit>("EPin")->text(), QStringLiteral("5555"));
    EXPECT_TRUE(NoteShown());
    Found<TEdit>("Eosoba2")->clear();
    EXPECT_FALSE(NoteShown());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

} // namespace

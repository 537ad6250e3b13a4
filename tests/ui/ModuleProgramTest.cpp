// "programuj" with the check items of the "Moduł" menu on, through the
// window against the module emulator: the check after programming against a
// module that keeps what it was sent and one that does not; the backup
// before programming, what its file holds, and a backup that fails.

#include "ModuleMenuFixture.h"
#include "Uplik.h"

#include <QFileInfo>

namespace {

// Adds edits, a former module memory and helpers for the backup box and for the end of a job.
class ModuleProgram : public ModuleMenuTest {
protected:
    // Edits away from the defaults, typed only: programming stores them.
    void EditWindow() {
        Found<TEdit>(QStringLiteral("EPin"))->setText(QStringLiteral("4711"));
        Found<TEdit>(QStringLiteral("Enruser2"))->setText(QStringLiteral("600100200"));
        Found<TEdit>(QStringLiteral("ETSMS_We3_Re1"))
            ->setText(QStringLiteral("Włamanie, wejście 3"));
        // The backup later holds this name in keptNotes.User[1], not in the module image.
        Found<TEdit>(QStringLiteral("Eosoba2"))->setText(QStringLiteral("Jan Nowak"));
    }

    // What the module held before: another site's configuration.
    static TDeviceImage FormerMemory() {
        // These settings differ from what the window programs, so a backup of them can be told
        // apart from the new image.
        TSettings former{};
        SetDefaultSettings(former);
        former.Pin.assign("1357");
        former.UserPhone[0].assign("+48500600700");
        former.InputReaction[0][0] = 0x05;
        former.InputNotify[0][0] = 0x11;
        former.InputSmsText[0][0].assign("Alarm - brama");
        former.CallingTime = 30;
        return ImageOf(former);
    }

    // Returns the first log line that announces a saved backup, or an empty string; tests compare
    // both its text and its position in the log.
    QString BackupLine() const {
        for (const QString& line : Log())
            if (line.startsWith(QStringLiteral("Kopia ustawień modułu zapisana: ")))
                return line;
        return {};
    }

    // Answers the question about programming without a backup.
    void Answer(bool programAnyway) {
        auto* box = WaitForModal<QMessageBox>();
        ASSERT_NE(box, nullptr) << Log().join(u'|').toStdString();
        // The object name tells the backup-failure box apart from any other message box.
        EXPECT_EQ(box->objectName(), QStringLiteral("BackupFailedBox"));
        // The buttons are found by object name, so the test does not depend on their labels.
        auto* button =
            box->findChild<QPushButton*>(programAnyway ? QStringLiteral("ProgramWithoutBackup")
                                                       : QStringLiteral("DoNotProgram"));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(ClickAndWaitClosed(button));
    }

    // Done means the window is Idle and the menu's job has let go of the line; both are required.
    bool WaitUntilDone(int ms = 8000) {
        return QTest::qWaitFor([&] { return bool(Idle()) && !JobRunning(); }, ms);
    }
};

// --- The check after programming ----------------------------------------------------

TEST_F(ModuleProgram, CheckOfAModuleThatKeptEverythingSaysSoAndShowsNoDialog) {
    // Check only, no backup.
    SetOptions(true, false);
    EditWindow();
    const auto module = Module(FormerMemory());
    // The snapshot is taken before programming, so the test can show the read back loaded nothing
    // into the controls.
    const QStringList shown = WindowShows();
    Click(window->Bprogramuj);
    ASSERT_TRUE(WaitForLog(Verified)) << Log().join(u'|').toStdString();
    ASSERT_TRUE(WaitUntilDone());
    // The verdict comes last in the log, after Success.
    EXPECT_EQ(Log().last(), Verified);
    EXPECT_LT(Log().indexOf(Success), Log().indexOf(Verified));
    EXPECT_TRUE(NoModal());
    // Programming, then one read: nothing else on the line.
    ASSERT_TRUE(module->WaitForLine(QStringLiteral("rx *3*1")));
    // The 29 programming lines are followed by one read, for 1307 + 4 = 1311 bytes.
    EXPECT_EQ(Took(*module), ProgrammingLines() << QStringLiteral("rx *3*1"));
    EXPECT_EQ(module->BytesReceived(), ProgrammingBytes + CommandBytes);
    // The memory begins with Settings, which programming filled from the edited controls.
    EXPECT_EQ(Memory().left(SentBytes), Bytes(ImageOf(Settings)));
    // The read back loads nothing: the window shows what it showed.
    EXPECT_TRUE(ShowsAsBefore(shown));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// Passed to the emulator with --flip, so the read back differs from what was sent at this one
// offset.
struct FlipCase {
    const char* name;
    int offset;        // the memory byte the module does not keep
    const char* field; // the row of the dialog names it so
    const char* line;  // the log's verdict
};
void PrintTo(const FlipCase& c, std::ostream* os) {
    *os << c.name;
}

class ModuleCheckFailure : public ModuleProgram, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(ModuleCheckFailure, NamesWhatTheModuleDidNotKeep) {
    const FlipCase& c = GetParam();
    SetOptions(true, false);
    EditWindow();
    const auto module =
        Module(FormerMemory(), {QStringLiteral("--flip"), QString::number(c.offset)});
    const QStringList shown = WindowShows();
    Click(window->Bprogramuj);
    // The dialog is modal and appears after programming, so the test waits for it.
    TDifferencesDialog* dialog = WaitForModal<TDifferencesDialog>();
    ASSERT_NE(dialog, nullptr) << Log().join(u'|').toStdString();
    EXPECT_TRUE(Log().contains(Success));
    // The verdict is the last log line while the dialog is open.
    EXPECT_EQ(Log().last(), QString::fromUtf8(c.line));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Weryfikacja po programowaniu"));
    // The dialog says what the log says: "… w 1 polu."
    const QString where =
        QString::fromUtf8(c.line).section(QStringLiteral("ustawień w "), 1).chopped(1);
    // Example: "…ustawień w 1 polu." is cut after "ustawień w " to "1 polu.", and chopped(1)
    // leaves "1 polu", so the summary ends "w 1 polu:".
    EXPECT_EQ(
        dialog->SummaryLabel()->text(),
        QStringLiteral("Moduł odczytany po programowaniu różni się od wysłanych ustawień w %1:")
            .arg(where));
    // One flipped byte gives exactly one row.
    EXPECT_EQ(dialog->Table()->rowCount(), 1) << dialog->TableText().toStdString();
    EXPECT_FALSE(RowOf(*dialog, QString::fromUtf8(c.field)).isEmpty())
        << dialog->TableText().toStdString();
    // Column 2 holds what was sent and column 3 what the module holds; column 1 names the field.
    EXPECT_EQ(dialog->Table()->horizontalHeaderItem(2)->text(), QStringLiteral("Wysłano"));
    EXPECT_EQ(dialog->Table()->horizontalHeaderItem(3)->text(), QStringLiteral("W module"));
    ASSERT_TRUE(ClickAndWaitClosed(dialog->CloseButton()));
    EXPECT_TRUE(WaitUntilDone());
    // Closing the dialog loads nothing either.
    EXPECT_TRUE(ShowsAsBefore(shown));
}

// The Pin and ReactionTime offsets fall inside fields; the checksum byte is outside every field
// and is counted as an image byte, though its row is still named.
INSTANTIATE_TEST_SUITE_P(
    Flip, ModuleCheckFailure,
    ::testing::Values(
        FlipCase{"pin", ImageOffset::Pin + 1, "Pin karty",
                 "Weryfikacja: moduł różni się od wysłanych ustawień w 1 polu."},
        FlipCase{"reaction_time", ImageOffset::ReactionTime + 2, "Czas reakcji",
                 "Weryfikacja: moduł różni się od wysłanych ustawień w 1 polu."},
        FlipCase{
            "checksum", ImageOffset::Checksum, "suma kontrolna",
            "Weryfikacja: moduł różni się od wysłanych ustawień w 1 bajcie obrazu poza polami."}),
    [](const ::testing::TestParamInfo<FlipCase>& info) { return std::string(info.param.name); });

// --short-read makes the module take its programming and then answer the read with too few bytes.
TEST_F(ModuleProgram, CheckThatCannotReadTheModuleSaysSo) {
    SetOptions(true, false);
    // The module takes its programming and then answers the read short.
    const auto module =
        Module(FormerMemory(), {QStringLiteral("--short-read"), QStringLiteral("600")});
    Click(window->Bprogramuj);
    ASSERT_TRUE(WaitForLog(
        QStringLiteral("Weryfikacja niemożliwa: nie udało się odczytać modułu po programowaniu.")))
        << Log().join(u'|').toStdString();
    EXPECT_TRUE(Log().contains(Success));
    // The second-to-last log line is the incomplete-answer notice; the last is the verdict that
    // checking is impossible.
    EXPECT_TRUE(Log().at(Log().size() - 2).startsWith(QStringLiteral("Niepełna odpowiedź modułu")))
        << Log().join(u'|').toStdString();
    EXPECT_TRUE(WaitUntilDone());
    EXPECT_TRUE(NoModal());
    // The programming itself still landed.
    EXPECT_EQ(Memory().left(SentBytes), Bytes(ImageOf(Settings)));
}

// --- The backup before programming -------------------------------------------------

TEST_F(ModuleProgram, BackupKeepsWhatTheModuleHeldBeforeItIsProgrammed) {
    // Backup only.
    SetOptions(false, true);
    EditWindow();
    const TDeviceImage former = FormerMemory();
    const auto module = Module(former);
    Click(window->Bprogramuj);
    ASSERT_TRUE(WaitForLog(Success)) << Log().join(u'|').toStdString();
    ASSERT_TRUE(WaitUntilDone());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();

    // A read first, then programming as always.
    ASSERT_TRUE(module->WaitForLine(QStringLiteral("programmed")));
    // The read comes first, then 29 programming lines, for 4 + 1307 = 1311 bytes.
    EXPECT_EQ(Took(*module), QStringList{QStringLiteral("rx *3*1")} + ProgrammingLines());
    EXPECT_EQ(module->BytesReceived(), CommandBytes + ProgrammingBytes);
    EXPECT_EQ(Memory().left(SentBytes), Bytes(ImageOf(Settings)));

    // Exactly one .zmk file must exist, listed by name.
    const QStringList backups = Backups();
    ASSERT_EQ(backups.size(), 1);
    const QString path = QDir(ModuleOptions::BackupFolder()).filePath(backups.front());
    EXPECT_TRUE(backups.front().startsWith(QStringLiteral("modul-")))
        << backups.front().toStdString();
    // The log line gives the backup's full path with native separators.
    EXPECT_EQ(BackupLine(),
              QStringLiteral("Kopia ustawień modułu zapisana: ") + QDir::toNativeSeparators(path));
    // The backup is logged before programming starts.
    EXPECT_LT(Log().indexOf(BackupLine()),
              Log().indexOf(QStringLiteral("Rozpoczęcie programowania.")));

    TSettings kept{};
    TUserNotes keptNotes{};
    // The backup is read back as an ordinary settings file.
    LoadSettingsFile(QFile::encodeName(path).toStdString(), kept, keptNotes);
    // Programmed back, the backup gives the module its former memory.
    EXPECT_EQ(Bytes(ImageOf(kept)), Bytes(former));
    TSettings unpacked{};
    ImageToSettings(former, unpacked);
    // The backup also matches, field by field, the settings unpacked from the former image.
    EXPECT_TRUE(SameRecord(kept, unpacked));
    // The names and notes on screen go with it: the module has none.
    EXPECT_EQ(QByteArray(keptNotes.User[1].Name.view().data(),
                         qsizetype(keptNotes.User[1].Name.length())),
              QByteArray("Jan Nowak"));
}

// Expected order on the line: read, program, read, for 4 + 1307 + 4 = 1315 bytes.
TEST_F(ModuleProgram, BackupAndCheckTogether) {
    SetOptions(true, true);
    const auto module = Module(FormerMemory());
    Click(window->Bprogramuj);
    ASSERT_TRUE(WaitForLog(Verified)) << Log().join(u'|').toStdString();
    ASSERT_TRUE(WaitUntilDone());
    ASSERT_TRUE(module->WaitForLine(QStringLiteral("programmed")));
    // The emulator can record the second read after the job ends, so the test waits for both reads
    // before comparing.
    EXPECT_TRUE(QTest::qWaitFor([&] { return module->Count(QStringLiteral("rx *3*1")) == 2; }));
    EXPECT_EQ(Took(*module), QStringList{QStringLiteral("rx *3*1")} + ProgrammingLines()
                                 << QStringLiteral("rx *3*1"));
    EXPECT_EQ(module->BytesReceived(), CommandBytes + ProgrammingBytes + CommandBytes);
    EXPECT_EQ(Backups().size(), 1);
    EXPECT_TRUE(NoModal());
}

struct BackupFailure {
    const char* name;
    QStringList options;
    // When set, no emulator is started, the port does not open, and module stays null.
    bool noPort;
    bool blockFolder; // a file stands where the backups' folder should be
    // Selects the box's "ProgramWithoutBackup" button instead of "DoNotProgram".
    bool programAnyway;
    bool shortTimeOut; // the module stays silent: no need to wait 6 seconds
};
void PrintTo(const BackupFailure& c, std::ostream* os) {
    *os << c.name;
}

class ModuleBackupFailure : public ModuleProgram,
                            public ::testing::WithParamInterface<BackupFailure> {};

// Nothing is programmed without a backup unless the installer says so.
TEST_P(ModuleBackupFailure, ProgramsNothingUntilConfirmed) {
    const BackupFailure& c = GetParam();
    SetOptions(false, true);
    // The timer is shortened so the silent module's timeout arrives sooner.
    if (c.shortTimeOut)
        Transfer().SetTimer1IntervalForTests(300);
    EditWindow();
    const TDeviceImage former = FormerMemory();
    std::unique_ptr<EmulatorProcess> module;
    // Without a module, the checks on its lines and memory are skipped further down.
    if (c.noPort)
        UsePort(dir.filePath(QStringLiteral("no-such-port")));
    else
        module = Module(former, c.options);
    if (c.blockFolder) {
        QDir().mkpath(DataHome() + QStringLiteral("/Velotar"));
        QFile blocker(ModuleOptions::BackupFolder());
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }

    Click(window->Bprogramuj);
    // Every failure, whether of the read or of the folder, must lead to the same question box.
    Answer(c.programAnyway);
    if (c.programAnyway) {
        ASSERT_TRUE(WaitForLog(Success)) << Log().join(u'|').toStdString();
        // Programming anyway sends the window's settings despite the failed backup.
        EXPECT_EQ(Memory().left(SentBytes), Bytes(ImageOf(Settings)));
    } else {
        ASSERT_TRUE(WaitUntilDone());
        EXPECT_EQ(Log().last(),
                  QStringLiteral("Moduł nie został zaprogramowany: brak kopii jego ustawień."));
        if (module) {
            // "rx *2*1" never reached the module, so no programming began.
            EXPECT_FALSE(module->Lines().contains(QStringLiteral("rx *2*1")))
                << module->Lines().join(u'|').toStdString();
            // All of the module's memory is still the former image.
            EXPECT_EQ(Memory(), Bytes(former, int(sizeof former.Bytes)));
        }
    }
    // The test waits again for the programming branch, which stopped at Success.
    ASSERT_TRUE(WaitUntilDone());
    // No backup file is left behind in any case.
    EXPECT_TRUE(Backups().isEmpty());
    EXPECT_TRUE(NoModal());
    // The failure is reported through the question box, not as an error.
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// Each way a backup can fail appears with "stop", and two of them also with "program anyway".
INSTANTIATE_TEST_SUITE_P(
    Backup, ModuleBackupFailure,
    ::testing::Values(
        BackupFailure{"short_answer_stop", {"--short-read", "600"}, false, false, false, false},
        BackupFailure{
            "short_answer_program_anyway", {"--short-read", "600"}, false, false, true, false},
        BackupFailure{"silent_module_stop", {"--silent"}, false, false, false, true},
        BackupFailure{"port_does_not_open_stop", {}, true, false, false, false},
        BackupFailure{"folder_cannot_be_made_stop", {}, false, true, false, false},
        BackupFailure{"folder_cannot_be_made_program_anyway", {}, false, true, true, false}),
    [](const ::testing::TestParamInfo<BackupFailure>& info) {
        // Names must be unique and made of letters, digits and underscores, as gtest requires of
        // test names.
        return std::string(info.param.name);
    });

} // namespace

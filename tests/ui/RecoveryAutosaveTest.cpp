// The recovery file kept up to date while the installer edits: when it is
// written (with a clock the test sets), that it is written in the window,
// that a failure is said once, and that a program killed after an edit
// leaves the edit behind for "Przywróć ustawienia sprzed zamknięcia" with a
// note in the log at the next start, which edits made before restoring
// never overwrite.

#include "RecoveryAutosave.h"
#include "DesktopFixture.h"

#include <QProcess>

#include <iostream>
#include <optional>
#include <vector>

namespace {

// --- When ------------------------------------------------------------------------

struct Event {
    enum { Change, Write } what;
    std::int64_t at;
};

struct ScheduleRow {
    const char* name;
    std::int64_t quiet; // 0: the program's own schedule
    std::vector<Event> events;
    std::optional<std::int64_t> due;
};

class AutosaveSchedule : public testing::TestWithParam<ScheduleRow> {};

TEST_P(AutosaveSchedule, WritesWhenDue) {
    const ScheduleRow& row = GetParam();
    TAutosaveSchedule schedule = row.quiet ? TAutosaveSchedule(row.quiet) : TAutosaveSchedule();
    for (const Event& e : row.events)
        e.what == Event::Change ? schedule.Changed(e.at) : schedule.Written(e.at);
    EXPECT_EQ(schedule.Due(), row.due);
}

std::vector<Event> EditsEveryTenSeconds(std::int64_t until) {
    std::vector<Event> edits;
    for (std::int64_t t = 0; t <= until; t += 10'000)
        edits.push_back({Event::Change, t});
    return edits;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, AutosaveSchedule,
    testing::Values(ScheduleRow{"NothingChanged", 0, {}, std::nullopt},
                    ScheduleRow{"HalfAMinuteAfterTheLastChange",
                                0,
                                {{Event::Change, 1'000}, {Event::Change, 4'000}},
                                34'000},
                    ScheduleRow{
                        "AfterAWriteTheNextChangeWaitsAgain",
                        0,
                        {{Event::Change, 0}, {Event::Write, 30'000}, {Event::Change, 31'000}},
                        61'000},
                    ScheduleRow{"WrittenMeansNothingPending",
                                0,
                                {{Event::Change, 0}, {Event::Write, 30'000}},
                                std::nullopt},
                    // Typing on and on without a pause is still kept now and then.
                    ScheduleRow{"EditsWithoutAPauseAtMostTwoMinutes", 0,
                                EditsEveryTenSeconds(200'000), 120'000},
                    // Even with a short pause (the whole-program test's), writes keep
                    // five seconds apart.
                    ScheduleRow{"NeverWithinFiveSecondsOfAWrite",
                                200,
                                {{Event::Change, 0}, {Event::Write, 200}, {Event::Change, 1'000}},
                                5'200},
                    ScheduleRow{"ShortPauseOnceFiveSecondsPassed",
                                200,
                                {{Event::Write, 0}, {Event::Change, 9'000}},
                                9'200}),
    [](const testing::TestParamInfo<ScheduleRow>& info) { return std::string(info.param.name); });

// --- In the window ------------------------------------------------------------------

bool HoldsPin(const QString& file, const char* pin) {
    if (!QFileInfo::exists(file))
        return false;
    try {
        TSettings settings{};
        TUserNotes notes{};
        LoadSettingsFile(QFile::encodeName(file).toStdString(), settings, notes);
        return settings.Pin.str() == pin;
    } catch (...) {
        return false; // not there whole yet
    }
}

class RecoveryAutosave : public DesktopTest {
protected:
    void SetUp() override {
        qputenv(TRecoveryAutosave::QuietVariable, "50");
        DesktopTest::SetUp();
    }
    void TearDown() override {
        DesktopTest::TearDown();
        qunsetenv(TRecoveryAutosave::QuietVariable);
    }

    static void Say(const QString& line) {
        std::cout << "[kill test] " << line.toStdString() << std::endl;
    }

    // The real program, started on a file with this PIN and first user (a
    // file given on its command line replaces the screen), killed once its
    // recovery file holds them; then the window started again here on empty
    // records.
    void KillAfterEditAndStartAgain(const char* pin, const char* user) {
        window.reset();
        const QString file = WriteFile(QStringLiteral("obiekt.zmk"), pin, user);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QString::fromLatin1(TRecoveryAutosave::QuietVariable),
                           QStringLiteral("200"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(VELOTAR_PROGRAM_PATH), {file});
        ASSERT_TRUE(program.waitForStarted());
        Say(QStringLiteral("started velotar %1, pid %2").arg(file).arg(program.processId()));
        ASSERT_TRUE(QTest::qWaitFor(
            [pin] { return HoldsPin(ProgramPlaces::RecoveryFile(), pin); }, 60000))
            << program.readAllStandardError().toStdString();
        Say(QStringLiteral("recovery file written while running: %1")
                .arg(ProgramPlaces::RecoveryFile()));
        program.kill(); // SIGKILL: no close, no clean-up
        ASSERT_TRUE(program.waitForFinished());
        Say(QStringLiteral("killed: exit status %1 (1 = crashed), lock left: %2")
                .arg(int(program.exitStatus()))
                .arg(QFileInfo::exists(ProgramPlaces::DataFolder()
                                       + QStringLiteral("/velotar.lock"))));
        ASSERT_EQ(program.exitStatus(), QProcess::CrashExit);

        Settings = TSettings{};
        UserNotes = TUserNotes{};
        window = StartProgram();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return window->findChild<TRecoveryAutosave*>() != nullptr; }));
        Say(QStringLiteral("started again; log: %1").arg(Log().join(QStringLiteral(" | "))));
    }

    // "Przywróć ustawienia sprzed zamknięcia" as "Plik" offers it.
    void Restore() {
        History().UpdateFileMenu();
        ASSERT_TRUE(History().RestoreBeforeClose->isEnabled());
        History().RestoreBeforeClose->trigger();
        Say(QStringLiteral("after \"Przywróć ustawienia sprzed zamknięcia\": PIN %1, user 1 %2")
                .arg(Pin(), FirstUser()));
    }
};

TEST_F(RecoveryAutosave, AnEditReachesTheRecoveryFileWithoutAClose) {
    EXPECT_FALSE(PartOf<TRecoveryAutosave>(*window).FoundUncleanEnd());
    Found<TEdit>("EPin")->setText("7531");
    EXPECT_TRUE(
        QTest::qWaitFor([] { return HoldsPin(ProgramPlaces::RecoveryFile(), "7531"); }, 20000));
    EXPECT_FALSE(Log().join(u'|').contains(QStringLiteral("poprawnie")));
}

TEST_F(RecoveryAutosave, AFailedWriteIsSaidOnce) {
    // A folder where the file should be: it cannot be written.
    ASSERT_TRUE(QDir().mkpath(ProgramPlaces::RecoveryFile()));
    const auto said = [this] {
        return Log().filter(QStringLiteral("Nie można zapisać kopii bieżących ustawień")).size();
    };
    Found<TEdit>("EPin")->setText("1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return said() == 1; }, 20000))
        << Log().join(u'|').toStdString();
    Found<TEdit>("EPin")->setText("12");
    Found<TEdit>("EPin")->setText("123");
    QDir(ProgramPlaces::RecoveryFile()).removeRecursively();
    Found<TEdit>("EPin")->setText("1234");
    // Written at last; the message was not repeated on the way.
    EXPECT_TRUE(
        QTest::qWaitFor([] { return HoldsPin(ProgramPlaces::RecoveryFile(), "1234"); }, 20000));
    EXPECT_EQ(said(), 1);
}

TEST_F(RecoveryAutosave, AClosedRunLeavesNoNote) {
    window->close();
    window.reset();
    window = StartProgram();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window->findChild<TRecoveryAutosave*>() != nullptr; }));
    EXPECT_FALSE(PartOf<TRecoveryAutosave>(*window).FoundUncleanEnd());
    EXPECT_FALSE(Log().join(u'|').contains(QStringLiteral("poprawnie")));
}

TEST_F(RecoveryAutosave, KilledProgramLeavesItsEditForTheNextStart) {
    ASSERT_NO_FATAL_FAILURE(KillAfterEditAndStartAgain("2468", "Przed awaria"));
    EXPECT_TRUE(PartOf<TRecoveryAutosave>(*window).FoundUncleanEnd());
    EXPECT_TRUE(Log().contains(TRecoveryAutosave::UncleanEndWithFile))
        << Log().join(u'|').toStdString();
    EXPECT_EQ(Pin(), QString()) << "nothing brought back unasked";
    ASSERT_NO_FATAL_FAILURE(Restore());
    EXPECT_EQ(Pin(), QStringLiteral("2468"));
    EXPECT_EQ(FirstUser(), QStringLiteral("Przed awaria"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// The installer starts editing before thinking of restoring: the edits are
// kept, but never over the copy of the run that was killed.
TEST_F(RecoveryAutosave, EditsBeforeRestoringLeaveTheKilledRunsCopy) {
    ASSERT_NO_FATAL_FAILURE(KillAfterEditAndStartAgain("2468", "Przed awaria"));
    const TRecoveryAutosave& autosave = PartOf<TRecoveryAutosave>(*window);
    ASSERT_TRUE(autosave.FoundUncleanEnd());
    Found<TEdit>("EPin")->setText("1357");
    // This run's autosave has written the edit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return HoldsPin(autosave.Target(), "1357"); }, 20000))
        << autosave.Target().toStdString();
    EXPECT_NE(autosave.Target(), ProgramPlaces::RecoveryFile());
    EXPECT_TRUE(HoldsPin(ProgramPlaces::RecoveryFile(), "2468"));

    ASSERT_NO_FATAL_FAILURE(Restore());
    EXPECT_EQ(Pin(), QStringLiteral("2468"));
    EXPECT_EQ(FirstUser(), QStringLiteral("Przed awaria"));

    // Restored, the copy is this run's work: its edits go to the recovery
    // file again.
    EXPECT_EQ(autosave.Target(), ProgramPlaces::RecoveryFile());
    Found<TEdit>("EPin")->setText("8642");
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return HoldsPin(ProgramPlaces::RecoveryFile(), "8642"); }, 20000));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

} // namespace

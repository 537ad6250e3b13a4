// A damaged or missing settings file on every way it can come in: "Odczytaj
// ...", the program's argument (a double-click in the file manager), a drop
// onto the window, "Ostatnio otwierane", "Porównaj z plikiem…", and
// velotar-cli. One table: each way with each kind of damage. Whichever way it
// came, the installer is told which file it was, and nothing already held
// changes: not the records, not the screen, not the list of recent files
// (from which only a file that is gone is taken off).

#include "DesktopFixture.h"

#include "DifferencesDialog.h"
#include "ModuleMenu.h"

#include <QFileDialog>
#include <QProcess>

namespace {

enum class Way { Menu, Argument, Drop, Recent, CompareWithFile, CliShow, CliProgram };
enum class Damage { NotZlib, Truncated, Empty, OverlongText, Missing };

struct Case {
    Way way;
    Damage damage;
};

std::string NameOf(Way way) {
    switch (way) {
    case Way::Menu:
        return "Odczytaj";
    case Way::Argument:
        return "Argument";
    case Way::Drop:
        return "Drop";
    case Way::Recent:
        return "OstatnioOtwierane";
    case Way::CompareWithFile:
        return "PorownajZPlikiem";
    case Way::CliShow:
        return "CliShow";
    case Way::CliProgram:
        return "CliProgram";
    }
    return {};
}

std::string NameOf(Damage damage) {
    switch (damage) {
    case Damage::NotZlib:
        return "NotZlib";
    case Damage::Truncated:
        return "Truncated";
    case Damage::Empty:
        return "Empty";
    case Damage::OverlongText:
        return "OverlongText";
    case Damage::Missing:
        return "Missing";
    }
    return {};
}

void PrintTo(const Case& c, std::ostream* os) {
    *os << NameOf(c.way) << " " << NameOf(c.damage);
}

class DamagedFile : public DesktopTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        // The whole box as the installer reads it: the message and what it
        // means below it.
        SetErrorReporter(ExplainedBoxReporter(
            [this](QWidget*, const QString& message, const QString& explanation) {
                errors << (explanation.isEmpty() ? message : message + u'\n' + explanation);
            }));
    }

    // Writes the damage at path (a missing file is not written at all).
    void Spoil(Damage damage, const QString& path) {
        const QString good = WriteFile(QStringLiteral("dobry.zmk"), "1111");
        QFile goodFile(good);
        ASSERT_TRUE(goodFile.open(QIODevice::ReadOnly));
        const QByteArray stream = goodFile.readAll();
        QFile::remove(path);
        switch (damage) {
        case Damage::NotZlib:
            WriteRaw(path, "to nie jest plik ustawień");
            break;
        case Damage::Truncated:
            WriteRaw(path, stream.left(stream.size() / 2));
            break;
        case Damage::Empty:
            WriteRaw(path, {});
            break;
        case Damage::OverlongText: {
            // A whole stream whose PIN says it is longer than its field.
            TSettings settings{};
            reinterpret_cast<Byte*>(&settings.Pin)[0] = 200;
            SaveSettingsFile(settings, TUserNotes{}, QFile::encodeName(path).toStdString());
            break;
        }
        case Damage::Missing:
            break;
        }
    }

    // Chooses path in the open dialog that action shows.
    static void ChooseInOpenDialog(const std::function<void()>& action, const QString& path) {
        const bool shown = DriveModal(action, [&](QWidget& modal) {
            auto* dialog = qobject_cast<QFileDialog*>(&modal);
            ASSERT_NE(dialog, nullptr);
            dialog->selectFile(path);
            static_cast<QDialog*>(dialog)->accept();
        });
        EXPECT_TRUE(shown) << "no open dialog";
    }

    struct CliRun {
        int exitCode = -1;
        QString out;
        QString err;
    };
    static CliRun RunCli(const QStringList& arguments) {
        QProcess cli;
        cli.start(QStringLiteral(VELOTAR_CLI_PATH), arguments);
        CliRun run;
        if (!cli.waitForFinished(30000)) {
            ADD_FAILURE() << "velotar-cli did not end";
            cli.kill();
            cli.waitForFinished();
            return run;
        }
        run.exitCode = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
        run.out = QString::fromUtf8(cli.readAllStandardOutput());
        run.err = QString::fromUtf8(cli.readAllStandardError());
        return run;
    }
};

TEST_P(DamagedFile, NamesTheFileAndChangesNothing) {
    const Case c = GetParam();
    const QString path = PathOf(QStringLiteral("obiekt.zmk"));

    if (c.way == Way::CliShow || c.way == Way::CliProgram) {
        Spoil(c.damage, path);
        // Refused before the port is even opened: a port that cannot be
        // opened would end with 3.
        const QStringList arguments =
            c.way == Way::CliShow ? QStringList{QStringLiteral("show"), path}
                                  : QStringList{QStringLiteral("program"), QStringLiteral("--port"),
                                                PathOf(QStringLiteral("brak-portu")), path};
        const CliRun run = RunCli(arguments);
        EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(path)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
        return;
    }

    if (c.way == Way::Recent) {
        // A file opened before, damaged or gone since.
        WriteFile(QStringLiteral("obiekt.zmk"), "2222", "Ala");
        ASSERT_TRUE(window->OpenSettingsFile(path));
    }
    Spoil(c.damage, path);
    const TSettings settingsBefore = Settings;
    const TUserNotes notesBefore = UserNotes;
    QStringList shownBefore = WindowShows();
    QStringList recentBefore = RecentOffered();
    const bool noteBefore = NoteShown();

    switch (c.way) {
    case Way::Menu:
        ChooseInOpenDialog([this] { window->Odczytaj1->trigger(); }, path);
        break;
    case Way::Argument:
        shownBefore = StartWith(path); // the start-up state
        break;
    case Way::Drop:
        ASSERT_TRUE(DropOn(window->ListBox1, {QUrl::fromLocalFile(path)}));
        break;
    case Way::Recent: {
        QAction* entry = RecentEntry(path);
        ASSERT_NE(entry, nullptr);
        entry->trigger();
        if (c.damage == Damage::Missing)
            recentBefore.removeAll(path); // the one change: taken off the list
        break;
    }
    case Way::CompareWithFile:
        ChooseInOpenDialog([this] { PartOf<TModuleMenu>(*window).CompareWithFile->trigger(); },
                           path);
        break;
    case Way::CliShow:
    case Way::CliProgram:
        break;
    }

    ASSERT_TRUE(QTest::qWaitFor([&] { return !errors.isEmpty(); })) << "no error box";
    ASSERT_EQ(errors.size(), 1) << errors.join(u'|').toStdString();
    EXPECT_TRUE(errors.front().contains(QDir::toNativeSeparators(path)))
        << errors.front().toStdString();
    if (c.damage == Damage::NotZlib) {
        // What the program has always said of a file that is no zlib
        // stream; the explanation below it names the file.
        EXPECT_TRUE(errors.front().startsWith(QStringLiteral("Error\n")))
            << errors.front().toStdString();
    }
    EXPECT_TRUE(SameRecord(Settings, settingsBefore));
    EXPECT_TRUE(SameRecord(UserNotes, notesBefore));
    EXPECT_TRUE(ShowsAsBefore(shownBefore));
    EXPECT_EQ(RecentOffered(), recentBefore);
    EXPECT_EQ(NoteShown(), noteBefore);
    EXPECT_TRUE(window->findChildren<TDifferencesDialog*>().isEmpty());
}

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (Way way : {Way::Menu, Way::Argument, Way::Drop, Way::Recent, Way::CompareWithFile,
                    Way::CliShow, Way::CliProgram})
        for (Damage damage : {Damage::NotZlib, Damage::Truncated, Damage::Empty,
                              Damage::OverlongText, Damage::Missing})
            cases.push_back({way, damage});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryWayIn, DamagedFile, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return NameOf(info.param.way) + "_" + NameOf(info.param.damage);
                         });

} // namespace

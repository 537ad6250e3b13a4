// What went wrong, said plainly: the error boxes keep their messages as the
// program always showed them and add, as the box's informative text, what the
// installer should check, in Polish; a lost line is followed in the log by
// its common reasons.

#include "EmulatorProcess.h"
#include "PortMessages.h"
#include "PortSystem.h"
#include "ProgramWindowFixture.h"
#include "TComPort.h"

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

class Explanations : public ProgramWindowTest {
public:
    // The cases below reach the window and the explanations seen.
    using ProgramWindowTest::window;
    QStringList explanations;

protected:
    QTemporaryDir dir;

    void SetUp() override {
        ProgramWindowTest::SetUp();
        m_previous = SetErrorReporter([this](QWidget*, const QString& message, const QString& explanation) {
            errors << message;
            explanations << explanation;
        });
    }
    void TearDown() override {
        SetErrorReporter(std::move(m_previous));
        ProgramWindowTest::TearDown();
    }

public:
    // "Odczytaj ..." with this file picked in its dialog.
    void OpenFile(const QString& path) {
        const bool shown = DriveModal([this] { window->Odczytaj1->trigger(); }, [&](QWidget& modal) {
            auto* dialog = qobject_cast<QFileDialog*>(&modal);
            ASSERT_NE(dialog, nullptr);
            if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(path);
            else
                dialog->selectFile(path);
            static_cast<QDialog*>(dialog)->accept();
        });
        EXPECT_TRUE(shown);
    }

private:
    ExplainedBoxReporter m_previous;
};

struct BoxCase {
    const char* name;
    // Does what fails; returns what must stay alive until the box was shown.
    std::function<std::shared_ptr<void>(Explanations&, QTemporaryDir&)> act;
    const char* message;     // the message as it always read: its beginning
    const char* explanation; // a part of the explanation
    bool namesModemManager;  // only where ModemManager runs
};

void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class ErrorBoxes : public Explanations, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(ErrorBoxes, KeepTheMessageAndExplainBelowIt) {
    const BoxCase& c = GetParam();
    const std::shared_ptr<void> keep = c.act(*this, dir);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().startsWith(QString::fromUtf8(c.message))) << errors.front().toStdString();
    EXPECT_FALSE(errors.front().contains(u'\n')) << "the message itself is unchanged";
    const QString& explanation = explanations.front();
    EXPECT_TRUE(explanation.contains(QString::fromUtf8(c.explanation))) << explanation.toStdString();
    EXPECT_EQ(explanation.contains(QStringLiteral("ModemManager")), c.namesModemManager && ModemManagerRuns())
        << explanation.toStdString();
    EXPECT_TRUE(Idle());
}

std::shared_ptr<void> ClickProgramuj(Explanations& t, const QString& port) {
    t.window->CBcom->setEditText(port);
    QTest::mouseClick(t.window->Bprogramuj, Qt::LeftButton);
    return {};
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ErrorBoxes,
    ::testing::Values(
        BoxCase{"DamagedSettingsFile",
                [](Explanations& t, QTemporaryDir& dir) -> std::shared_ptr<void> {
                    const QString path = dir.filePath(QStringLiteral("notatki.zmk"));
                    QFile file(path);
                    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
                    file.write("to nie jest plik ustawień\n");
                    file.close();
                    t.OpenFile(path);
                    EXPECT_TRUE(t.explanations.value(0).contains(path)) << "names the file";
                    return {};
                },
                "Error", "nie jest plikiem ustawień programu Velotar", false},
        BoxCase{"PortThatDoesNotExist",
                [](Explanations& t, QTemporaryDir& dir) {
                    return ClickProgramuj(t, dir.filePath(QStringLiteral("ttyUSB9")));
                },
                "Unable to open com port (error 2: ", "przejściówka USB modułu jest podłączona", false},
        BoxCase{"EmptyPortBox", [](Explanations& t, QTemporaryDir&) { return ClickProgramuj(t, {}); },
                "Unable to open com port (error 21: ", "Nie wybrano portu", false},
        BoxCase{"PortInUse",
                [](Explanations& t, QTemporaryDir&) -> std::shared_ptr<void> {
                    auto module = std::make_shared<EmulatorProcess>();
                    auto other = std::make_shared<TComPort>(); // another program holds the port
                    other->SetPortName(module->Path());
                    other->Open();
                    ClickProgramuj(t, module->Path());
                    return std::make_shared<std::pair<decltype(module), decltype(other)>>(module, other);
                },
                "Unable to open com port (error 16: ", "jest zajęty przez inny program", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The loss is reported in its own line; the next line gives its common
// reasons.
TEST_F(Explanations, LostLineIsFollowedByItsCommonReasons) {
    const struct {
        const char* step;
        bool reading;
        const char* prefix;
    } cases[] = {{"frame5", false, "Programowanie przerwane: "}, {"read", true, "Odczyt przerwany: "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        window->ListBox1->clear();
        EmulatorProcess dying({QStringLiteral("--hangup"), QString::fromLatin1(c.step)});
        UsePort(dying.Path());
        Click(c.reading ? window->BBload : window->Bprogramuj);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Log().contains(LineLossReasons(ModemManagerRuns())); }, 20000))
            << Log().join(u'|').toStdString();
        const QStringList log = Log();
        ASSERT_GE(log.size(), 2);
        EXPECT_TRUE(log.at(log.size() - 2).startsWith(QString::fromUtf8(c.prefix))) << log.join(u'|').toStdString();
        EXPECT_EQ(log.last(), LineLossReasons(ModemManagerRuns()));
        EXPECT_TRUE(Idle());
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    }
}

} // namespace

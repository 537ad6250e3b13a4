// A code the module cannot use never reaches it. A click that takes the
// focus out of a box whose exit rule then fails does nothing but show the
// rule's message, and "programuj" refuses while the PIN or the SMS access
// code holds 1 to 3 characters, wherever the focus is. Each case ends with
// the box put right and one real programming run: the emulator then has
// received exactly the bytes of that one run, which proves that the refused
// clicks put nothing on the line.

#include "EmulatorProcess.h"
#include "ProgramWindowFixture.h"
#include "TComPort.h"
#include "TEdit.h"

#include <QCheckBox>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

const QString Success = QStringLiteral("Programowanie zakończone pomyślnie.");
const QString PinMessage = QStringLiteral("Kod pin musi mieć 4 znaki.");
const QString CodeMessage = QStringLiteral("Sms sterujący musi mieć formę dwóch znaków");
// "*2*1", the first frame of 25 image bytes, 26 frames of 45: 4 + 29 + 26 * 49.
constexpr qint64 ProgrammingBytes = 1307;

struct CodeCase {
    const char* name;     // row name
    const char* box;
    const char* option;   // the option box that opens the code box, if any
    const char* refused;  // a text the module cannot use
    const char* accepted; // the box put right
    bool isPin;           // the PIN message (else the control-code one)
};

void PrintTo(const CodeCase& c, std::ostream* os) { *os << c.name; }

class IncompleteCodes : public ProgramWindowTest, public ::testing::WithParamInterface<CodeCase> {
protected:
    QTemporaryDir dir;
    std::unique_ptr<EmulatorProcess> module;

    void SetUp() override {
        ProgramWindowTest::SetUp();
        module = std::make_unique<EmulatorProcess>(QStringList{QStringLiteral("--save"), MemoryFile()});
        ASSERT_FALSE(module->Path().isEmpty());
        UsePort(module->Path());
        ShowActive();
        const CodeCase& c = GetParam();
        if (c.option)
            Found<QCheckBox>(QString::fromLatin1(c.option))->setChecked(true);
        Box()->setText(QString::fromLatin1(c.refused));
    }
    void TearDown() override {
        module.reset();
        ProgramWindowTest::TearDown();
    }

    QString MemoryFile() const { return dir.filePath(QStringLiteral("memory.bin")); }
    TEdit* Box() const { return Found<TEdit>(QString::fromLatin1(GetParam().box)); }
    QString Message() const { return GetParam().isPin ? PinMessage : CodeMessage; }
    void ShowPageOf(QWidget* control) const {
        for (int i = 0; i < window->PageControl2->count(); ++i)
            if (window->PageControl2->widget(i)->isAncestorOf(control))
                window->PageControl2->setCurrentIndex(i);
    }

    // What a refused click leaves: its message once, the focus in the box
    // with its text, the port never opened, the log empty, the window idle.
    void ExpectRefused(const ModalBoxWatch& watch) {
        ASSERT_TRUE(ModalBoxWatch::Settle());
        ASSERT_EQ(watch.boxes.size(), 1u);
        EXPECT_EQ(watch.boxes[0].caption, QStringLiteral("Uwaga"));
        EXPECT_EQ(watch.boxes[0].text, Message());
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == Box(); }));
        EXPECT_EQ(Box()->text(), QString::fromLatin1(GetParam().refused));
        EXPECT_FALSE(window->ComPort->IsOpen()) << "nothing may go out";
        EXPECT_TRUE(Log().isEmpty()) << Log().join(u'|').toStdString();
        EXPECT_TRUE(Idle());
    }

    // The box put right, "programuj" programs the module, and the module
    // has received the bytes of this one run and nothing before them.
    void ExpectOneRunAfterPuttingRight() {
        Box()->setText(QString::fromLatin1(GetParam().accepted));
        Click(window->Bprogramuj);
        ASSERT_TRUE(WaitForLog(Success)) << Log().join(u'|').toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return module->BytesReceived() >= ProgrammingBytes; }));
        EXPECT_EQ(module->BytesReceived(), ProgrammingBytes);
        EXPECT_EQ(module->Count(QStringLiteral("rx *2*1")), 1);
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    }
};

using ClickFromAFailingBox = IncompleteCodes;

// Typed, and the click goes straight from the box to the button: the press
// moves the focus, the exit rule fails, and neither the press nor the
// release may start anything.
TEST_P(ClickFromAFailingBox, OnlyShowsTheMessage) {
    for (QPushButton* button : {window->Bprogramuj, window->BBload}) {
        SCOPED_TRACE(button->objectName().toStdString());
        ShowPageOf(Box());
        Box()->setFocus();
        ModalBoxWatch watch(window.get());
        QTest::mouseClick(button, Qt::LeftButton);
        ExpectRefused(watch);
    }
    ExpectOneRunAfterPuttingRight();
}

INSTANTIATE_TEST_SUITE_P(
    ExitRules, ClickFromAFailingBox,
    ::testing::Values(CodeCase{"Pin", "EPin", nullptr, "12", "1234", true},
                      CodeCase{"SmsAccessCode", "EPINMOD", "ChBFlags_5", "123", "2580", true},
                      CodeCase{"ControlCode", "EwylWy2", "ChBFlags_1", "A", "OF", false}),
    [](const auto& info) { return std::string(info.param.name); });

using ProgrammingRefuses = IncompleteCodes;

// Set without the box ever being left (from a file, a read, or typed while
// the focus went elsewhere by the menu): the click itself refuses, shows the
// exit rule's message and puts the focus into the box, on its own page.
TEST_P(ProgrammingRefuses, WhileACodeIsIncomplete) {
    window->PageControl2->setCurrentIndex(1); // "numery telefonów"
    Found<TEdit>(QStringLiteral("Enruser2"))->setFocus();
    ModalBoxWatch watch(window.get());
    Click(window->Bprogramuj);
    ExpectRefused(watch);
    EXPECT_EQ(window->PageControl2->currentIndex(), 0);
    ExpectOneRunAfterPuttingRight();
    if (std::string(GetParam().box) == "EPin") {
        QFile memory(MemoryFile());
        ASSERT_TRUE(memory.open(QIODevice::ReadOnly));
        EXPECT_TRUE(memory.readAll().mid(ImageOffset::Pin, 7).contains("1234"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Codes, ProgrammingRefuses,
    ::testing::Values(CodeCase{"PinOfOne", "EPin", nullptr, "1", "1234", true},
                      CodeCase{"PinOfThree", "EPin", nullptr, "123", "1234", true},
                      CodeCase{"SmsAccessCodeOfTwo", "EPINMOD", "ChBFlags_5", "12", "2580", true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

// The window under Wine, as an installer uses it on Windows: started with a
// .zmk from a folder with Polish letters (a double-click in Explorer), it
// programs the module through a COM port and reads it back. The stage maps
// the port to the module emulator and names it in VELOTAR_TEST_COM, the file
// in VELOTAR_TEST_ZMK; without them the test says so and skips.

#include "LocalPath.h"
#include "ProgramStart.h"
#include "ProgramWindowFixture.h"
#include "TEdit.h"
#include "Uplik.h"

namespace {

using WindowOverComPort = ProgramWindowTest;

TEST_F(WindowOverComPort, OpensAFileProgramsTheModuleAndReadsItBack) {
    const QString port = qEnvironmentVariable("VELOTAR_TEST_COM");
    const QString file = qEnvironmentVariable("VELOTAR_TEST_ZMK");
    if (port.isEmpty() || file.isEmpty())
        GTEST_SKIP() << "no COM port mapped to the module emulator (VELOTAR_TEST_COM, VELOTAR_TEST_ZMK)";
    TSettings inFile{};
    TUserNotes notes{};
    LoadSettingsFile(LocalPath(file), inFile, notes);
    const QString pin = QString::fromStdString(inFile.Pin.str());

    window.reset();
    window = StartProgram(file);
    auto* pinBox = Found<TEdit>(QStringLiteral("EPin"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return pinBox->text() == pin; })) << pinBox->text().toStdString();

    UsePort(port);
    Click(window->Bprogramuj);
    ASSERT_TRUE(WaitForLog(QStringLiteral("Programowanie zakończone pomyślnie.")))
        << Log().join(u'|').toStdString();

    // The read must bring the PIN back from the module.
    pinBox->setText(QString());
    Click(window->BBload);
    ASSERT_TRUE(WaitForLog(QStringLiteral("zaladowane ustawienia z eprom"))) << Log().join(u'|').toStdString();
    EXPECT_EQ(pinBox->text(), pin);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

} // namespace

// The serial port's Windows side: its failures in the installer's words
// (checked on every system, since the words are chosen by a parameter), the
// name a COM port is opened by, and on Windows itself a port that does not
// exist and, where VELOTAR_TEST_COM names a COM port with the module
// emulator behind it, whole transfers through it.

#include "PortMessages.h"
#include "PortTools.h"

#include <QString>

#include <gtest/gtest.h>

#include <cerrno>

#ifdef _WIN32
#include "TransferLineFixture.h"
#include "VelotarError.h"

#include <cstring>
#endif

namespace {

struct WindowsFailure {
    const char* name;
    unsigned long error; // GetLastError() of opening the port
    int reason;          // what SerialLine::Open gives for it
    const char* says;    // a part of the explanation ("" for none)
};

class WindowsOpenFailure : public ::testing::TestWithParam<WindowsFailure> {};

TEST_P(WindowsOpenFailure, IsExplainedInTheWordsOfWindows) {
    const WindowsFailure& f = GetParam();
    ASSERT_EQ(OpenErrorOfWindowsError(f.error), f.reason);
    for (const bool modemManager : {false, true}) {
        const QString text = OpenFailureExplanation(PortSystemKind::Windows, "COM7", f.reason,
                                                    QString(), modemManager);
        if (*f.says == 0) {
            EXPECT_TRUE(text.isEmpty()) << text.toStdString();
            continue;
        }
        EXPECT_TRUE(text.contains(QString::fromUtf8(f.says))) << text.toStdString();
        EXPECT_TRUE(text.contains("COM7")) << text.toStdString();
        for (const char* linuxOnly : {"dialout", "ModemManager", "sudo", "/dev/"})
            EXPECT_FALSE(text.contains(linuxOnly)) << text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Errors, WindowsOpenFailure,
    ::testing::Values(
        WindowsFailure{"NoSuchPort", 2, ENOENT, "Nie ma portu COM7. Sprawdź, czy przejściówka"},
        WindowsFailure{"NoSuchPath", 3, ENOENT, "Menedżerze urządzeń"},
        WindowsFailure{"BadName", 123, ENOENT, "Nie ma portu COM7"},
        WindowsFailure{"AccessDenied", 5, EBUSY, "Port COM7 jest zajęty przez inny program"},
        WindowsFailure{"SharingViolation", 32, EBUSY, "tylko jednemu programowi"},
        WindowsFailure{"AdapterGoing", 31, ENODEV, "Nie ma portu COM7"},
        WindowsFailure{"NotASerialPort", 1, ENOTTY, "nie jest portem szeregowym"},
        WindowsFailure{"Other", 1117, EIO, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The sentences that say what happened are the same on both systems; only
// what to check next speaks of the system.
TEST(WindowsPortWords, StartAsOnLinuxAndNeverSpeakOfLinux) {
    for (const int reason : {ENOENT, EBUSY}) {
        const QString linux =
            OpenFailureExplanation(PortSystemKind::Linux, "COM7", reason, "dialout", false);
        const QString windows =
            OpenFailureExplanation(PortSystemKind::Windows, "COM7", reason, QString(), false);
        const QString firstSentence = linux.left(linux.indexOf(u'.') + 1);
        EXPECT_TRUE(windows.startsWith(firstSentence)) << windows.toStdString();
        EXPECT_NE(windows, linux);
    }
    const QString unnamed =
        OpenFailureExplanation(PortSystemKind::Windows, " ", ENOENT, QString(), false);
    EXPECT_TRUE(unnamed.contains("Nie wybrano portu")) << unnamed.toStdString();
    EXPECT_TRUE(unnamed.contains(ExamplePortName(PortSystemKind::Windows)))
        << unnamed.toStdString();
    EXPECT_EQ(ExamplePortName(PortSystemKind::Windows), "COM3");
    EXPECT_EQ(ExamplePortName(PortSystemKind::Linux), "/dev/ttyUSB0");

    for (const bool modemManager : {false, true}) {
        const QString lost = LineLossReasons(PortSystemKind::Windows, modemManager);
        EXPECT_TRUE(lost.startsWith(LineLossReasons(PortSystemKind::Linux, false)));
        EXPECT_TRUE(lost.contains("Menedżerze urządzeń"));
        EXPECT_FALSE(lost.contains("ModemManager"));
    }
}

TEST(WindowsPortWords, PortNamesOpenThroughTheDeviceNamespace) {
    const struct {
        const char* given;
        const char* opened;
    } cases[] = {
        {"COM5", R"(\\.\COM5)"},  {"COM12", R"(\\.\COM12)"}, {"com3", R"(\\.\com3)"},
        {"COM5:", R"(\\.\COM5)"}, {" COM4 ", R"(\\.\COM4)"}, {R"(\\.\COM9)", R"(\\.\COM9)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Win32PortPath(c.given), QString::fromUtf8(c.opened)) << c.given;
}

#ifdef _WIN32

// COM ports are no files: "com5" and "\\.\COM5" are the one COM5, and
// telling so opens no port.
TEST(WindowsPortWords, NamesOfOnePortAreOneDevice) {
    for (const char* name : {"COM5", "com5", "COM5:", R"(\\.\COM5)"})
        EXPECT_EQ(SameDevice(QString::fromUtf8(name)), "COM5") << name;
    EXPECT_NE(SameDevice("COM15"), "COM5");
}

std::string ExplanationOfOpening(const QString& portName) {
    TComPort port;
    port.SetPortName(portName);
    try {
        port.Open();
    } catch (const VelotarError& e) {
        EXPECT_FALSE(port.IsOpen());
        return e.Explanation();
    }
    return {};
}

TEST(WindowsComPort, PortThatDoesNotExistIsSaidSo) {
    const QString explanation = QString::fromStdString(ExplanationOfOpening("COM239"));
    EXPECT_TRUE(explanation.startsWith("Nie ma portu COM239.")) << explanation.toStdString();
    EXPECT_TRUE(explanation.contains("Menedżerze urządzeń"));
}

// Through the COM port that VELOTAR_TEST_COM names, with the module
// emulator on its other end: the image programmed is the image read back.
class WindowsComTransfer : public TransferOnLine {
protected:
    QString com = qEnvironmentVariable("VELOTAR_TEST_COM");

    void SetUp() override {
        if (com.isEmpty())
            GTEST_SKIP() << "VELOTAR_TEST_COM names no COM port with the module emulator behind it";
        TransferOnLine::SetUp();
    }
};

TEST_F(WindowsComTransfer, ProgrammedImageIsReadBack) {
    const TDeviceImage programmed = image;
    engine.StartProgramming(com);
    ASSERT_TRUE(WaitForLog("Programowanie zakończone pomyślnie.", 30000))
        << shown.log.join('\n').toStdString();

    std::memset(image.Bytes, 0xAA, sizeof image.Bytes);
    engine.StartReading(com);
    ASSERT_TRUE(WaitForLog("zaladowane ustawienia z eprom", 30000)) << shown.log.join('\n').toStdString();
    EXPECT_EQ(shown.imageReads, 1);
    // Programming sends the settings' part of the image; a read brings it back.
    EXPECT_EQ(std::memcmp(image.Bytes, programmed.Bytes, 1195), 0);
}

TEST_F(WindowsComTransfer, SecondOpenOfTheSamePortIsRefusedAsInUse) {
    port.SetPortName(com);
    port.Open();
    ASSERT_TRUE(port.IsOpen());
    const QString explanation = QString::fromStdString(ExplanationOfOpening(com));
    EXPECT_TRUE(explanation.contains("jest zajęty przez inny program"))
        << explanation.toStdString();
    port.Close();
}

#endif

} // namespace

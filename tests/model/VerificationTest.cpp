// The check after programming: what the module gave back against what it
// would give back for what was sent.

#include "Verification.h"
#include "SampleConfigurations.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using namespace Catalogue;

// Stands for one programming run: the settings kept, the image sent, and the image read back,
// which each test may change before the check.
class Verify : public ::testing::Test {
protected:
    void Program(const Configuration& c) {
        programmed = c.settings;
        // The sent image is built from the settings, so programmed must be filled first.
        SettingsToImage(programmed, sent);
        readBack = sent; // the module's memory, as the reading transfer fills the image
        // From offset 1700 on, the read-back image is zeroed. A module that gave everything back
        // still passes, so nothing past this offset is reported in these tests.
        for (std::size_t i = 1700; i < TDeviceImage::Size; ++i)
            readBack.Bytes[i] = 0;
    }
    // The settings go in with both images, and differences come back as named fields and as bytes
    // outside any field.
    Verification Check() const { return VerifyProgramming(programmed, sent, readBack); }

    TSettings programmed{};
    TDeviceImage sent{};
    TDeviceImage readBack{};
};

TEST_F(Verify, AModuleThatGaveEverythingBackPasses) {
    Program(Samples::FullConfiguration());
    const Verification v = Check();
    EXPECT_TRUE(v.Passed()) << VerificationText(v);
    EXPECT_EQ(VerificationText(v), "Moduł oddał wszystko, co zaprogramowano.\n");
    EXPECT_EQ(VerificationVerdict(v), "Weryfikacja: moduł zawiera wysłane ustawienia.");
}

// Texts that are cut when put into the image, and a code sent although empty, still pass. The
// read-back is therefore judged against what the image carried, not against the longer typed text.
TEST_F(Verify, FieldsThatTheModuleCannotHoldWholeShowNoDifference) {
    Configuration c = Samples::FullConfiguration();
    Samples::Set(c, "pin=12");                        // goes with two later bytes
    Samples::Set(c, "users[4].phone=+4860100031012"); // 14 characters, 13 go
    Samples::Set(c, "sms_centre=+48601000310123");    // 15 characters
    Samples::Set(c, "sms_access_code=");              // its four bytes go anyway
    Program(c);
    const Verification v = Check();
    EXPECT_TRUE(v.Passed()) << VerificationText(v);
}

TEST_F(Verify, AByteChangedInATextNamesTheText) {
    Program(Samples::FullConfiguration());
    // XOR with 0x20 flips the case of a letter: the slot's second character 'l' reads back as 'L'.
    readBack.Bytes[ImageOffset::InputTexts + ImageOffset::TextSlot * 2 + 1] ^=
        0x20; // input 3, reaction 1
    const Verification v = Check();
    ASSERT_EQ(v.fields.size(), 1u) << VerificationText(v);
    EXPECT_EQ(v.fields[0].key, "inputs[3].reactions[1].sms_text");
    EXPECT_EQ(v.fields[0].a, "„Alarm! Wejście 3, reakcja 1. Dzwoń!”");
    EXPECT_EQ(v.fields[0].b, "„ALarm! Wejście 3, reakcja 1. Dzwoń!”");
    // The changed byte lies inside a field, so it is not also listed as a loose byte.
    EXPECT_TRUE(v.bytes.empty());
}

TEST_F(Verify, AFlippedReactionByteNamesTheReaction) {
    Program(Samples::FullConfiguration());
    // The flipped bit reads back as "inactive", and the reaction's other flags are then shown as
    // having no meaning.
    readBack.Bytes[ImageOffset::InputPairs + 1] ^= 0x80; // reaction of input 1, reaction 1
    const Verification v = Check();
    ASSERT_EQ(v.fields.size(), 1u) << VerificationText(v);
    EXPECT_EQ(v.fields[0].path, "Wejścia › Wejście 1 (-) › podanie masy › Reakcja wyjść");
    EXPECT_EQ(v.fields[0].b,
              "nieaktywne [bez znaczenia przy „nieaktywne”: załącz wyjście 1, syrena]");
    EXPECT_TRUE(v.bytes.empty());
}

// A byte flipped outside every field, and the single line the report must give for it.
struct UnexplainedCase {
    const char* name;
    std::size_t offset;
    const char* line;
};

// A failing row names itself in the test list.
void PrintTo(const UnexplainedCase& c, std::ostream* os) {
    *os << c.name;
}

class VerifyUnexplained : public Verify, public ::testing::WithParamInterface<UnexplainedCase> {};

TEST_P(VerifyUnexplained, ByteIsNamedByItsPlaceInTheImage) {
    const UnexplainedCase& c = GetParam();
    Program(Samples::FullConfiguration());
    // Flipping all bits makes the sent and read values easy to predict: C6 becomes 39, 05 becomes
    // FA and 00 becomes FF.
    readBack.Bytes[c.offset] ^= 0xFF;
    const Verification v = Check();
    EXPECT_TRUE(v.fields.empty()) << VerificationText(v);
    ASSERT_EQ(v.bytes.size(), 1u);
    EXPECT_EQ(v.bytes[0].offset, c.offset);
    EXPECT_EQ(VerificationText(v), std::string(c.line) + "\n");
}

// Bytes with a known role carry that role in brackets. The others (after the PIN, at 1188 and at
// 1194) are named by offset alone.
INSTANTIATE_TEST_SUITE_P(
    Bytes, VerifyUnexplained,
    ::testing::Values(
        UnexplainedCase{"Checksum", ImageOffset::Checksum,
                        "bajt obrazu 41 (suma kontrolna): wysłano C6, odczytano 39"},
        UnexplainedCase{"Marker", 0, "bajt obrazu 0 (znacznik początku): wysłano FF, odczytano 00"},
        UnexplainedCase{"FirstCopyOfTheAttempts", ImageOffset::SmsSendAttempts,
                        "bajt obrazu 16 (pierwsza kopia ilości prób wysłania SMS): wysłano 05, "
                        "odczytano FA"},
        UnexplainedCase{"ZeroAfterThePin", ImageOffset::Pin + 6,
                        "bajt obrazu 104: wysłano 00, odczytano FF"},
        UnexplainedCase{"BeforeTheTimes", 1188, "bajt obrazu 1188: wysłano 00, odczytano FF"},
        UnexplainedCase{"PastTheLastField", 1194, "bajt obrazu 1194: wysłano 00, odczytano FF"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Verify, AChangedByteBesideAChangedFieldIsStillNamed) {
    Program(Samples::FullConfiguration());
    // The arming time changes, and separately the checksum byte, which belongs to no field,
    // changes too.
    readBack.Bytes[ImageOffset::ArmingTime] = 61;
    readBack.Bytes[ImageOffset::Checksum] ^= 1;
    const Verification v = Check();
    ASSERT_EQ(v.fields.size(), 1u);
    EXPECT_EQ(v.fields[0].key, "arming_time");
    ASSERT_EQ(v.bytes.size(), 1u);
    // The verdict counts changed fields and bytes outside fields separately.
    EXPECT_EQ(v.bytes[0].offset, ImageOffset::Checksum);
    // The window's log and velotar-cli say this one line.
    EXPECT_EQ(VerificationVerdict(v), "Weryfikacja: moduł różni się od wysłanych ustawień w 1 polu "
                                      "i 1 bajcie obrazu poza polami.");
}

} // namespace

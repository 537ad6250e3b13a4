// What the window stores and programs right after start-up, before any
// edit, is the model's WindowStartConfiguration byte for byte: the base of
// a template is what the window itself would send.

#include "Differences.h"
#include "EmulatorMemory.h"
#include "EmulatorProcess.h"
#include "ProgramWindowFixture.h"
#include "WindowLimits.h"

namespace {

class WindowStart : public ProgramWindowTest, protected EmulatorMemory {};

// The differing fields by key, for a failure that says where.
std::string Differing(const Configuration& a, const Configuration& b) {
    std::string keys;
    for (const Catalogue::Difference& d : Catalogue::DifferencesOf(a, b))
        keys += d.key + ": " + d.a + " / " + d.b + "\n";
    return keys;
}

TEST_F(WindowStart, StoresTheModelsStartConfiguration) {
    window->StoreSettings();
    window->StoreUserNotes();
    Configuration stored;
    stored.settings = Settings;
    stored.notes = UserNotes;
    const Configuration start = Catalogue::WindowStartConfiguration();
    EXPECT_TRUE(SameRecord(stored.settings, start.settings)) << Differing(stored, start);
    EXPECT_TRUE(SameRecord(stored.notes, start.notes)) << Differing(stored, start);
}

TEST_F(WindowStart, ProgramsTheImageOfTheModelsStartConfiguration) {
    EmulatorProcess module({QStringLiteral("--save"), MemoryFile()});
    ASSERT_FALSE(module.Path().isEmpty());
    UsePort(module.Path());
    Click(window->Bprogramuj);
    ASSERT_TRUE(WaitForLog(QStringLiteral("Programowanie zakończone pomyślnie.")))
        << Log().join(u'|').toStdString();
    ASSERT_TRUE(module.WaitForLine(QStringLiteral("programmed")));
    TDeviceImage expected{};
    SettingsToImage(Catalogue::WindowStartConfiguration().settings, expected);
    EXPECT_EQ(Memory().left(SentBytes), Bytes(expected));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

} // namespace

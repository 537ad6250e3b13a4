// The one backup writer of the window and the command line: its name, what
// the file holds (the module's image over an all-zero record, the notes
// given), and that an existing backup or a folder in the way is never
// written over.

#include "ModuleBackupFile.h"
#include "SampleConfigurations.h"
#include "TestFolder.h"
#include "Uplik.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

constexpr std::time_t March7 = 1741356309; // 2025-03-07 14:05:09 UTC

class ModuleBackup : public ::testing::Test {
protected:
    void SetUp() override {
        // The name says local time; the test's zone is fixed.
#ifdef _WIN32
        ::_putenv_s("TZ", "UTC");
        ::_tzset();
#else
        ::setenv("TZ", "UTC", 1);
        ::tzset();
#endif
        const Configuration full = Samples::FullConfiguration();
        SettingsToImage(full.settings, image);
        notes = full.notes;
    }

    static std::string Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    TestFiles::Folder folder;
    const fs::path& dir = folder.path();
    TDeviceImage image{};
    TUserNotes notes{};
};

TEST_F(ModuleBackup, IsNamedByItsLocalTime) {
    EXPECT_EQ(BackupFileName(March7), "modul-2025-03-07_14-05-09.zmk");
}

TEST_F(ModuleBackup, HoldsTheModulesImageOverAZeroRecordWithTheNotesGiven) {
    const Expected<std::string> path =
        WriteModuleBackup((dir / "kopie").string(), image, notes, March7);
    ASSERT_TRUE(path.ok()) << path.error();
    EXPECT_EQ(*path, (dir / "kopie" / "modul-2025-03-07_14-05-09.zmk").string());
    Configuration read;
    LoadSettingsFile(*path, read.settings, read.notes);
    EXPECT_TRUE(read == Configuration::FromModule(image, notes));
    // Nothing but the image: the bytes it does not carry are zero.
    EXPECT_EQ(read.settings.Reserved13, 0);
    EXPECT_EQ(read.settings.InputSmsText[0][0].Chars[35], 0);
}

TEST_F(ModuleBackup, TheSameImageGivesTheSameBytes) {
    const Expected<std::string> a = WriteModuleBackup((dir / "a").string(), image, {}, March7);
    const Expected<std::string> b = WriteModuleBackup((dir / "b").string(), image, {}, March7 + 60);
    ASSERT_TRUE(a.ok() && b.ok()) << a.error() << b.error();
    EXPECT_EQ(Bytes(*a), Bytes(*b));
}

TEST_F(ModuleBackup, ASecondBackupInTheSameSecondGetsANumber) {
    const Expected<std::string> first = WriteModuleBackup(dir.string(), image, notes, March7);
    const Expected<std::string> second = WriteModuleBackup(dir.string(), image, {}, March7);
    ASSERT_TRUE(first.ok() && second.ok()) << first.error() << second.error();
    EXPECT_EQ(fs::path(*second).filename(), "modul-2025-03-07_14-05-09-2.zmk");
    Configuration kept;
    LoadSettingsFile(*first, kept.settings, kept.notes);
    EXPECT_TRUE(kept == Configuration::FromModule(image, notes)) << "the first was written over";
}

TEST_F(ModuleBackup, AFolderThatCannotBeMadeIsNamedAndNothingIsWritten) {
    std::ofstream(dir / "plik") << "w drodze";
    const std::string blocked = (dir / "plik" / "kopie").string();
    const Expected<std::string> path = WriteModuleBackup(blocked, image, notes, March7);
    ASSERT_FALSE(path.ok());
    EXPECT_EQ(path.error(), "Nie można utworzyć folderu kopii " + blocked + ".");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

} // namespace

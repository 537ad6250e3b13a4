// Configurations by path: settings files and documents, the seed files there
// and back, and every failure naming the file.

#include "ConfigurationFile.h"
#include "ConfigurationJson.h"
#include "Listing.h"
#include "SampleConfigurations.h"
#include "Uplik.h"

#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class ConfigurationFile : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/velotar-config-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        dir = name;
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Path(const std::string& name) const { return (dir / name).string(); }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(Path(name), std::ios::binary) << text;
    }

    fs::path dir;
};

// .zmk → .json → .zmk gives both records back byte for byte.
void ExpectThereAndBack(const std::string& zmk, const std::string& folder) {
    const Expected<Configuration> original = LoadConfiguration(zmk);
    ASSERT_TRUE(original.ok()) << original.error();
    const std::string json = folder + "/there.json";
    const std::string again = folder + "/back.zmk";
    ASSERT_TRUE(SaveConfiguration(*original, json).ok());
    const Expected<Configuration> document = LoadConfiguration(json);
    ASSERT_TRUE(document.ok()) << document.error();
    ASSERT_TRUE(SaveConfiguration(*document, again).ok());
    const Expected<Configuration> back = LoadConfiguration(again);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_TRUE(*back == *original);
}

TEST_F(ConfigurationFile, TheSeedFilesGoThroughADocumentAndBack) {
    int seen = 0;
    for (const auto& e : fs::directory_iterator(VELOTAR_SEED_DIR)) {
        SCOPED_TRACE(e.path().string());
        ExpectThereAndBack(e.path().string(), dir.string());
        ++seen;
    }
    EXPECT_GE(seen, 2);
}

TEST_F(ConfigurationFile, ADocumentIsReadOverTheBaseItIsGiven) {
    const Configuration base = Samples::FullConfiguration();
    Write("template.json", R"({"pin": "9876"})");
    const Expected<Configuration> read = LoadConfiguration(Path("template.json"), base);
    ASSERT_TRUE(read.ok()) << read.error();
    Configuration expected = base;
    Samples::Set(expected, "pin=9876");
    EXPECT_TRUE(*read == expected);
}

TEST_F(ConfigurationFile, ContentDecidesWhenTheExtensionDoesNot) {
    Write("notes.txt", "\n  {\"siren_time\": 7}");
    const Expected<Configuration> document = LoadConfiguration(Path("notes.txt"));
    ASSERT_TRUE(document.ok()) << document.error();
    EXPECT_EQ(document->settings.SirenTime, 7);

    SaveSettingsFile(Samples::FullConfiguration().settings, Samples::FullConfiguration().notes,
                     Path("backup.dat"));
    const Expected<Configuration> file = LoadConfiguration(Path("backup.dat"));
    ASSERT_TRUE(file.ok()) << file.error();
    EXPECT_TRUE(*file == Samples::FullConfiguration());
}

TEST_F(ConfigurationFile, ADocumentIsSavedAsTheExportReadsIt) {
    const Configuration full = Samples::FullConfiguration();
    ASSERT_TRUE(SaveConfiguration(full, Path("full.JSON")).ok());
    std::ifstream in(Path("full.JSON"), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(text, ConfigurationToJson(full));
    EXPECT_EQ(fs::directory_iterator(dir)->path().filename(), "full.JSON"); // no temporary left
}

// A settings file kept in memory (as the register keeps versions) is the
// file's bytes, comes back whole, and is refused with its name when damaged.
TEST_F(ConfigurationFile, SettingsFileBytesAreTheFileAndComeBack) {
    const Configuration full = Samples::FullConfiguration();
    ASSERT_TRUE(SaveConfiguration(full, Path("full.zmk")).ok());
    std::ifstream in(Path("full.zmk"), std::ios::binary);
    const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), {}};
    const std::vector<std::uint8_t> bytes = SettingsFileBytes(full);
    EXPECT_EQ(bytes, file);

    const Expected<Configuration> back = ConfigurationFromSettingsFileBytes(bytes, "wersja 3");
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_TRUE(*back == full);

    const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + bytes.size() / 2);
    const Expected<Configuration> damaged = ConfigurationFromSettingsFileBytes(cut, "wersja 3");
    ASSERT_FALSE(damaged.ok());
    EXPECT_NE(damaged.error().find("\"wersja 3\" jest urwany"), std::string::npos)
        << damaged.error();
}

struct FailureCase {
    const char* name;
    const char* file;
    const char* content; // nullptr: no such file
    const char* message; // after the quoted path
};

// A failing row names itself in the test list.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class ConfigurationFileFailure : public ConfigurationFile,
                                 public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ConfigurationFileFailure, NamesTheFile) {
    const FailureCase& c = GetParam();
    if (c.content)
        Write(c.file, c.content);
    const Expected<Configuration> read = LoadConfiguration(Path(c.file));
    EXPECT_FALSE(read.ok());
    std::string message = c.message;
    message.replace(message.find('@'), 1, "\"" + Path(c.file) + "\"");
    EXPECT_EQ(read.error(), message);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ConfigurationFileFailure,
    ::testing::Values(
        FailureCase{"Missing", "none.json", nullptr,
                    "Nie można otworzyć pliku @: No such file or directory"},
        FailureCase{"MissingSettingsFile", "none.zmk", nullptr,
                    "Nie można otworzyć pliku @: No such file or directory"},
        FailureCase{
            "Malformed", "bad.json", "{\n\"pin\": 12,,\n}",
            "Plik @: wiersz 2, kolumna 11: błąd składni JSON: oczekiwano: tekst, jest: ','"},
        FailureCase{"WrongValue", "bad.json", "{\"users\": {\"1\": {\"phone\": 5}}}",
                    "Plik @: users[1].phone: oczekiwano tekstu, a jest liczba"},
        FailureCase{"NotASettingsFile", "bad.zmk", "this is not zlib",
                    "Plik @ jest uszkodzony albo nie jest plikiem ustawień."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfigurationFile, AFailedSaveNamesThePathAndLeavesNothing) {
    const Status saved = SaveConfiguration(Configuration::Defaults(), Path("no/such/folder.json"));
    EXPECT_FALSE(saved.ok());
    EXPECT_NE(saved.error().find(Path("no/such/folder.json")), std::string::npos) << saved.error();
    EXPECT_TRUE(fs::is_empty(dir));
}

} // namespace

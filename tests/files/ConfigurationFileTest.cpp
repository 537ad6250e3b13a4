// Configurations by path: settings files and documents, the seed files there
// and back, every failure naming the file, and the places an installer's
// files are in (Polish names, files read-only or held by another program).

#include "ConfigurationFile.h"
#include "ConfigurationJson.h"
#include "Listing.h"
#include "SampleConfigurations.h"
#include "TestFolder.h"
#include "Uplik.h"

#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <fstream>

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace {

class ConfigurationFile : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return folder.Path(name); }
    void Write(const std::string& name, const std::string& text) const {
        // Binary mode keeps the text byte for byte on every platform. The stream is a temporary,
        // so it is flushed and closed at the end of this statement, before the caller goes on to
        // load the file.
        std::ofstream(TestFiles::Native(Path(name)), std::ios::binary) << text;
    }
    // Reads the whole file as raw bytes; a file that cannot be opened gives an empty string, not
    // an error.
    std::string Read(const std::string& name) const {
        std::ifstream in(TestFiles::Native(Path(name)), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The names in a folder of ours, so a temporary file left behind shows.
    std::vector<std::string> Names(const std::string& name = {}) const {
        std::vector<std::string> names;
        // Names go through Native on the way in and Utf8 on the way out, so a Polish file name is
        // compared as the same UTF-8 text the test used to create it.
        for (const auto& e : fs::directory_iterator(TestFiles::Native(Path(name))))
            names.push_back(TestFiles::Utf8(e.path().filename()));
        return names;
    }

    // Each test gets a fresh folder. Expected error texts are built with Path, because the code
    // under test quotes the path exactly as it was given.
    TestFiles::Folder folder;
    // The reference binds to folder's path. This works only because folder is declared, and so
    // constructed, first; swapping the two members would bind dir to a member that is not built
    // yet.
    const fs::path& dir = folder.path();
};

// .zmk → .json → .zmk gives both records back byte for byte.
void ExpectThereAndBack(const std::string& zmk, const std::string& folder) {
    const Expected<Configuration> original = LoadConfiguration(zmk);
    ASSERT_TRUE(original.ok()) << original.error();
    // Both in-between files have fixed names in the given folder, so each call overwrites what the
    // previous seed file left.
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
    // Every file in the seed folder is taken to be a settings file. SCOPED_TRACE puts its path
    // into any failure reported inside the helper.
    for (const auto& e : fs::directory_iterator(VELOTAR_SEED_DIR)) {
        SCOPED_TRACE(e.path().string());
        ExpectThereAndBack(TestFiles::Utf8(e.path()), TestFiles::Utf8(dir));
        ++seen;
    }
    // Requiring at least two files keeps an empty or wrong seed folder from passing with nothing
    // checked.
    EXPECT_GE(seen, 2);
}

// The document names only pin, so every other byte must equal the base's. The expected value is
// the base with just that one field set.
TEST_F(ConfigurationFile, ADocumentIsReadOverTheBaseItIsGiven) {
    const Configuration base = Samples::FullConfiguration();
    Write("template.json", R"({"pin": "9876"})");
    const Expected<Configuration> read = LoadConfiguration(Path("template.json"), base);
    ASSERT_TRUE(read.ok()) << read.error();
    Configuration expected = base;
    Samples::Set(expected, "pin=9876");
    EXPECT_TRUE(*read == expected);
}

// Neither .txt nor .dat tells which format a file is in. Text that starts with a brace after a
// newline and spaces is read as a document, and what SaveSettingsFile wrote is read back as a
// settings file.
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

// The upper-case .JSON still selects the document format. The saved text must equal
// ConfigurationToJson exactly, and only that one name may be left in the folder.
TEST_F(ConfigurationFile, ADocumentIsSavedAsTheExportReadsIt) {
    const Configuration full = Samples::FullConfiguration();
    ASSERT_TRUE(SaveConfiguration(full, Path("full.JSON")).ok());
    EXPECT_EQ(Read("full.JSON"), ConfigurationToJson(full));
    EXPECT_EQ(Names(), std::vector<std::string>{"full.JSON"}); // no temporary left
}

// A settings file kept in memory (as the register keeps versions) is the
// file's bytes, comes back whole, and is refused with its name when damaged.
TEST_F(ConfigurationFile, SettingsFileBytesAreTheFileAndComeBack) {
    const Configuration full = Samples::FullConfiguration();
    ASSERT_TRUE(SaveConfiguration(full, Path("full.zmk")).ok());
    std::ifstream in(Path("full.zmk"), std::ios::binary);
    const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), {}};
    // SettingsFileBytes must equal what SaveConfiguration wrote to a .zmk file.
    const std::vector<std::uint8_t> bytes = SettingsFileBytes(full);
    EXPECT_EQ(bytes, file);

    // The label passed here takes the place of a path in the error messages.
    const Expected<Configuration> back = ConfigurationFromSettingsFileBytes(bytes, "wersja 3");
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_TRUE(*back == full);

    // Keeping the first half, for example 500 of 1000 bytes, leaves a record that ends early. The
    // error must quote the label in „” marks.
    const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + bytes.size() / 2);
    const Expected<Configuration> damaged = ConfigurationFromSettingsFileBytes(cut, "wersja 3");
    ASSERT_FALSE(damaged.ok());
    EXPECT_NE(damaged.error().find("„wersja 3” jest urwany"), std::string::npos) << damaged.error();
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

// Derived from the fixture, so each row gets a fresh folder and the same helpers.
class ConfigurationFileFailure : public ConfigurationFile,
                                 public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ConfigurationFileFailure, NamesTheFile) {
    const FailureCase& c = GetParam();
    // A null content leaves the file unwritten, so those rows test a missing file.
    if (c.content)
        Write(c.file, c.content);
    const Expected<Configuration> read = LoadConfiguration(Path(c.file));
    EXPECT_FALSE(read.ok());
    std::string message = c.message;
    // Each message must hold one '@', which becomes the quoted path. With none, find returns npos
    // and replace throws.
    message.replace(message.find('@'), 1, "„" + Path(c.file) + "”");
    // Equality pins the whole message, including the system's text after the last colon.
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

// Saving into folders that do not exist fails. The message contains the path as given, and the
// test folder stays empty, with no temporary or partial file.
TEST_F(ConfigurationFile, AFailedSaveNamesThePathAndLeavesNothing) {
    const Status saved = SaveConfiguration(Configuration::Defaults(), Path("no/such/folder.json"));
    EXPECT_FALSE(saved.ok());
    EXPECT_NE(saved.error().find(Path("no/such/folder.json")), std::string::npos) << saved.error();
    EXPECT_TRUE(fs::is_empty(dir));
}

// Both formats in the places an installer keeps them. Under Windows the
// names go to the system in UTF-16, and the file is replaced in one step.
struct FormatCase {
    const char* name;
    const char* extension;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

class ConfigurationPlaces : public ConfigurationFile,
                            public ::testing::WithParamInterface<FormatCase> {
protected:
    // Adds the running row's extension, so each test below runs once as a .zmk settings file and
    // once as a .json document.
    std::string Named(const std::string& stem) const { return stem + GetParam().extension; }
};

TEST_P(ConfigurationPlaces, APolishFolderAndNameKeepTheirLetters) {
    const std::string name = Named("Łódź/Żółta łąka");
    // create_directory returns true only if it made the folder, so the test stops here if the
    // folder could not be made.
    ASSERT_TRUE(fs::create_directory(TestFiles::Native(Path("Łódź"))));
    const Configuration full = Samples::FullConfiguration();
    const Status saved = SaveConfiguration(full, Path(name));
    ASSERT_TRUE(saved.ok()) << saved.error();
    // The subfolder must hold exactly one entry, under the Polish name as UTF-8.
    EXPECT_EQ(Names("Łódź"), std::vector<std::string>{Named("Żółta łąka")});

    const Expected<Configuration> read = LoadConfiguration(Path(name));
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_TRUE(*read == full);
}

TEST_P(ConfigurationPlaces, AnExistingFileIsReplacedWhole) {
    const std::string name = Named("osiedle");
    // If the save wrote over the old file without shortening it, trailing x's would remain, and
    // the load below would fail or differ from full.
    Write(name, std::string(100000, 'x')); // longer than what replaces it
    const Configuration full = Samples::FullConfiguration();
    ASSERT_TRUE(SaveConfiguration(full, Path(name)).ok());
    const Expected<Configuration> read = LoadConfiguration(Path(name));
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_TRUE(*read == full);
    EXPECT_EQ(Names(), std::vector<std::string>{name});
}

TEST_P(ConfigurationPlaces, AReadOnlyFileIsRefusedAndKept) {
    const std::string name = Named("zablokowany");
    ASSERT_TRUE(SaveConfiguration(Configuration::Defaults(), Path(name)).ok());
    const std::string before = Read(name);
    // The file is made read-only only after a first successful save, so the refusal below comes
    // from the attribute alone.
    TestFiles::SetReadOnly(Path(name), true);

    const Status saved = SaveConfiguration(Samples::FullConfiguration(), Path(name));
    // Write permission is given back right after the save and before any check, so the file is
    // writable again whatever the checks find.
    TestFiles::SetReadOnly(Path(name), false);
    EXPECT_EQ(saved.error(), "Nie można zapisać pliku „" + Path(name) +
                                 "”: plik jest tylko do odczytu; zapisz go pod inną nazwą albo "
                                 "zezwól na zapis w jego właściwościach");
    // The refused save must leave the old content and no second file beside it.
    EXPECT_EQ(Read(name), before);
    EXPECT_EQ(Names(), std::vector<std::string>{name});
}

#ifdef _WIN32
// Another program holds the file open and shares it with nobody (as Excel
// does with what it has open): saving and opening both say so, and the file
// and the folder stay as they were.
TEST_P(ConfigurationPlaces, AFileHeldByAnotherProgramIsNamedSo) {
    const std::string name = Named("Żółta łąka");
    ASSERT_TRUE(SaveConfiguration(Configuration::Defaults(), Path(name)).ok());
    const std::string before = Read(name);
    // Share mode 0 makes every other open of the file fail while the handle is held, whether for
    // reading or for writing.
    const HANDLE held = CreateFileW(TestFiles::Native(Path(name)).c_str(), GENERIC_READ, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    const Status saved = SaveConfiguration(Samples::FullConfiguration(), Path(name));
    const Expected<Configuration> read = LoadConfiguration(Path(name));
    // The handle is released only after both calls, and before Read, which must open the file
    // itself.
    CloseHandle(held);

    const std::string reason = "plik jest otwarty w innym programie, który nie pozwala go zmieniać "
                               "ani czytać; zamknij go tam i spróbuj ponownie";
    EXPECT_EQ(saved.error(), "Nie można zapisać pliku „" + Path(name) + "”: " + reason);
    EXPECT_EQ(read.error(), "Nie można otworzyć pliku „" + Path(name) + "”: " + reason);
    EXPECT_EQ(Read(name), before);
    EXPECT_EQ(Names(), std::vector<std::string>{name});
}
#endif

// There are two rows, a settings file and a document, and the lambda names each instance after its
// format.
INSTANTIATE_TEST_SUITE_P(Formats, ConfigurationPlaces,
                         ::testing::Values(FormatCase{"SettingsFile", ".zmk"},
                                           FormatCase{"Document", ".json"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

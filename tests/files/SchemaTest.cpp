// The JSON Schema beside the sources: the same as the catalogue makes it,
// and documents checked against it with an independent validator.

#include "ConfigurationJson.h"
#include "SampleConfigurations.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Reads the whole file in binary mode, so line endings come back unchanged and the comparison with
// the generated schema is byte for byte; a file that cannot be opened gives an empty string, which
// then differs.
TEST(Schema, TheCopyBesideTheSourcesIsTheCatalogues) {
    const std::string made = ConfigurationSchema();
    const bool same = ReadAll(VELOTAR_SCHEMA_FILE) == made;
    // On a mismatch the freshly made schema is written into the current working directory so it
    // can be copied over the kept one; the test still fails.
    if (!same)
        std::ofstream("ConfigurationSchema.json", std::ios::binary) << made;
    EXPECT_TRUE(same) << "the catalogue changed: copy " << fs::current_path().string()
                      << "/ConfigurationSchema.json over " << VELOTAR_SCHEMA_FILE;
}

// The length limits read as the window's marks read them, with the Polish
// form of "znak" for each count.
TEST(Schema, LengthLimitsTakeThePluralOfTheirCount) {
    const std::string made = ConfigurationSchema();
    // The closing quote in each pattern ties the phrase to the end of its JSON string, so a count
    // followed by more text does not match.
    EXPECT_NE(made.find("Pin karty; okno przyjmuje najwyżej 4 znaki\""), std::string::npos);
    EXPECT_NE(made.find("tel.; okno przyjmuje najwyżej 13 znaków\""), std::string::npos);
    // Count 4 must take the form "znaki", never "znaków"; this catches a rule that uses one plural
    // form for every count above 1.
    EXPECT_EQ(made.find("najwyżej 4 znaków"), std::string::npos);
}

// True only when the host's python3 starts and can import jsonschema; its output is thrown away,
// so only the exit status decides.
bool ValidatorPresent() {
#ifdef _WIN32
    return false; // a Windows build cannot start the host's python3
#else
    return std::system(PYTHON3 " -c 'import jsonschema' >/dev/null 2>&1") == 0;
#endif
}

// The name serves both as the document's file name and as the first word of its expected output
// line.
struct SchemaCase {
    std::string name;
    std::string document;
    bool valid;
};

TEST(Schema, AcceptsWhatTheProgramReadsAndRefusesWhatItRefuses) {
    if (!ValidatorPresent())
        GTEST_SKIP() << "python3-jsonschema is not installed, or this build cannot start it";
    // A configuration with bytes the window does not show: notes shortened after a longer text,
    // every option bit set and a reserved byte set. Its document must still pass the schema.
    Configuration odd = Configuration::Defaults();
    Samples::Set(odd, "users[2].notes=Długie uwagi, które potem skrócono");
    Samples::Set(odd, "users[2].notes=Krótko");
    odd.settings.OptionFlags = 0xFF;
    odd.settings.Reserved85[3] = 1;
    const std::vector<SchemaCase> cases = {
        {"defaults", ConfigurationToJson(Configuration::Defaults()), true},
        {"full", ConfigurationToJson(Samples::FullConfiguration()), true},
        {"hidden-bytes", ConfigurationToJson(odd), true},
        {"template", R"({"velotar": 1, "pin": "1234", "users": {"1": {"phone": "+48601000310"}}})",
         true},
        {"flag-list", R"({"inputs": {"3": {"reactions": {"2": {"outputs": ["on1", "siren"]}}}}})",
         true},
        {"unknown-key", R"({"pinn": "1234"})", false},
        {"no-such-user", R"({"users": {"5": {"phone": "1"}}})", false},
        {"beyond-a-byte", R"({"calling_time": 256})", false},
        {"text-too-long", R"({"users": {"3": {"name": "0123456789012345678901234567890"}}})",
         false},
        {"not-in-the-code-page", R"({"users": {"1": {"name": "Жанна"}}})", false},
        {"unknown-flag", R"({"options": {"sms_programing": true}})", false},
        {"one-character-code", R"({"outputs": {"1": {"on_code": "Z"}}})", false},
        {"hidden-not-hex", R"({"hidden": {"pin": "zz"}})", false},
        {"newer-format", R"({"velotar": 2})", false},
    };
    const TestFiles::Folder temporary;
    const std::string folder = TestFiles::Utf8(temporary.path());
    std::ofstream script(folder + "/check.py");
    // check_schema raises on an invalid schema, so python exits non-zero and the std::system check
    // below fails before any document is judged.
    script << "import json, sys, jsonschema\n"
              "schema = json.load(open(sys.argv[1], encoding='utf-8'))\n"
              "jsonschema.Draft202012Validator.check_schema(schema)\n"
              "validator = jsonschema.Draft202012Validator(schema)\n"
              "for path in sys.argv[2:]:\n"
              "    valid = validator.is_valid(json.load(open(path, encoding='utf-8')))\n"
              "    print(path.rsplit('/', 1)[1], 'valid' if valid else 'invalid')\n";
    script.close();
    std::string expected;
    // The schema comes first and the documents follow in case order, so the printed lines line up
    // with `expected`. Each printed name is the text after the last '/', which is `c.name`.
    std::string command = PYTHON3 " " + folder + "/check.py " VELOTAR_SCHEMA_FILE;
    for (const SchemaCase& c : cases) {
        std::ofstream(folder + "/" + c.name, std::ios::binary) << c.document;
        command += " " + folder + "/" + c.name;
        expected += c.name + (c.valid ? " valid\n" : " invalid\n");
    }
    command += " > " + folder + "/out.txt";
    EXPECT_EQ(std::system(command.c_str()), 0);
    // One comparison of the whole output reports every case whose verdict differs from the one
    // expected.
    EXPECT_EQ(ReadAll(folder + "/out.txt"), expected);
}

} // namespace

// velotar-cli on files alone: the listing and the document of a
// configuration, conversion both ways and over a base, and two files
// compared.

#include "CliFixture.h"
#include "ConfigurationFile.h"
#include "ConfigurationJson.h"
#include "WindowLimits.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test gets a fresh temporary folder holding ustawienia.zmk, written from sample in SetUp.
// Every check compares a reloaded, converted or listed configuration against that one sample.
class CliFiles : public ::testing::Test {
protected:
    // QTemporaryDir removes the folder and its files when the fixture is destroyed, so no test
    // sees another test's output files.
    QTemporaryDir dir;
    // Starts from Configuration::Defaults(), then SetUp replaces both settings and notes. Equality
    // with sample therefore covers the notes as well as the settings.
    Configuration sample = Configuration::Defaults();

    // Builds sample completely before writing it, so the file on disk and the in-memory sample
    // describe the same configuration.
    void SetUp() override {
        sample.settings = SampleSettings();
        sample.notes = SampleNotes();
        // Bytes that mean nothing to a person must survive every trip too.
        sample.settings.Reserved13 = 0x5A;
        // Written with the same writer the shared fixture uses, so the file has the form the
        // window itself saves.
        WriteConfiguration(Path("ustawienia.zmk"), sample.settings, sample.notes);
    }
    QString Path(const QString& name) const { return dir.filePath(name); }
    // Reads through the library, not the CLI. A failed load records a non-fatal failure with the
    // loader's message and returns an empty Configuration. The comparison that follows then fails
    // too, instead of dereferencing a failed result.
    Configuration Loaded(const QString& name) const {
        const Expected<Configuration> loaded =
            LoadConfiguration(QFile::encodeName(Path(name)).toStdString());
        EXPECT_TRUE(loaded.ok()) << loaded.error();
        return loaded ? *loaded : Configuration{};
    }
    // ASSERT_TRUE in a void helper returns only from this helper. If the file cannot be opened the
    // test goes on, and the later run fails on the missing file.
    void Write(const QString& name, const QByteArray& text) const {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
};

// The listing must hold a field label and the sample's PIN, first phone and first name inside the
// typographic quotes, with nothing at all on stderr.
TEST_F(CliFiles, ShowGivesTheListingInTheWindowsWords) {
    const CliRun run = RunCli({"show", Path("ustawienia.zmk")});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0);
    for (const char* text : {"Pin karty", "„1234”", "„+48601234567”", "„Jan Kowalski”"})
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(text))) << text << "\n"
                                                               << run.out.toStdString();
    EXPECT_EQ(run.err, QString());
}

// The --json output is parsed back over the defaults and must equal sample whole. That includes
// the reserved byte and the notes, which a listing alone could hide.
TEST_F(CliFiles, ShowJsonGivesTheDocumentThatReadsBackWhole) {
    const CliRun run = RunCli({"show", "--json", Path("ustawienia.zmk")});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0);
    const Expected<Configuration> back =
        ConfigurationFromJson(run.out.toStdString(), Configuration::Defaults());
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_TRUE(*back == sample);
}

// A two-step round trip where the file extension picks each format. The .json file must start with
// "{", and the second .zmk must load equal to sample.
TEST_F(CliFiles, ConvertToADocumentAndBackKeepsEveryByte) {
    ASSERT_EQ(RunCli({"convert", Path("ustawienia.zmk"), Path("ustawienia.json")}).exitCode, 0);
    ASSERT_EQ(RunCli({"convert", Path("ustawienia.json"), Path("znowu.zmk")}).exitCode, 0);
    EXPECT_TRUE(FileBytes(Path("ustawienia.json")).startsWith("{"));
    EXPECT_TRUE(Loaded("znowu.zmk") == sample);
}

// Without --base, what the window programs right after start-up: a
// template never gives the module a value the window could not send.
TEST_F(CliFiles, ConvertTakesWhatATemplateOmitsFromItsBase) {
    // The template names only the user with key "2". Keys count from one, so this reaches
    // UserPhone[1].
    Write("szablon.json", R"({"velotar": 1, "users": {"2": {"phone": "+48500600700"}}})");
    // Each row pairs the options that give a base with the configuration the result must equal. An
    // empty list means no --base is passed.
    const struct {
        const char* name;
        QStringList base;
        Configuration expected;
    } cases[] = {{"the window's start", {}, Catalogue::WindowStartConfiguration()},
                 {"a file", {"--base", Path("ustawienia.zmk")}, sample}};
    // Taken by value, so assigning the phone in expected changes only this copy and never the
    // table.
    for (auto c : cases) {
        // Both rows write the same wynik.zmk. The second run overwrites the first, and each load
        // happens right after its own run.
        const CliRun run = RunCli(QStringList{"convert"} + c.base +
                                  QStringList{Path("szablon.json"), Path("wynik.zmk")});
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 0) << c.name << ": " << run.err.toStdString();
        c.expected.settings.UserPhone[1].assign("+48500600700");
        EXPECT_TRUE(Loaded("wynik.zmk") == c.expected) << c.name;
    }
}

TEST_F(CliFiles, ConvertSaysValuesTheWindowWouldNotTakeAndStrictRefusesThem) {
    // A document holding only a PIN. Every other field comes from the window's start-up values,
    // which lie inside every range the window accepts.
    Write("szablon.json", R"({"velotar": 1, "pin": "1234"})");
    const CliRun quiet = RunCli({"convert", Path("szablon.json"), Path("szablon.zmk")});
    ASSERT_TRUE(quiet.finished);
    EXPECT_EQ(quiet.exitCode, 0);
    EXPECT_EQ(quiet.err, QString()); // the window's start holds nothing it would refuse

    // Both values sit just outside the window's ranges: 0 is below 1..10 and 241 is above 1..240.
    Write("zera.json", R"({"velotar": 1, "sms_send_attempts": 0, "calling_time": 241})");
    const QString said = QStringLiteral("sms_send_attempts = 0: okno przyjmuje 1..10\n"
                                        "calling_time = 241: okno przyjmuje 1..240\n");
    // Without --strict the out-of-range values are reported, one line each and in this order, yet
    // the exit is 0 and the file is written.
    const CliRun warned = RunCli({"convert", Path("zera.json"), Path("zera.zmk")});
    ASSERT_TRUE(warned.finished);
    EXPECT_EQ(warned.exitCode, 0);
    EXPECT_EQ(warned.err, said);
    EXPECT_EQ(Loaded("zera.zmk").settings.SmsSendAttempts, 0); // kept as the document says

    // With --strict the same lines come first, followed by a note that mentions --strict. The exit
    // is 2 and the output file is never created.
    const CliRun strict = RunCli({"convert", "--strict", Path("zera.json"), Path("nie.zmk")});
    ASSERT_TRUE(strict.finished);
    EXPECT_EQ(strict.exitCode, 2);
    EXPECT_TRUE(strict.err.startsWith(said)) << strict.err.toStdString();
    EXPECT_TRUE(strict.err.contains("--strict")) << strict.err.toStdString();
    EXPECT_FALSE(QFile::exists(Path("nie.zmk")));
}

// other differs from sample in exactly two fields, the PIN and the first user's name. So the diff
// must name both, count "Różnic: 2." and exit with 1.
TEST_F(CliFiles, DiffOfTwoFilesNamesEachFieldAndSaysWhetherTheyDiffer) {
    Configuration other = sample;
    other.settings.Pin.assign("4321");
    // notes.User[0] is listed as users[1], since the listing's keys count from one.
    other.notes.User[0].Name.assign("Anna Nowak");
    WriteConfiguration(Path("inne.zmk"), other.settings, other.notes);

    const CliRun differing = RunCli({"diff", Path("ustawienia.zmk"), Path("inne.zmk")});
    ASSERT_TRUE(differing.finished);
    EXPECT_EQ(differing.exitCode, 1);
    for (const QString& text :
         {QStringLiteral("(pin)"), QStringLiteral("„1234”"), QStringLiteral("„4321”"),
          QStringLiteral("(users[1].name)"), QStringLiteral("Różnic: 2.")})
        EXPECT_TRUE(differing.out.contains(text)) << text.toStdString() << "\n"
                                                  << differing.out.toStdString();

    // A file compared with itself gives exit 0 and exactly the one "Bez różnic." line on stdout.
    const CliRun same = RunCli({"diff", Path("ustawienia.zmk"), Path("ustawienia.zmk")});
    ASSERT_TRUE(same.finished);
    EXPECT_EQ(same.exitCode, 0);
    EXPECT_EQ(same.out, "Bez różnic.\n");
}

} // namespace

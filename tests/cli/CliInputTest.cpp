// Bad usage and bad input files: velotar-cli says what is wrong, naming the
// file or the option, exits with 2, and never opens the port, let alone
// writes to it.

#include "CliFixture.h"
#include "CliTerminals.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

// One refused command line, together with a piece of text its stderr must contain. The name
// doubles as the generated test name through the lambda that closes INSTANTIATE_TEST_SUITE_P.
struct InputCase {
    const char* name;
    // Placeholders are replaced by Expand before each run. A row without "{port}" gives the
    // program no port at all, yet the watched terminal must still stay untouched.
    QStringList args; // "{port}" is the watched terminal, "{dir}/" the test's folder
    QString err;      // what stderr must say
};

// Test listings name the row, not its bytes.
void PrintTo(const InputCase& c, std::ostream* os) {
    *os << c.name;
}

// SetUp writes every file any row may name, so each row runs against the same folder layout
// however it is ordered.
class CliInput : public ::testing::TestWithParam<InputCase> {
protected:
    // Each parameter gets its own folder, removed afterwards, so files made by one row never reach
    // another.
    QTemporaryDir dir;

    void SetUp() override {
        // A valid configuration that the rows reach with bad options, bad --set values or unusable
        // output paths.
        WriteConfiguration(dir.filePath("ustawienia.zmk"), SampleSettings());
        // Valid in every field except the fourth user's phone, which has two characters, so the
        // refusal can only come from that number.
        TSettings shortNumber = SampleSettings();
        shortNumber.UserPhone[3].assign("12");
        WriteConfiguration(dir.filePath("krotki-numer.zmk"), shortNumber);
        // Valid except for a two-character PIN, which the rows expect to be refused with the key
        // named in parentheses.
        TSettings shortPin = SampleSettings();
        shortPin.Pin.assign("12");
        WriteConfiguration(dir.filePath("krotki-pin.zmk"), shortPin);
        // Plain text with no settings structure, which the rows expect the loader to refuse with
        // the file's name.
        QFile damaged(dir.filePath("zepsuty.zmk"));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write("to nie jest plik ustawien\n");
        damaged.close();
        // The first 40 bytes of the valid file, so the file begins correctly and then ends too
        // soon.
        QFile truncated(dir.filePath("urwany.zmk"));
        ASSERT_TRUE(truncated.open(QIODevice::WriteOnly));
        truncated.write(FileBytes(dir.filePath("ustawienia.zmk")).left(40));
        truncated.close();
        // Opened only to create the file empty. The program must refuse it for its .txt extension,
        // before it ever reaches the port.
        QFile text(dir.filePath("ustawienia.txt"));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        // Well-formed JSON with a number where a phone text belongs. The refusal is about a
        // value's type, not about parsing.
        QFile document(dir.filePath("zly.json"));
        ASSERT_TRUE(document.open(QIODevice::WriteOnly));
        document.write(
            "{\"velotar\": 1, \"pin\": \"1234\",\n \"users\": {\"2\": {\"phone\": 48}}}\n");
    }
    // Args are taken by value, so the stored row stays unchanged. For example, "{dir}/brak.zmk"
    // becomes the folder's path followed by "/brak.zmk". Only "{dir}/" with its slash is replaced.
    QStringList Expand(QStringList args, const QString& port) const {
        for (QString& arg : args)
            arg.replace("{port}", port).replace("{dir}/", dir.path() + '/');
        return args;
    }
};

// Every row must exit with 2, say its text on stderr, print nothing on stdout, and leave the
// terminal unopened and unwritten. The terminal is watched so that even a bare opening would show.
TEST_P(CliInput, IsRefusedBeforeThePortIsOpened) {
    WatchedTerminal line;
    // An empty path means no terminal could be made. The test stops, because without it an opening
    // of the port would go unseen.
    ASSERT_FALSE(line.Path().isEmpty());
    // RunCli closes stdin at once, so a program that asked a question instead of refusing would
    // not wait forever.
    const CliRun run = RunCli(Expand(GetParam().args, line.Path()));
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(GetParam().err)) << run.err.toStdString();
    EXPECT_EQ(run.out, QString());
    EXPECT_FALSE(line.Opened()) << "the port was opened";
    EXPECT_EQ(line.Received(), QByteArray());
}

// Expected texts shared by several rows. The short-code rows append the key in parentheses, so the
// message must also name the field.
const QString ShortNumbers = QStringLiteral("numery użytkowników muszą mieć przynajmniej 3 znaki");
const QString ShortCode = QStringLiteral("Kod pin musi mieć 4 znaki.");

// Rows that add /dev/velotar-no-such-port check that bad input is refused before any port is
// tried. The lambda names each case after its row, so a failure reads as
// Refused/CliInput.IsRefusedBeforeThePortIsOpened/MissingFile.
INSTANTIATE_TEST_SUITE_P(
    Refused, CliInput,
    ::testing::Values(
        InputCase{"MissingFile", {"program", "--port", "{port}", "{dir}/brak.zmk"}, "brak.zmk"},
        InputCase{
            "DamagedFile", {"program", "--port", "{port}", "{dir}/zepsuty.zmk"}, "zepsuty.zmk"},
        InputCase{
            "TruncatedFile", {"program", "--port", "{port}", "{dir}/urwany.zmk"}, "urwany.zmk"},
        InputCase{"NotASettingsFile",
                  {"program", "--port", "{port}", "{dir}/ustawienia.txt"},
                  "ustawienia.txt"},
        InputCase{"UserNumberOfTwoCharacters",
                  {"program", "--port", "{port}", "{dir}/krotki-numer.zmk"},
                  ShortNumbers},
        // A short PIN tried on the SIM card can lock it.
        InputCase{"PinOfTwoDigits",
                  {"program", "--port", "{port}", "{dir}/krotki-pin.zmk"},
                  ShortCode + " (pin)"},
        InputCase{"SetAPinOfThreeDigits",
                  {"program", "--port", "{port}", "--set", "pin=123", "{dir}/ustawienia.zmk"},
                  ShortCode + " (pin)"},
        InputCase{"ShortAccessCodeWithProgrammingBySms",
                  {"program", "--port", "{port}", "--set", "options.sms_programming=true", "--set",
                   "sms_access_code=12", "{dir}/ustawienia.zmk"},
                  ShortCode + " (sms_access_code)"},
        // A value the window would not let an installer type.
        InputCase{"StrictWithAValueTheWindowRefuses",
                  {"program", "--port", "{port}", "--strict", "--set", "sms_send_attempts=0",
                   "{dir}/ustawienia.zmk"},
                  "sms_send_attempts = 0: okno przyjmuje 1..10"},
        InputCase{"ProgramOverADamagedBase",
                  {"program", "--port", "{port}", "--base", "{dir}/zepsuty.zmk", "{dir}/zly.json"},
                  "zepsuty.zmk"},
        InputCase{"UnknownOption",
                  {"program", "--port", "{port}", "--szybko", "{dir}/ustawienia.zmk"},
                  "--szybko"},
        InputCase{"OptionWithoutItsValue", {"program", "{dir}/ustawienia.zmk", "--port"}, "--port"},
        InputCase{"NoPort", {"program", "{dir}/ustawienia.zmk"}, "--port"},
        InputCase{"TwoFiles",
                  {"program", "--port", "{port}", "{dir}/ustawienia.zmk", "{dir}/zepsuty.zmk"},
                  "zepsuty.zmk"},
        InputCase{"UnknownCommand", {"flash", "--port", "{port}"}, "flash"},
        InputCase{"ReadIntoAMissingFolder",
                  {"read", "--port", "{port}", "-o", "{dir}/brak/odczyt.zmk"},
                  "nie istnieje"},
        InputCase{"ReadIntoAnUnknownKindOfFile",
                  {"read", "--port", "{port}", "-o", "{dir}/odczyt.txt"},
                  "odczyt.txt"},
        InputCase{
            "ReadWithDamagedNotes",
            {"read", "--port", "{port}", "-o", "{dir}/odczyt.zmk", "--notes", "{dir}/zepsuty.zmk"},
            "zepsuty.zmk"},
        InputCase{"DocumentWithAWrongType",
                  {"program", "--port", "{port}", "{dir}/zly.json"},
                  "zly.json"},
        InputCase{
            "SetAnUnknownKey",
            {"program", "--port", "{port}", "--set", "users[2].fax=123", "{dir}/ustawienia.zmk"},
            "users[2].fax"},
        InputCase{"SetAValueOutOfRange",
                  {"program", "--port", "{port}", "--set", "inputs[3].reaction_time=300",
                   "{dir}/ustawienia.zmk"},
                  "inputs[3].reaction_time"},
        InputCase{"SetWithoutAValue",
                  {"program", "--port", "{port}", "--set", "siren_time", "{dir}/ustawienia.zmk"},
                  "siren_time"},
        InputCase{
            "SetAShortUserNumber",
            {"program", "--port", "{port}", "--set", "users[1].phone=12", "{dir}/ustawienia.zmk"},
            ShortNumbers},
        InputCase{"VerifyAgainstADamagedFile",
                  {"verify", "--port", "{port}", "{dir}/zepsuty.zmk"},
                  "zepsuty.zmk"},
        InputCase{
            "DiffWithADamagedFile", {"diff", "{dir}/zepsuty.zmk", "port:{port}"}, "zepsuty.zmk"},
        InputCase{"DiffWithAMissingFileAfterThePort",
                  {"diff", "port:{port}", "{dir}/brak.json"},
                  "brak.json"},
        InputCase{"ShowADamagedFile", {"show", "{dir}/zepsuty.zmk"}, "zepsuty.zmk"},
        InputCase{"ConvertIntoAnUnknownKindOfFile",
                  {"convert", "{dir}/ustawienia.zmk", "{dir}/wynik.txt"},
                  "wynik.txt"},
        InputCase{"ConvertOverADamagedBase",
                  {"convert", "--base", "{dir}/zepsuty.zmk", "{dir}/zly.json", "{dir}/wynik.zmk"},
                  "zepsuty.zmk"},
        InputCase{
            "LogInAMissingFolder",
            {"program", "--port", "{port}", "--log", "{dir}/brak/log.csv", "{dir}/ustawienia.zmk"},
            "brak"},
        // Several ports: refused before any of them is opened.
        InputCase{"SamePortTwice",
                  {"program", "--port", "{port}", "--port", "{port}", "{dir}/ustawienia.zmk"},
                  "podany dwa razy"},
        InputCase{"PortsOfAnUnknownKind",
                  {"program", "--ports", "com", "{dir}/ustawienia.zmk"},
                  "--ports com"},
        InputCase{"SeveralPortsAndADamagedFile",
                  {"program", "--port", "{port}", "--port", "/dev/velotar-no-such-port",
                   "{dir}/zepsuty.zmk"},
                  "zepsuty.zmk"},
        InputCase{"ReadFromSeveralPortsIntoOneFile",
                  {"read", "--port", "{port}", "--port", "/dev/velotar-no-such-port", "-o",
                   "{dir}/odczyt.zmk"},
                  "z kilkoma portami -o podaje folder"}),
    [](const ::testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

} // namespace

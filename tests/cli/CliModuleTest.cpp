// velotar-cli against the module emulator: programming with and without
// verification, with fields set on the command line and a backup first,
// reading into a settings file or a document, comparing a file with the
// module, a module that does not keep what it was sent, and the line's
// failures with their statuses.

#include "CliFixture.h"
#include "ConfigurationFile.h"
#include "ConfigurationJson.h"
#include "EmulatorProcess.h"
#include "ModuleBackupFile.h"
#include "WindowLimits.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <optional>
#include <ostream>

namespace {

// What the module held before the command: other than the sample in a few
// fields, two of them values the window would not let an installer type
// (set up by other means), and a byte beyond the programmed ones that only
// a read brings.
TDeviceImage FormerMemory() {
    TSettings former = Catalogue::WindowStartConfiguration().settings;
    former.UserPhone[1].assign("+48700100200");
    former.SirenTime = 7;
    former.SmsSendAttempts = 0;
    former.CallingTime = 0;
    TDeviceImage memory = ImageOf(former);
    memory.Bytes[1500] = 0x7E;
    return memory;
}

// The configuration a read of that module gives: what the image carries,
// and the notes given.
Configuration FormerAsRead(const TUserNotes& notes = {}) {
    TDeviceImage read = FormerMemory();
    std::fill(std::begin(read.Bytes) + 1700, std::end(read.Bytes), 0);
    return Configuration::FromModule(read, notes);
}

// The README's template, and what it is with the window's start-up
// configuration under it.
const char* const Template = R"({
  "velotar": 1,
  "pin": "1234",
  "users": {"1": {"phone": "+48601000310", "name": "Jan"}},
  "inputs": {"3": {"reactions": {"2": {"outputs": ["on1", "siren"]}}}}
})";
TSettings TemplateSettings() {
    TSettings settings = Catalogue::WindowStartConfiguration().settings;
    settings.Pin.assign("1234");
    settings.UserPhone[0].assign("+48601000310");
    settings.InputReaction[2][1] = 0x0A; // output 1 on, the siren
    return settings;
}

// The sample with the fields that ProgramWithFieldsSet sets.
TSettings SampleWithThisSite() {
    TSettings settings = SampleSettings();
    settings.UserPhone[1].assign("+48500600700");
    settings.InputReactionTime[4] = 9;
    return settings;
}

// The keys of a difference list, in its order: "Path › Label (key)" lines.
QStringList DifferingKeys(const QString& out) {
    QStringList keys;
    static const QRegularExpression head(QStringLiteral("^\\S.* \\(([^()]+)\\)$"),
                                         QRegularExpression::MultilineOption);
    for (auto it = head.globalMatch(out); it.hasNext();)
        keys << it.next().captured(1);
    return keys;
}

class ModuleFixture {
public:
    QTemporaryDir dir;
    std::optional<EmulatorProcess> module;

    ModuleFixture() {
        WriteConfiguration(Path("{file}"), SampleSettings());
        WriteConfiguration(Path("{notes}"), TSettings{}, SampleNotes());
        WriteMemory(Path("{seed}"), FormerMemory());
        WriteMemory(Path("{sample-seed}"), ImageOf(SampleSettings()));
        QFile document(Path("{template}"));
        if (document.open(QIODevice::WriteOnly))
            document.write(Template);
    }
    QString Path(const QString& placeholder) const {
        static const QMap<QString, QString> names = {
            {"{file}", "ustawienia.zmk"},  {"{notes}", "notatki.zmk"},
            {"{seed}", "modul.bin"},       {"{sample-seed}", "modul-jak-plik.bin"},
            {"{memory}", "pamiec.bin"},    {"{out}", "odczyt.zmk"},
            {"{document}", "odczyt.json"}, {"{backup}", "kopie"},
            {"{template}", "szablon.json"}};
        return dir.filePath(names.value(placeholder));
    }
    QStringList Expand(QStringList args, const QString& port) const {
        for (QString& arg : args) {
            arg.replace("{port}", port);
            if (arg.startsWith('{'))
                arg = Path(arg);
        }
        return args;
    }
    Configuration Loaded(const QString& path) const {
        const Expected<Configuration> loaded =
            LoadConfiguration(QFile::encodeName(path).toStdString());
        EXPECT_TRUE(loaded.ok()) << loaded.error();
        return loaded ? *loaded : Configuration{};
    }
    // The programming reached the module and its memory holds this image.
    void ModuleHolds(const TDeviceImage& image) {
        ASSERT_TRUE(module->WaitForLine("programmed"));
        EXPECT_TRUE(SameProgrammedBytes(FileBytes(Path("{memory}")), image));
    }
};

struct ModuleCase {
    const char* name;
    bool attached;        // false: no module, the port is /dev/velotar-no-such-port
    QStringList emulator; // the emulator's options
    QStringList args;
    int exit;
    QStringList out; // texts stdout holds
    QStringList err; // texts stderr holds
    std::function<void(ModuleFixture&, const CliRun&)> check;
};

// Test listings name the row, not its bytes.
void PrintTo(const ModuleCase& c, std::ostream* os) {
    *os << c.name;
}

class CliModule : public ::testing::TestWithParam<ModuleCase> {};

TEST_P(CliModule, EndsWithItsStatusAndReport) {
    const ModuleCase& c = GetParam();
    ModuleFixture f;
    QString port = QStringLiteral("/dev/velotar-no-such-port");
    if (c.attached) {
        f.module.emplace(f.Expand(c.emulator, QString()));
        ASSERT_FALSE(f.module->Path().isEmpty());
        port = f.module->Path();
    }
    const CliRun run = RunCli(f.Expand(c.args, port));
    ASSERT_TRUE(run.finished);
    ExpectEnded(run, c.exit, c.out, c.err);
    if (c.check)
        c.check(f, run);
}

const QString Done = QStringLiteral("Programowanie zakończone pomyślnie.");
const QString Verified = QStringLiteral("Weryfikacja: moduł zawiera wysłane ustawienia.");
const QString NoAnswer = QStringLiteral("Brak oprowiedzi z modułu.");
const QStringList Program = {"program", "--port", "{port}", "{file}"};

INSTANTIATE_TEST_SUITE_P(
    Emulator, CliModule,
    ::testing::Values(
        ModuleCase{"ProgramAndVerify",
                   true,
                   {"--save", "{memory}"},
                   Program,
                   0,
                   {Done, Verified},
                   {"Rozpoczęcie programowania.", "Postęp: 100% " + QString(52, '#'),
                    "zaladowane ustawienia z eprom"},
                   [](ModuleFixture& f, const CliRun& run) {
                       f.ModuleHolds(ImageOf(SampleSettings()));
                       // Not a terminal: one plain line per step, no bar.
                       EXPECT_FALSE(run.err.contains('\r'));
                       EXPECT_FALSE(run.out.contains("Postęp"));
                   }},
        ModuleCase{"ProgramWithoutVerification",
                   true,
                   {"--save", "{memory}"},
                   Program + QStringList{"--no-verify"},
                   0,
                   {Done},
                   {},
                   [](ModuleFixture& f, const CliRun& run) {
                       f.ModuleHolds(ImageOf(SampleSettings()));
                       EXPECT_FALSE(f.module->Lines().contains("rx *3*1"));
                       EXPECT_FALSE(run.out.contains("Weryfikacja"));
                   }},
        ModuleCase{"QuietSaysOnlyTheResult",
                   true,
                   {},
                   Program + QStringList{"-q"},
                   0,
                   {Done, Verified},
                   {},
                   [](ModuleFixture&, const CliRun& run) { EXPECT_EQ(run.err, QString()); }},
        // A template and this site's fields, the later of two equal keys winning.
        ModuleCase{
            "ProgramWithFieldsSet",
            true,
            {"--save", "{memory}"},
            Program + QStringList{"--set", "users[2].phone=+48111222333", "--set",
                                  "inputs[5].reaction_time=9", "--set=users[2].phone=+48500600700"},
            0,
            {Done, Verified},
            {},
            [](ModuleFixture& f, const CliRun&) { f.ModuleHolds(ImageOf(SampleWithThisSite())); }},
        // A template names a few fields; the rest is what the window
        // programs right after start-up, so nothing needs saying and
        // --strict has nothing to refuse.
        ModuleCase{"ProgramTheReadmesTemplate",
                   true,
                   {"--save", "{memory}"},
                   {"program", "--port", "{port}", "--strict", "{template}"},
                   0,
                   {Done, Verified},
                   {},
                   [](ModuleFixture& f, const CliRun& run) {
                       f.ModuleHolds(ImageOf(TemplateSettings()));
                       EXPECT_FALSE(run.err.contains("okno przyjmuje")) << run.err.toStdString();
                   }},
        // Polish letters go to the module in its code page.
        ModuleCase{"PolishTextsSet",
                   true,
                   {"--save", "{memory}"},
                   Program + QStringList{"--set", "inputs[1].reactions[1].sms_text=Włamanie, żółw"},
                   0,
                   {Done, Verified},
                   {},
                   [](ModuleFixture& f, const CliRun&) {
                       TSettings settings = SampleSettings();
                       settings.InputSmsText[0][0].assign("W\xB3"
                                                          "amanie, \xBF\xF3\xB3w");
                       f.ModuleHolds(ImageOf(settings));
                   }},
        // The access code counts only while the module may be programmed by
        // SMS; the PIN may be left empty (no PIN on the SIM card).
        ModuleCase{"ShortAccessCodeWithoutProgrammingBySms",
                   true,
                   {},
                   Program + QStringList{"--set", "sms_access_code=12", "--set", "pin="},
                   0,
                   {Done, Verified},
                   {},
                   nullptr},
        // The window's writer: its name, and the very bytes the window's
        // backup of this module has (it would add the names on screen).
        ModuleCase{"BackupBeforeProgramming",
                   true,
                   {"--load", "{seed}", "--save", "{memory}"},
                   Program + QStringList{"--backup", "{backup}"},
                   0,
                   {"Kopia ustawień modułu: ", Done, Verified},
                   {"Kopia zapasowa: odczyt ustawień modułu"},
                   [](ModuleFixture& f, const CliRun& run) {
                       f.ModuleHolds(ImageOf(SampleSettings()));
                       const QStringList backups = QDir(f.Path("{backup}")).entryList(QDir::Files);
                       ASSERT_EQ(backups.size(), 1) << backups.join(' ').toStdString();
                       EXPECT_TRUE(
                           QRegularExpression(QStringLiteral("^modul-\\d{4}-\\d\\d-\\d\\d_\\d\\d-"
                                                             "\\d\\d-\\d\\d\\.zmk$"))
                               .match(backups[0])
                               .hasMatch())
                           << backups[0].toStdString();
                       const QString path = QDir(f.Path("{backup}")).filePath(backups[0]);
                       EXPECT_TRUE(run.out.contains(path));
                       EXPECT_TRUE(f.Loaded(path) == FormerAsRead());

                       TDeviceImage read = FormerMemory();
                       std::fill(std::begin(read.Bytes) + 1700, std::end(read.Bytes), 0);
                       const Expected<std::string> windows = WriteModuleBackup(
                           QFile::encodeName(f.dir.filePath("okno")).toStdString(), read,
                           TUserNotes{}, std::time(nullptr));
                       ASSERT_TRUE(windows.ok()) << windows.error();
                       EXPECT_EQ(FileBytes(QString::fromStdString(*windows)), FileBytes(path));
                   }},
        // Saved as the module holds it: the zeros that the window would
        // show as its lower limits are said, not changed.
        ModuleCase{"ReadIntoASettingsFileWithNotes",
                   true,
                   {"--load", "{seed}"},
                   {"read", "--port", "{port}", "-o", "{out}", "--notes", "{notes}"},
                   0,
                   {"Ustawienia modułu zapisane w pliku"},
                   {"zaladowane ustawienia z eprom", "sms_send_attempts = 0: okno przyjmuje 1..10",
                    "calling_time = 0: okno przyjmuje 1..240"},
                   [](ModuleFixture& f, const CliRun&) {
                       EXPECT_TRUE(f.Loaded(f.Path("{out}")) == FormerAsRead(SampleNotes()));
                   }},
        ModuleCase{"ReadIntoADocument",
                   true,
                   {"--load", "{seed}"},
                   {"read", "--port", "{port}", "-o", "{document}", "--notes", "{notes}"},
                   0,
                   {"Ustawienia modułu zapisane w pliku"},
                   {},
                   [](ModuleFixture& f, const CliRun&) {
                       EXPECT_TRUE(FileBytes(f.Path("{document}")).startsWith("{"));
                       EXPECT_TRUE(f.Loaded(f.Path("{document}")) == FormerAsRead(SampleNotes()));
                   }},
        // The user's first number opens with its quote at image byte 120:
        // flipped, the module gives back no number at all.
        ModuleCase{"ModuleThatDoesNotKeepAByte",
                   true,
                   {"--flip", "120"},
                   Program,
                   1,
                   {Done, "Weryfikacja: moduł różni się od wysłanych ustawień w 1 polu.",
                    "(users[1].phone)", "„+48601234567”"},
                   {},
                   nullptr},
        ModuleCase{"VerifyAModuleThatHoldsTheFile",
                   true,
                   {"--load", "{sample-seed}"},
                   {"verify", "--port", "{port}", "{file}"},
                   0,
                   {Verified},
                   {},
                   nullptr},
        ModuleCase{"VerifyAModuleThatHoldsSomethingElse",
                   true,
                   {"--load", "{seed}"},
                   {"verify", "--port", "{port}", "{file}"},
                   1,
                   {"Weryfikacja: moduł różni się od wysłanych ustawień w ", "(users[2].phone)",
                    "(siren_time)"},
                   {},
                   nullptr},
        // The module holds no names, notes or reserved bytes: those of the
        // file are no difference.
        ModuleCase{"DiffAFileAgainstTheModuleThatHoldsIt",
                   true,
                   {"--load", "{sample-seed}"},
                   {"diff", "{file}", "port:{port}"},
                   0,
                   {"Bez różnic."},
                   {},
                   nullptr},
        ModuleCase{"DiffAFileAgainstAnotherModule",
                   true,
                   {"--load", "{seed}"},
                   {"diff", "{file}", "port:{port}"},
                   1,
                   {"(users[2].phone)", "port:", ": „+48700100200”", "Różnic: "},
                   {},
                   [](ModuleFixture& f, const CliRun& run) {
                       EXPECT_TRUE(run.out.contains(f.Path("{file}") + ": brak"))
                           << run.out.toStdString();
                       // Exactly what the two hold otherwise; no names or
                       // notes, which the module does not keep.
                       EXPECT_EQ(DifferingKeys(run.out).join(' ').toStdString(),
                                 "pin sms_send_attempts calling_time siren_time users[1].phone "
                                 "users[2].phone users[3].phone inputs[3].reactions[2].sms_text")
                           << run.out.toStdString();
                   }},
        ModuleCase{"SilentModuleWhileProgramming",
                   true,
                   {"--silent"},
                   Program,
                   3,
                   {},
                   {NoAnswer},
                   [](ModuleFixture&, const CliRun& run) { EXPECT_FALSE(run.out.contains(Done)); }},
        ModuleCase{"SilentModuleLeavesNoOutputFile",
                   true,
                   {"--silent"},
                   {"read", "--port", "{port}", "-o", "{out}"},
                   3,
                   {},
                   {NoAnswer},
                   [](ModuleFixture& f, const CliRun&) {
                       EXPECT_FALSE(QFile::exists(f.Path("{out}")));
                       // Not even a temporary file is left behind.
                       EXPECT_EQ(QDir(f.dir.path()).entryList(QDir::Files).size(), 5);
                   }},
        ModuleCase{"LineLostMidProgramming",
                   true,
                   {"--hangup", "frame4"},
                   Program,
                   3,
                   {},
                   {"Programowanie przerwane: ", "Najczęstsze przyczyny"},
                   nullptr},
        ModuleCase{"PortThatCannotBeOpened",
                   false,
                   {},
                   Program,
                   3,
                   {},
                   {"Unable to open com port",
                    "Nie ma portu /dev/velotar-no-such-port. Sprawdź, czy przejściówka"},
                   nullptr}),
    [](const ::testing::TestParamInfo<ModuleCase>& info) { return std::string(info.param.name); });

// The module's first answer split in two: the engine tells the start of
// programming for each piece (the window's log shows both), the plain
// course once.
TEST(CliCourse, AnAnswerInPiecesIsToldOnce) {
    ModuleFixture f;
    f.module.emplace(QStringList{"--hold", "start:2"});
    ASSERT_FALSE(f.module->Path().isEmpty());
    CliProcess cli({"program", "--no-verify", "--port", f.module->Path(), f.Path("{file}")});
    ASSERT_TRUE(f.module->WaitForLine("held start"));
    ASSERT_TRUE(cli.WaitForErr("postęp: ")) << cli.Err().toStdString();
    f.module->Release();
    ASSERT_TRUE(cli.WaitForFinished());
    EXPECT_EQ(cli.ExitCode(), 0) << cli.Err().toStdString();
    const QString err = cli.Err();
    EXPECT_EQ(err.count("Rozpoczęcie programowania."), 1) << err.toStdString();
    EXPECT_EQ(err.count("postęp: "), 1) << err.toStdString();
    EXPECT_EQ(err.count("Postęp: 100% "), 1) << err.toStdString();
    EXPECT_TRUE(cli.Out().contains(Done));
}

} // namespace

// velotar-cli against the module emulator: programming with and without
// verification, a backup first, reading into a file, a module that does
// not keep what it was sent, and the line's failures with their statuses.

#include "CliFixture.h"
#include "EmulatorProcess.h"
#include "Uplik.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <ostream>

namespace {

// What the module held before the command: other than the sample in a few
// fields, and a byte beyond the programmed ones that only a read brings.
TDeviceImage FormerMemory() {
    TSettings former{};
    SetDefaultSettings(former);
    former.UserPhone[1].assign("+48700100200");
    former.SirenTime = 7;
    TDeviceImage memory = ImageOf(former);
    memory.Bytes[1500] = 0x7E;
    return memory;
}

// The configuration a read of that module gives: a fresh record with what
// the image carries.
TSettings FormerAsRead() {
    TDeviceImage read = FormerMemory();
    std::fill(std::begin(read.Bytes) + 1700, std::end(read.Bytes), 0);
    TSettings settings{};
    SetDefaultSettings(settings);
    ImageToSettings(read, settings);
    return settings;
}

bool SameRecord(const TSettings& a, const TSettings& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SameRecord(const TUserNotes& a, const TUserNotes& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class ModuleFixture {
public:
    QTemporaryDir dir;
    std::optional<EmulatorProcess> module;

    ModuleFixture() {
        WriteConfiguration(Path("{file}"), SampleSettings());
        WriteConfiguration(Path("{notes}"), TSettings{}, SampleNotes());
        WriteMemory(Path("{seed}"), FormerMemory());
    }
    QString Path(const QString& placeholder) const {
        static const QMap<QString, QString> names = {
            {"{file}", "ustawienia.zmk"}, {"{notes}", "notatki.zmk"}, {"{seed}", "modul.bin"},
            {"{memory}", "pamiec.bin"},   {"{out}", "odczyt.zmk"},    {"{backup}", "kopie"}};
        return dir.filePath(names.value(placeholder));
    }
    QStringList Expand(QStringList args, const QString& port) const {
        for (QString& arg : args)
            arg = arg == "{port}" ? port : arg.startsWith('{') ? Path(arg) : arg;
        return args;
    }
    TSettings LoadedSettings(const QString& path, TUserNotes* notes = nullptr) const {
        TSettings settings{};
        TUserNotes loadedNotes{};
        LoadSettingsFile(QFile::encodeName(path).toStdString(), settings, loadedNotes);
        if (notes)
            *notes = loadedNotes;
        return settings;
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
    EXPECT_EQ(run.exitCode, c.exit) << run.err.toStdString();
    for (const QString& text : c.out)
        EXPECT_TRUE(run.out.contains(text)) << "stdout lacks: " << text.toStdString() << "\n"
                                            << run.out.toStdString();
    for (const QString& text : c.err)
        EXPECT_TRUE(run.err.contains(text)) << "stderr lacks: " << text.toStdString() << "\n"
                                            << run.err.toStdString();
    if (c.check)
        c.check(f, run);
}

const QString Done = QStringLiteral("Programowanie zakończone pomyślnie.");
const QString Verified = QStringLiteral("Weryfikacja: moduł zawiera wysłane ustawienia.");
const QString NoAnswer = QStringLiteral("Brak oprowiedzi z modułu.");
const QStringList Program = {"program", "--port", "{port}", "{file}"};

void ModuleHoldsTheSample(ModuleFixture& f, const CliRun&) {
    ASSERT_TRUE(f.module->WaitForLine("programmed"));
    EXPECT_TRUE(SameProgrammedBytes(FileBytes(f.Path("{memory}")), ImageOf(SampleSettings())));
}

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
                       ModuleHoldsTheSample(f, run);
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
                       ModuleHoldsTheSample(f, run);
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
        ModuleCase{"BackupBeforeProgramming",
                   true,
                   {"--load", "{seed}", "--save", "{memory}"},
                   Program + QStringList{"--backup", "{backup}"},
                   0,
                   {"Kopia ustawień modułu: ", Done, Verified},
                   {"Kopia zapasowa: odczyt ustawień modułu"},
                   [](ModuleFixture& f, const CliRun& run) {
                       ModuleHoldsTheSample(f, run);
                       const QStringList backups = QDir(f.Path("{backup}")).entryList(QDir::Files);
                       ASSERT_EQ(backups.size(), 1) << backups.join(' ').toStdString();
                       EXPECT_TRUE(backups[0].endsWith(".zmk"));
                       const QString path = QDir(f.Path("{backup}")).filePath(backups[0]);
                       EXPECT_TRUE(run.out.contains(path));
                       EXPECT_TRUE(SameRecord(f.LoadedSettings(path), FormerAsRead()));
                   }},
        ModuleCase{"ReadIntoASettingsFileWithNotes",
                   true,
                   {"--load", "{seed}"},
                   {"read", "--port", "{port}", "-o", "{out}", "--notes", "{notes}"},
                   0,
                   {"Ustawienia modułu zapisane w pliku"},
                   {"zaladowane ustawienia z eprom"},
                   [](ModuleFixture& f, const CliRun&) {
                       TUserNotes notes{};
                       EXPECT_TRUE(
                           SameRecord(f.LoadedSettings(f.Path("{out}"), &notes), FormerAsRead()));
                       EXPECT_TRUE(SameRecord(notes, SampleNotes()));
                   }},
        // The user's first number opens with its quote at image byte 120.
        ModuleCase{"ModuleThatDoesNotKeepAByte",
                   true,
                   {"--flip", "120"},
                   Program,
                   1,
                   {Done, "Weryfikacja: moduł zawiera inne dane niż wysłane (różnic: 1).",
                    "bajt 120: wysłano 0x22, w module 0xDD"},
                   {},
                   nullptr},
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
                       EXPECT_EQ(QDir(f.dir.path()).entryList(QDir::Files).size(), 3);
                   }},
        ModuleCase{"LineLostMidProgramming",
                   true,
                   {"--hangup", "frame4"},
                   Program,
                   3,
                   {},
                   {"Programowanie przerwane: "},
                   nullptr},
        ModuleCase{"PortThatCannotBeOpened",
                   false,
                   {},
                   Program,
                   3,
                   {},
                   {"Unable to open com port"},
                   nullptr}),
    [](const ::testing::TestParamInfo<ModuleCase>& info) { return std::string(info.param.name); });

} // namespace

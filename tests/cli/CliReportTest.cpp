// velotar-cli report through the real program, as the installer runs it: the
// PDF's text as poppler extracts it (labels, Polish letters, values; with
// --mask, not the hidden digits), its pages, and bad files and folders.

#include "CliFixture.h"
#include "ConfigurationFile.h"
#include "PdfText.h"
#include "SampleConfigurations.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Each test gets this fixture with a fresh temporary folder; every input, template and PDF of the
// test is written into it.
class CliReport : public ::testing::Test {
protected:
    // QTemporaryDir removes the folder and its contents when the fixture is destroyed, so no test
    // sees files left by another.
    QTemporaryDir dir;

    // The name is read as Latin-1, so only plain ASCII names come out unchanged.
    QString PathOf(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // Writes the configuration with the program's own saver, so the report reads exactly what the
    // tool would save. A failed save is only recorded, and the path is still returned, so the
    // later report step fails too.
    QString Saved(const Configuration& config, const char* name) const {
        const QString path = PathOf(name);
        // encodeName turns the path into the local 8-bit form that the std::string API expects.
        const Status saved = SaveConfiguration(config, QFile::encodeName(path).toStdString());
        EXPECT_TRUE(saved) << saved.error();
        return path;
    }

    // A template of one line: everything else from the defaults.
    QString DefaultsDocument() const {
        // The QFile is closed when it goes out of scope at return, which flushes the line before
        // any report reads it.
        const QString path = PathOf("domyslne.json");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\"velotar\": 1}\n");
        return path;
    }

    // Runs the report; the PDF's text flattened to single spaces.
    QString Report(const QString& file, const QStringList& options = {}) {
        // Each call writes to the same raport.pdf and deletes the old one first. This way the text
        // read back always comes from this run and never from an earlier call in the same test.
        const QString pdf = PathOf("raport.pdf");
        QFile::remove(pdf);
        const CliRun run = RunCli(QStringList{"report", file, "-o", pdf} + options);
        EXPECT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        // Only the start of stdout is checked, so text after the path is allowed.
        EXPECT_TRUE(run.out.startsWith("Raport zapisany w pliku " + pdf)) << run.out.toStdString();
        EXPECT_EQ(run.err, QString());
        return PdfText::Flat(PdfText::Text(pdf));
    }
};

// One expected fragment. The name labels the failure message, and the text is UTF-8 so the Polish
// letters and typographic quotes survive.
struct Said {
    const char* name;
    const char* text;
};

// Lets gtest print a parameter by its names instead of raw pointers.
void PrintTo(const Said& s, std::ostream* os) { *os << s.name; }

class CliReportOfAFullConfiguration : public CliReport,
                                      public ::testing::WithParamInterface<std::vector<Said>> {};

// Each parameter saves and reports the full sample again and then checks only its own section's
// fragments.
TEST_P(CliReportOfAFullConfiguration, SaysWhatItHolds) {
    const QString text = Report(Saved(Samples::FullConfiguration(), "osiedle.zmk"));
    ASSERT_FALSE(text.isEmpty());
    for (const Said& said : GetParam())
        EXPECT_TRUE(text.contains(QString::fromUtf8(said.text)))
            << said.name << ": \"" << said.text << "\" missing";
}

// The name is picked by the instantiation's index, so this list must keep the count and order of
// the Values below.
std::string SectionName(const ::testing::TestParamInfo<std::vector<Said>>& info) {
    static const char* const names[] = {"Basic", "Users", "Inputs", "SpecialInputs", "Outputs", "Clip"};
    return names[info.index];
}

// Taken by the report's section; short enough to stay on one line of a cell.
INSTANTIATE_TEST_SUITE_P(
    Sections, CliReportOfAFullConfiguration,
    ::testing::Values(
        std::vector<Said>{{"Title", "Konfiguracja modułu GSM"},
                          {"FileName", "osiedle.zmk"},
                          {"Version", "Velotar 0.9"},
                          {"PinLabel", "Pin karty"},
                          {"Pin", "„1234”"},
                          {"Centre", "„+48601000310”"},
                          {"AccessCode", "Kod dostępu przez SMS „4321”"},
                          {"Attempts", "ilość prób wysłania sms-a"},
                          {"ArmingTime", "czas uzbrajania"}},
        std::vector<Said>{{"Tab", "numery telefonów"},
                          {"User", "Użytkownik 3"},
                          {"Phone", "„+48602000311”"},
                          {"PolishLetters", "Żółkiewski"},
                          {"Notes", "Łąkowa"},
                          {"Quoted", "Ochrona „Sokół” Sp. z o.o."}},
        std::vector<Said>{{"Tab", "Wejścia"},
                          {"GroundInput", "Wejście 7 (-)"},
                          {"SupplyInput", "Wejście 8 (+)"},
                          {"SupplyEdge", "zanik +12V"},
                          {"GroundEdge", "podanie masy"},
                          {"ReactionTime", "40 × 0,1 s"},
                          {"LockTime", "8 × 10 s"},
                          {"Headers", "Reakcja wyjść Powiadomienie"},
                          {"Outputs", "syrena"},
                          {"Clip", "; CLIP: Jan"},
                          {"SmsText", "Dzwoń!”"}},
        std::vector<Said>{{"Tab", "Wejścia specjalne"},
                          {"Panic", "Wejście napadowe"},
                          {"Arming", "Wejście uzbrajające"},
                          {"Text", "ALARM!”"}},
        std::vector<Said>{{"Tab", "Wyjścia"},
                          {"SmsSwitching", "załącz/wyłącz wyjście 2 SMSsem"},
                          {"OnCode", "Kod załączenia „Z1”"},
                          {"OffCode", "Kod wyłączenia „W2”"},
                          {"OffTime", "120 s"},
                          {"Confirmation", "Potwierdzenie reakcji wyjścia"}},
        std::vector<Said>{{"Group", "Ustawienia clipa"},
                          {"Calling", "Dzwoń przez 30 s"},
                          {"Actions", "Zmień stan na Wy 2"},
                          {"Pages", "Strona 4 z 4"}}),
    SectionName);

// With the phone +48602000311, the nine digits after +48 lose all but the last two, giving +48
// followed by seven dots and 11. The PIN and access code are replaced in full.
TEST_F(CliReport, MaskHidesTheMiddleDigitsAndTheCodes) {
    const QString text = Report(Saved(Samples::FullConfiguration(), "osiedle.zmk"), {"--mask"});
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(text.contains(u"„+48•••••••11”"));
    EXPECT_TRUE(text.contains(u"Pin karty „••••”"));
    // Fragments of the plain phone numbers and codes must not appear anywhere, not just in the
    // masked spot.
    for (const char* hidden : {"1234", "4321", "6020003", "602000311", "602000314"})
        EXPECT_FALSE(text.contains(QLatin1StringView(hidden))) << hidden;
    EXPECT_TRUE(text.contains(u"„+48601000310”")) << "the SMS centre is no secret";
}

// The one-line template yields 2 pages and the full sample yields 4. Both share raport.pdf, which
// each Report call replaces.
TEST_F(CliReport, CountsItsPagesOnEveryPage) {
    for (const auto& [file, pages] :
         {std::pair(DefaultsDocument(), 2), std::pair(Saved(Samples::FullConfiguration(), "pelna.zmk"), 4)}) {
        const QString text = Report(file);
        const QString pdf = PathOf("raport.pdf");
        EXPECT_EQ(PdfText::Pages(pdf), pages) << file.toStdString();
        // The footer is checked page by page, so a total that is wrong on any single page fails.
        for (int page = 1; page <= pages; ++page)
            EXPECT_TRUE(PdfText::Text(pdf, page).contains(QStringLiteral("Strona %1 z %2").arg(page).arg(pages)))
                << file.toStdString() << " page " << page;
    }
}

TEST_F(CliReport, NamesEveryUnusedReaction) {
    const QString text = Report(DefaultsDocument());
    // The template leaves every reaction unset. The expected count, 24, is written as the sum of
    // three products so that each term can be matched to its part of the report.
    EXPECT_EQ(text.count(u"brak reakcji"), 8 * 2 + 2 * 2 + 2 * 2);
}

struct BadCase {
    const char* name;
    const char* input;  // in the folder, or as it is when absolute
    const char* output; // the same
    const char* message;
};

class CliReportRefuses : public CliReport, public ::testing::WithParamInterface<BadCase> {};

TEST_P(CliReportRefuses, WithExitTwoAndNoFile) {
    const BadCase& c = GetParam();
    // A valid file and a damaged one are both present, so the cases differ only in which input and
    // output they name.
    Saved(Samples::FullConfiguration(), "osiedle.zmk");
    QFile damaged(PathOf("uszkodzony.zmk"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("to nie jest plik ustawien");
    damaged.close();
    // Absolute paths are taken as they are, and all others are placed in the test folder.
    const auto path = [&](const char* p) {
        return p[0] == '/' ? QString::fromLatin1(p) : PathOf(p);
    };
    // A snapshot that includes hidden entries, so a leftover temporary or partial file also makes
    // the test fail.
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    const CliRun run = RunCli({"report", path(c.input), "-o", path(c.output)});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
    EXPECT_EQ(run.out, QString());
    // Checked as well as the snapshot, because an absolute output path lies outside the folder.
    EXPECT_FALSE(QFile::exists(path(c.output)));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before)
        << "something was left in the folder";
}

// The /proc case relies on the system refusing to create a new file there.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliReportRefuses,
    ::testing::Values(
        BadCase{"MissingFile", "nie-ma.zmk", "raport.pdf", "nie-ma.zmk"},
        BadCase{"DamagedFile", "uszkodzony.zmk", "raport.pdf", "uszkodzony.zmk"},
        BadCase{"MissingFolder", "osiedle.zmk", "nie-ma/raport.pdf", "Nie można zapisać pliku"},
        BadCase{"FolderNobodyWrites", "osiedle.zmk", "/proc/raport.pdf", "Nie można zapisać pliku"}),
    [](const auto& info) { return std::string(info.param.name); });

// With no -o, the command stops with exit code 2 and names the missing --output option on stderr.
TEST_F(CliReport, WantsItsOutput) {
    const CliRun run = RunCli({"report", Saved(Samples::FullConfiguration(), "osiedle.zmk")});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(u"--output")) << run.err.toStdString();
}

} // namespace

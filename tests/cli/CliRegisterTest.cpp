// velotar-cli's register of sites through the real program: the site
// commands and how SITE is named, the history with its differences and one
// version into a file, programming and reading recorded as versions against
// the module emulator, which site a module belongs to, import and export,
// and a register that is damaged, missing or cannot take a write.
//
// Every test starts from the same small register, built through the
// register's own class before the program runs:
//   1 Kowalscy    ul. Lipowa 3, Kraków; versions 1 and 2 (siren time changed)
//   2 Nowak sklep Rynek 1, Wieliczka;   version 1 (another first user's phone)
//   3 Nowak dom   no versions
//   4 Zieliński   archived

#include "CliFixture.h"
#include "ConfigurationFile.h"
#include "EmulatorProcess.h"
#include "LocalRegister.h"
#include "RegisterSentences.h"
#include "WindowLimits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <optional>
#include <ostream>
#include <sys/resource.h>

namespace {

// Seed sets this as the register's installer before any site exists, so rows expect it as a site's
// created_by, as a version's installer and in the text of show and history.
const QString Installer = QStringLiteral("Jan Nowak");

// Version 1 of Kowalscy is the plain sample; the diff row expects siren_time 42 there against 55
// in version 2.
TSettings KowalscyFirst() {
    return SampleSettings();
}

// Differs from KowalscyFirst only in SirenTime, so the history and diff rows find exactly one
// change, siren_time.
TSettings KowalscyLatest() {
    TSettings settings = SampleSettings();
    settings.SirenTime = 55;
    return settings;
}

// Differs from the sample only in the first user's phone, which the output names users[1].phone;
// reading this image against Kowalscy version 2 gives two differing fields, this phone and
// siren_time.
TSettings NowakSklep() {
    TSettings settings = SampleSettings();
    settings.UserPhone[0].assign("+48602999888");
    return settings;
}

// Compares the two structs byte for byte, so notes count as equal only when every byte of the
// struct matches.
bool SameNotes(const TUserNotes& a, const TUserNotes& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Every version that Seed records goes through here, so each has the event SavedFromScreen, which
// the output shows as "zapisano z ekranu" or as "saved" in JSON, and each carries SampleNotes.
VersionInput Saved(const TSettings& settings) {
    VersionInput input;
    input.event = VersionEvent::SavedFromScreen;
    input.configuration = Configuration{settings, SampleNotes()};
    return input;
}

// One register in a temporary directory per test, with the files that rows refer to by
// placeholder. module stays empty unless a row starts the emulator, and its Path then serves as
// the port.
class RegisterFixture {
public:
    QTemporaryDir dir;
    std::optional<EmulatorProcess> module;

    // Seed must run before the copy to {newer} below, because that copy takes the seeded register
    // file with it.
    RegisterFixture() {
        Seed();

        // The settings file holds the same configuration as Kowalscy version 2, so programming it
        // with --site records version 3, and the read rows find nothing changed against version 2.
        WriteConfiguration(Path("{kowalscy.zmk}"), KowalscyLatest(), SampleNotes());
        // Memory images for the emulator's --load: the module as version 2 of Kowalscy, as version
        // 1, as Nowak sklep's only version, and as the window's start configuration, which no site
        // holds.
        WriteMemory(Path("{kowalscy-latest}"), ImageOf(KowalscyLatest()));
        WriteMemory(Path("{kowalscy-first}"), ImageOf(KowalscyFirst()));
        WriteMemory(Path("{nowak-sklep}"), ImageOf(NowakSklep()));
        WriteMemory(Path("{nobodys}"), ImageOf(Catalogue::WindowStartConfiguration().settings));
        // A register of a later Velotar: a schema this one does not know.
        QFile::copy(Path("{register}"), Path("{newer}"));
        {
            // A named connection keeps this apart from any other; the QSqlDatabase lives in the
            // block so that no handle is left when removeDatabase runs below, as Qt asks of
            // removeDatabase.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "newer");
            db.setDatabaseName(Path("{newer}"));
            // The user_version 99 set here is the schema number that the newer-register error
            // quotes ("schemat 99").
            EXPECT_TRUE(db.open() &&
                        db.exec(QStringLiteral("PRAGMA user_version = 99")).lastError().type() ==
                            QSqlError::NoError);
            db.close();
        }
        QSqlDatabase::removeDatabase("newer");
        // 200 copies of one text line, which is no SQLite file; the damaged-register row compares
        // the file with exactly these bytes afterwards.
        QFile damaged(Path("{damaged}"));
        if (damaged.open(QIODevice::WriteOnly))
            damaged.write(QByteArray("to nie jest rejestr\n").repeated(200));
    }

    // The register every test starts from (closed again, so that a copy of
    // its file holds everything).
    void Seed() const {
        // The directory is new, so this opens a register at a path where none exists yet and fills
        // it; the register is closed again when reg goes out of scope at the end of Seed.
        std::unique_ptr<LocalRegister> reg = Open();
        // Set before any site is added, so each site and version below records this installer.
        EXPECT_TRUE(reg->SetInstaller(Installer).ok());
        // Returns the number the register gives the new site; the four sites get 1 to 4 in the
        // order added, which every row relies on, and the next site added is 5.
        const auto add = [&](const QString& name, const QString& address) {
            return reg->AddSite({name, address, {}, {}})->number;
        };
        const int kowalscy =
            add(QStringLiteral("Kowalscy"), QStringLiteral("ul. Lipowa 3, Kraków"));
        // Recorded in this order, so version 1 is the first settings and version 2 the latest,
        // with siren_time as the only difference.
        reg->RecordVersion(kowalscy, Saved(KowalscyFirst()));
        reg->RecordVersion(kowalscy, Saved(KowalscyLatest()));
        const int nowak = add(QStringLiteral("Nowak sklep"), QStringLiteral("Rynek 1, Wieliczka"));
        reg->RecordVersion(nowak, Saved(NowakSklep()));
        add(QStringLiteral("Nowak dom"), {});
        // Added and at once archived: site 4 has no versions and two revisions, the first not
        // archived and the second archived, which ShowAsJson checks.
        reg->ArchiveSite(add(QStringLiteral("Zieliński"), {}));
    }

    // Placeholders map to file names in the temporary directory; {memory}, {out}, {version.zmk}
    // and {version.json} are written only by the emulator or the program, and {missing} must never
    // exist.
    QString Path(const QString& placeholder) const {
        static const QMap<QString, QString> names = {{"{register}", "rejestr.sqlite"},
                                                     {"{kowalscy.zmk}", "kowalscy.zmk"},
                                                     {"{kowalscy-latest}", "kowalscy-2.bin"},
                                                     {"{kowalscy-first}", "kowalscy-1.bin"},
                                                     {"{nowak-sklep}", "nowak.bin"},
                                                     {"{nobodys}", "niczyj.bin"},
                                                     {"{memory}", "pamiec.bin"},
                                                     {"{out}", "odczyt.zmk"},
                                                     {"{version.zmk}", "wersja.zmk"},
                                                     {"{version.json}", "wersja.json"},
                                                     {"{damaged}", "uszkodzony.sqlite"},
                                                     {"{newer}", "nowszy.sqlite"},
                                                     {"{missing}", "brak.sqlite"}};
        return dir.filePath(names.value(placeholder));
    }

    // Each call opens a fresh handle, so checks see what the program's process wrote; a failed
    // open is recorded as a test failure and gives nullptr.
    std::unique_ptr<LocalRegister> Open() const {
        RegisterResult<std::unique_ptr<LocalRegister>> opened =
            LocalRegister::Open(Path("{register}"));
        EXPECT_TRUE(opened.ok());
        return opened ? std::move(opened).value() : nullptr;
    }

    // The arguments with the placeholders filled in, and this register.
    QStringList Expand(QStringList args, const QString& port) const {
        // "{port}" is replaced anywhere inside an argument, so "port:{port}" becomes "port:"
        // followed by the emulator's path; only an argument that as a whole starts with '{' after
        // that is taken for a file placeholder.
        for (QString& arg : args) {
            arg.replace("{port}", port);
            if (arg.startsWith('{'))
                arg = Path(arg);
        }
        // Rows that name their own --register, such as {missing}, {damaged} or {newer}, keep it;
        // its placeholder is already a path from the loop above.
        if (!args.contains(QStringLiteral("--register")))
            args << QStringLiteral("--register") << Path("{register}");
        return args;
    }

    // A failed read is recorded as a test failure and gives an empty history, so size checks fail
    // too.
    std::vector<HistoryEntry> History(int site) const {
        RegisterResult<std::vector<HistoryEntry>> history = Open()->History(site);
        EXPECT_TRUE(history.ok());
        return history ? *history : std::vector<HistoryEntry>{};
    }
    // Site and Version dereference the register's results without a check, for sites and versions
    // the seeding or the row made.
    SiteSummary Site(int site) const { return Open()->Site(site)->summary; }
    VersionEntry Version(int site, int number) const {
        return Open()->Version(site, number)->entry;
    }
};

// One row: exit is the status the program must end with, and every text in out and err must appear
// in stdout and stderr; check, when set, runs after those with the fixture and the run.
struct RegisterCase {
    const char* name;
    QStringList emulator; // the emulator's options; empty: no module
    QStringList args;
    int exit;
    QStringList out; // texts stdout holds
    QStringList err; // texts stderr holds
    std::function<void(RegisterFixture&, const CliRun&)> check;
};

// gtest finds this through argument-dependent lookup and prints the row's name instead of the
// struct's bytes in failure messages.
void PrintTo(const RegisterCase& c, std::ostream* os) {
    *os << c.name;
}

class CliRegister : public ::testing::TestWithParam<RegisterCase> {};

// Each row gets its own fixture, so a row that writes to the register leaves the others' register
// untouched.
TEST_P(CliRegister, EndsWithItsStatusAndWords) {
    const RegisterCase& c = GetParam();
    RegisterFixture f;
    // Rows without a module still get a value for {port}: a path that names no device.
    QString port = QStringLiteral("/dev/velotar-no-such-port");
    if (!c.emulator.isEmpty()) {
        QStringList options = c.emulator;
        // The emulator's file options ({memory}, {kowalscy-latest} and the like) become paths in
        // this fixture's directory.
        for (QString& option : options)
            if (option.startsWith('{'))
                option = f.Path(option);
        f.module.emplace(options);
        // An empty path means the emulator did not come up, and the row stops here.
        ASSERT_FALSE(f.module->Path().isEmpty());
        port = f.module->Path();
    }
    const CliRun run = RunCli(f.Expand(c.args, port));
    // A run that did not finish stops the row before its status or texts are read.
    ASSERT_TRUE(run.finished);
    ExpectEnded(run, c.exit, c.out, c.err);
    if (c.check)
        c.check(f, run);
}

// The emulator that answers, for rows that only need some module there.
const QStringList AnyModule = {"--save", "{memory}"};

// Parse errors are not checked here: QJsonDocument::fromJson gives a null document, whose array()
// and object() are empty, so the size and value checks in the rows fail instead.
QJsonDocument Json(const QString& text) {
    return QJsonDocument::fromJson(text.toUtf8());
}

// Across the rows, status 0 is success, 1 a result that differs or matches nothing, 2 a refused
// command, unknown site or version, or unusable register, and 3 a module that does not answer.
INSTANTIATE_TEST_SUITE_P(
    Sites, CliRegister,
    ::testing::Values(
        // Quotes, a semicolon and SQL are a name like any other.
        RegisterCase{"AddPrintsOnlyTheNumber",
                     {},
                     {"site", "add", "Wiśniewscy \"; DROP TABLE sites; --", "--address",
                      "ul. Długa 5", "--sim", "+48 600 700 800", "--notes", ""},
                     0,
                     {},
                     {},
                     [](RegisterFixture& f, const CliRun& run) {
                         // Only the new site's number, 5 after the four seeded ones, and a
                         // newline; the stored details hold the quotes, semicolon and SQL exactly
                         // as given.
                         EXPECT_EQ(run.out, QStringLiteral("5\n"));
                         EXPECT_EQ(f.Site(5).details,
                                   (SiteDetails{"Wiśniewscy \"; DROP TABLE sites; --",
                                                "ul. Długa 5", "+48 600 700 800", ""}));
                     }},
        RegisterCase{"AddRefusesAnEmptyName", {}, {"site", "add", ""}, 2, {}, {}, nullptr},
        RegisterCase{"ListLeavesArchivedOut",
                     {},
                     {"site", "list"},
                     0,
                     {"Kowalscy", "ul. Lipowa 3, Kraków", "wersja 2: zapisano z ekranu",
                      "Nowak dom", "brak wersji"},
                     {},
                     [](RegisterFixture&, const CliRun& run) {
                         // Without --archived the list leaves site 4 out.
                         EXPECT_FALSE(run.out.contains("Zieliński"));
                     }},
        RegisterCase{"ListByAWordOfTheAddress",
                     {},
                     {"site", "list", "wieliczka"},
                     0,
                     {"Nowak sklep"},
                     {},
                     [](RegisterFixture&, const CliRun& run) {
                         // "wieliczka" in lower case matches the address "Rynek 1, Wieliczka", so
                         // matching ignores case; neither other site's name or address holds the
                         // word.
                         EXPECT_FALSE(run.out.contains("Kowalscy"));
                         EXPECT_FALSE(run.out.contains("Nowak dom"));
                     }},
        RegisterCase{"ListWithNoMatch",
                     {},
                     {"site", "list", "Gdańsk"},
                     1,
                     {},
                     {"żaden obiekt nie pasuje do „Gdańsk”"},
                     nullptr},
        RegisterCase{"ListTheArchive",
                     {},
                     {"site", "list", "--archived"},
                     0,
                     {"Zieliński"},
                     {},
                     [](RegisterFixture&, const CliRun& run) {
                         // --archived lists only the archive, so the live sites are left out.
                         EXPECT_FALSE(run.out.contains("Kowalscy"));
                     }},
        RegisterCase{"ListAsJson",
                     {},
                     {"site", "list", "--json", "Nowak"},
                     0,
                     {},
                     {},
                     [](RegisterFixture&, const CliRun& run) {
                         // "Nowak" matches sites 2 and 3, listed by number. Site 3 has no
                         // versions, so its last_event is JSON null instead of a missing or empty
                         // string.
                         const QJsonArray sites = Json(run.out).array();
                         ASSERT_EQ(sites.size(), 2) << run.out.toStdString();
                         EXPECT_EQ(sites[0].toObject()["number"].toInt(), 2);
                         EXPECT_EQ(sites[0].toObject()["name"].toString(), "Nowak sklep");
                         EXPECT_EQ(sites[0].toObject()["address"].toString(), "Rynek 1, Wieliczka");
                         EXPECT_EQ(sites[0].toObject()["latest_version"].toInt(), 1);
                         EXPECT_EQ(sites[0].toObject()["last_event"].toString(), "saved");
                         EXPECT_TRUE(sites[1].toObject()["last_event"].isNull());
                         EXPECT_FALSE(sites[1].toObject()["archived"].toBool());
                     }},
        RegisterCase{"ShowWithTheChangesOfTheDetails",
                     {},
                     {"site", "show", "1"},
                     0,
                     {"Obiekt 1: Kowalscy", "ul. Lipowa 3, Kraków", "(Jan Nowak)",
                      "założono: nazwa „Kowalscy”; adres „ul. Lipowa 3, Kraków”", "2 z ",
                      "zapisano z ekranu"},
                     {},
                     nullptr},
        RegisterCase{"ShowAsJson",
                     {},
                     {"site", "show", "Zieliński", "--json"},
                     0,
                     {},
                     {},
                     [](RegisterFixture&, const CliRun& run) {
                         // An archived site is still found by its name for show; its two revisions
                         // are the creation and the archiving.
                         const QJsonObject site = Json(run.out).object();
                         EXPECT_EQ(site["number"].toInt(), 4);
                         EXPECT_TRUE(site["archived"].toBool());
                         EXPECT_EQ(site["created_by"].toString(), Installer);
                         const QJsonArray revisions = site["revisions"].toArray();
                         ASSERT_EQ(revisions.size(), 2);
                         EXPECT_FALSE(revisions[0].toObject()["archived"].toBool());
                         EXPECT_TRUE(revisions[1].toObject()["archived"].toBool());
                     }},
        // An empty value clears a detail; what is not given stays.
        RegisterCase{
            "EditKeepsThePreviousDetails",
            {},
            {"site", "edit", "Kowalscy", "--address", "", "--notes", "klucz u sąsiada"},
            0,
            {"Obiekt 1 (Kowalscy): zmieniono adres, notatki."},
            {},
            [](RegisterFixture& f, const CliRun&) {
                // --address "" clears the address, --notes sets the notes, and the name and the
                // empty SIM stay; the edit adds a second revision and the first still holds the
                // old address.
                EXPECT_EQ(f.Site(1).details, (SiteDetails{"Kowalscy", "", "", "klucz u sąsiada"}));
                // The register is read again in this process, after the program ended, to see the
                // revisions it stored.
                const SiteRecord record = *f.Open()->Site(1);
                ASSERT_EQ(record.revisions.size(), 2u);
                EXPECT_EQ(record.revisions[0].details.address, "ul. Lipowa 3, Kraków");
            }},
        RegisterCase{"EditWithNothingToChange",
                     {},
                     {"site", "edit", "1"},
                     2,
                     {},
                     {"podaj, co zmienić"},
                     nullptr},
        RegisterCase{"ArchiveKeepsTheHistory",
                     {},
                     {"site", "archive", "Kowalscy"},
                     0,
                     {"Obiekt 1 (Kowalscy) przeniesiono do archiwum"},
                     {},
                     [](RegisterFixture& f, const CliRun&) {
                         // Archiving leaves both versions in the history.
                         EXPECT_TRUE(f.Site(1).archived);
                         EXPECT_EQ(f.History(1).size(), 2u);
                     }},
        RegisterCase{"HistoryNewestLast",
                     {},
                     {"history", "Kowalscy"},
                     0,
                     {"Obiekt 1: Kowalscy", "Jan Nowak", "zapisano z ekranu", "1: siren_time"},
                     {},
                     [](RegisterFixture&, const CliRun& run) {
                         // Searching for "\n1 " and "\n2 " finds the lines that begin with the
                         // version numbers, so version 1's line must come before version 2's.
                         EXPECT_LT(run.out.indexOf("\n1 "), run.out.indexOf("\n2 "))
                             << run.out.toStdString();
                     }},
        RegisterCase{"HistoryAsJson",
                     {},
                     {"history", "1", "--json"},
                     0,
                     {},
                     {},
                     [](RegisterFixture& f, const CliRun& run) {
                         // Version 2 lists one change, siren_time, against version 1, and version
                         // 1 lists none since no version comes before it; zmk_sha256 must equal
                         // the hash the register keeps for version 2.
                         const QJsonObject history = Json(run.out).object();
                         EXPECT_EQ(history["site"].toObject()["name"].toString(), "Kowalscy");
                         const QJsonArray versions = history["versions"].toArray();
                         ASSERT_EQ(versions.size(), 2) << run.out.toStdString();
                         EXPECT_EQ(versions[1].toObject()["number"].toInt(), 2);
                         EXPECT_EQ(versions[1].toObject()["event"].toString(), "saved");
                         EXPECT_EQ(versions[1].toObject()["installer"].toString(), Installer);
                         EXPECT_EQ(versions[1].toObject()["zmk_sha256"].toString(),
                                   f.Version(1, 2).zmkHash);
                         const QJsonArray changes = versions[1].toObject()["changes"].toArray();
                         ASSERT_EQ(changes.size(), 1);
                         EXPECT_EQ(changes[0].toObject()["key"].toString(), "siren_time");
                         EXPECT_TRUE(versions[0].toObject()["changes"].toArray().isEmpty());
                     }},
        RegisterCase{"DiffOfTwoVersions",
                     {},
                     {"history", "Kowalscy", "--diff", "1", "2"},
                     1,
                     {"(siren_time)", "wersja 1: 42", "wersja 2: 55", "Różnic: 1."},
                     {},
                     nullptr},
        RegisterCase{"DiffOfAVersionWithItself",
                     {},
                     {"history", "Kowalscy", "--diff", "2", "2"},
                     0,
                     {"Bez różnic."},
                     {},
                     nullptr},
        RegisterCase{"DiffWithAVersionThatIsNone",
                     {},
                     {"history", "Kowalscy", "--diff", "1", "7"},
                     2,
                     {},
                     {"7"},
                     nullptr},
        // The very bytes the register keeps.
        RegisterCase{"GetAVersionAsASettingsFile",
                     {},
                     {"history", "1", "--get", "1", "-o", "{version.zmk}"},
                     0,
                     {"Wersja 1 obiektu 1 (Kowalscy) zapisana w pliku"},
                     {},
                     [](RegisterFixture& f, const CliRun&) {
                         // The written file must equal the stored .zmk bytes exactly, with no
                         // conversion on the way out.
                         const StoredVersion stored = *f.Open()->Version(1, 1);
                         const QByteArray bytes = FileBytes(f.Path("{version.zmk}"));
                         EXPECT_EQ(bytes,
                                   QByteArray(reinterpret_cast<const char*>(stored.zmk.data()),
                                              qsizetype(stored.zmk.size())));
                     }},
        RegisterCase{"GetAVersionAsADocument",
                     {},
                     {"history", "1", "--get", "2", "-o", "{version.json}"},
                     0,
                     {},
                     {},
                     [](RegisterFixture& f, const CliRun&) {
                         // Asked for a .json file instead of a .zmk, the program writes a document
                         // that LoadConfiguration reads back as version 2: siren time 55 and
                         // SampleNotes' first user name.
                         const Expected<Configuration> loaded = LoadConfiguration(
                             QFile::encodeName(f.Path("{version.json}")).toStdString());
                         ASSERT_TRUE(loaded.ok()) << loaded.error();
                         EXPECT_EQ(loaded->settings.SirenTime, 55);
                         EXPECT_EQ(loaded->notes.User[0].Name.str(), "Jan Kowalski");
                     }},
        RegisterCase{"GetWithoutAFile", {}, {"history", "1", "--get", "1"}, 2, {}, {"-o"}, nullptr},
        // A reading command never makes a register where there was none.
        RegisterCase{"NoRegisterThere",
                     {},
                     {"site", "list", "--register", "{missing}"},
                     2,
                     {},
                     {"Nie ma rejestru", "brak.sqlite"},
                     [](RegisterFixture& f, const CliRun&) {
                         // A reading command fails with status 2 and leaves no file at the missing
                         // path.
                         EXPECT_FALSE(QFile::exists(f.Path("{missing}")));
                     }},
        RegisterCase{"ADamagedRegisterIsNamedAndLeftAlone",
                     {},
                     {"site", "add", "Nowi", "--register", "{damaged}"},
                     2,
                     {},
                     {"uszkodzony.sqlite", "Nic w nim nie zmieniono"},
                     [](RegisterFixture& f, const CliRun&) {
                         // After refusing the write, the damaged file still holds exactly the
                         // bytes the fixture wrote.
                         EXPECT_EQ(FileBytes(f.Path("{damaged}")),
                                   QByteArray("to nie jest rejestr\n").repeated(200));
                     }},
        RegisterCase{
            "ANewerRegisterIsReadButNotWritten",
            {},
            {"site", "add", "Nowi", "--register", "{newer}"},
            2,
            {},
            {"nowszy.sqlite", "nowsza wersja programu Velotar", "tylko do odczytu"},
            [](RegisterFixture& f, const CliRun&) {
                // The refused add left the newer register readable: a plain list succeeds on it,
                // shows the seeded Kowalscy and has no "Nowi".
                const CliRun list = RunCli({"site", "list", "--register", f.Path("{newer}")});
                EXPECT_EQ(list.exitCode, 0) << list.err.toStdString();
                EXPECT_TRUE(list.out.contains("Kowalscy"));
                EXPECT_FALSE(list.out.contains("Nowi"));
            }}),
    [](const auto& info) { return std::string(info.param.name); });

// SITE is a number or a word that names one site; every command that takes
// one names it the same way.
INSTANTIATE_TEST_SUITE_P(
    SiteNamed, CliRegister,
    ::testing::Values(
        RegisterCase{
            "ByNumber", {}, {"site", "show", "2"}, 0, {"Obiekt 2: Nowak sklep"}, {}, nullptr},
        RegisterCase{"ByAWordOfTheName",
                     {},
                     {"site", "show", "kowalscy"},
                     0,
                     {"Obiekt 1: Kowalscy"},
                     {},
                     nullptr},
        RegisterCase{"ByTheBeginningOfAWordOfTheAddress",
                     {},
                     {"history", "Lipow"},
                     0,
                     {"Obiekt 1: Kowalscy"},
                     {},
                     nullptr},
        RegisterCase{"ByWordsThatTogetherNameOne",
                     {},
                     {"site", "show", "Nowak dom"},
                     0,
                     {"Obiekt 3: Nowak dom"},
                     {},
                     nullptr},
        RegisterCase{"AnArchivedSiteByItsName",
                     {},
                     {"site", "show", "Zieliński"},
                     0,
                     {"Obiekt 4: Zieliński"},
                     {},
                     nullptr},
        RegisterCase{"AmbiguousWordListsTheMatches",
                     {},
                     {"site", "show", "Nowak"},
                     2,
                     {},
                     {"„Nowak” pasuje do 2 obiektów", "2 Nowak sklep", "3 Nowak dom"},
                     [](RegisterFixture&, const CliRun& run) { EXPECT_EQ(run.out, QString()); }},
        RegisterCase{"UnknownNumber", {}, {"history", "99"}, 2, {}, {"99"}, nullptr},
        RegisterCase{"UnknownWord",
                     {},
                     {"site", "archive", "Gdańsk"},
                     2,
                     {},
                     {"Gdańsk"},
                     [](RegisterFixture& f, const CliRun&) { EXPECT_FALSE(f.Site(1).archived); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Programming and reading with --site, against the emulator.
INSTANTIATE_TEST_SUITE_P(
    Recorded, CliRegister,
    ::testing::Values(
        RegisterCase{"ProgrammingAndItsCheck",
                     AnyModule,
                     {"program", "--site", "Kowalscy", "--port", "{port}", "{kowalscy.zmk}"},
                     0,
                     {"Weryfikacja: moduł zawiera wysłane ustawienia.",
                      "Zapisano w rejestrze: wersja 3 obiektu Kowalscy, zaprogramowano i "
                      "sprawdzono."},
                     {},
                     [](RegisterFixture& f, const CliRun&) {
                         // Version 3 records the verified programming with the emulator's path as
                         // port and the register's installer. check is empty when verification
                         // found no differences, and the stored configuration is what the .zmk
                         // file held.
                         const VersionEntry v = f.Version(1, 3);
                         EXPECT_EQ(v.event, VersionEvent::ProgrammedVerified);
                         EXPECT_EQ(v.port, f.module->Path());
                         EXPECT_EQ(v.installer, Installer);
                         EXPECT_FALSE(v.check);
                         EXPECT_EQ(f.Open()->Version(1, 3)->configuration,
                                   (Configuration{KowalscyLatest(), SampleNotes()}));
                     }},
        RegisterCase{
            "ProgrammingWithoutCheck",
            AnyModule,
            {"program", "--no-verify", "--site", "1", "--port", "{port}", "{kowalscy.zmk}"},
            0,
            {"wersja 3 obiektu Kowalscy, zaprogramowano."},
            {},
            [](RegisterFixture& f, const CliRun&) {
                // With --no-verify the version's event is Programmed, not ProgrammedVerified.
                EXPECT_EQ(f.Version(1, 3).event, VersionEvent::Programmed);
            }},
        // The user's first number opens with its quote at image byte 120.
        RegisterCase{"CheckThatFindsDifferences",
                     {"--flip", "120"},
                     {"program", "--site", "Kowalscy", "--port", "{port}", "{kowalscy.zmk}"},
                     1,
                     {"(users[1].phone)", "wersja 3 obiektu Kowalscy, sprawdzenie nieudane."},
                     {},
                     [](RegisterFixture& f, const CliRun&) {
                         // The emulator's --flip 120 changes that image byte, so the readback
                         // differs; the version is still recorded, as VerifyFailed, with
                         // users[1].phone as the first differing field, and the command ends with
                         // 1.
                         const VersionEntry v = f.Version(1, 3);
                         EXPECT_EQ(v.event, VersionEvent::VerifyFailed);
                         ASSERT_TRUE(v.check);
                         ASSERT_FALSE(v.check->fields.empty());
                         EXPECT_EQ(v.check->fields[0].key, "users[1].phone");
                     }},
        // Nobody knows what a module holds after a programming that broke
        // off: recorded, and it stands for no image.
        RegisterCase{"SilentModuleRecordsAFailedProgramming",
                     {"--silent"},
                     {"program", "--site", "Nowak sklep", "--port", "{port}", "{kowalscy.zmk}"},
                     3,
                     {"Zapisano w rejestrze: wersja 2 obiektu Nowak sklep, programowanie "
                      "nieudane."},
                     {"Brak oprowiedzi z modułu."},
                     [](RegisterFixture& f, const CliRun&) {
                         // Nowak sklep has one version, so the failed programming becomes version
                         // 2; it ends with status 3 and leaves moduleImageHash empty.
                         const VersionEntry v = f.Version(2, 2);
                         EXPECT_EQ(v.event, VersionEvent::ProgramFailed);
                         EXPECT_TRUE(v.moduleImageHash.isEmpty());
                     }},
        // Refused before the port is opened: nothing reaches the module.
        RegisterCase{"ArchivedSiteIsNotProgrammed",
                     AnyModule,
                     {"program", "--site", "Zieliński", "--port", "{port}", "{kowalscy.zmk}"},
                     2,
                     {},
                     {"jest w archiwum", "Port nie został otwarty."},
                     [](RegisterFixture& f, const CliRun&) {
                         // The refusal leaves site 4 with no versions and no "rx *2*1" line in the
                         // emulator's log.
                         EXPECT_FALSE(f.module->Lines().contains("rx *2*1"));
                         EXPECT_EQ(f.History(4).size(), 0u);
                     }},
        RegisterCase{"AmbiguousSiteIsNotProgrammed",
                     AnyModule,
                     {"program", "--site", "Nowak", "--port", "{port}", "{kowalscy.zmk}"},
                     2,
                     {},
                     {"pasuje do 2 obiektów"},
                     [](RegisterFixture& f, const CliRun&) {
                         // An ambiguous --site is refused the same way, with no "rx *2*1" line in
                         // the emulator's log.
                         EXPECT_FALSE(f.module->Lines().contains("rx *2*1"));
                     }},
        RegisterCase{"BatchIsNoSite",
                     AnyModule,
                     {"program", "--repeat", "--site", "1", "--port", "{port}", "{kowalscy.zmk}"},
                     2,
                     {},
                     {"--repeat"},
                     nullptr},
        RegisterCase{"ReadOfTheLatestVersion",
                     {"--load", "{kowalscy-latest}"},
                     {"read", "--site", "Kowalscy", "--port", "{port}", "-o", "{out}"},
                     0,
                     {"Zapisano w rejestrze: wersja 3 obiektu Kowalscy, odczytano z modułu."},
                     {},
                     [](RegisterFixture& f, const CliRun& run) {
                         // The output must hold the sentence RegisterSentences builds for site 1
                         // and its version 2, the version the loaded image matches; the read
                         // itself becomes version 3, ReadFromModule.
                         EXPECT_TRUE(run.out.contains(
                             RegisterSentences::HoldsVersion(f.Site(1), f.Version(1, 2))))
                             << run.out.toStdString();
                         EXPECT_EQ(f.Version(1, 3).event, VersionEvent::ReadFromModule);
                         // The names the module does not keep come from the
                         // site's version, in the file and in the register.
                         const Expected<Configuration> file =
                             LoadConfiguration(QFile::encodeName(f.Path("{out}")).toStdString());
                         ASSERT_TRUE(file.ok()) << file.error();
                         EXPECT_TRUE(SameNotes(file->notes, SampleNotes()));
                         EXPECT_EQ(file->settings.SirenTime, 55);
                         EXPECT_TRUE(SameNotes(f.Open()->Version(1, 3)->configuration.notes,
                                               SampleNotes()));
                         // Nor does the module's way of giving values back
                         // show as a change nobody made.
                         const std::vector<HistoryEntry> history = f.History(1);
                         // history[2] is the read, version 3, and its changes are those against
                         // version 2.
                         ASSERT_EQ(history.size(), 3u);
                         EXPECT_TRUE(history[2].changes.empty()) << history[2].changes.front().key;
                     }},
        // The module may hold an earlier version; it is named.
        RegisterCase{"ReadOfAnEarlierVersion",
                     {"--load", "{kowalscy-first}"},
                     {"read", "--site", "1", "--port", "{port}", "-o", "{out}"},
                     0,
                     {"Moduł zawiera wersję 1 obiektu Kowalscy"},
                     {},
                     nullptr},
        RegisterCase{"ReadOfAnotherSitesModule",
                     {"--load", "{nowak-sklep}"},
                     {"read", "--site", "Kowalscy", "--port", "{port}", "-o", "{out}"},
                     1,
                     {"Moduł różni się od wersji 2 obiektu Kowalscy w 2 polach.",
                      "(users[1].phone)", "(siren_time)", "wersja 3 obiektu Kowalscy, odczytano"},
                     {},
                     [](RegisterFixture& f, const CliRun&) { EXPECT_EQ(f.History(1).size(), 3u); }},
        RegisterCase{"ReadFromASilentModuleRecordsNothing",
                     {"--silent"},
                     {"read", "--site", "Kowalscy", "--port", "{port}", "-o", "{out}"},
                     3,
                     {},
                     {"Brak oprowiedzi z modułu."},
                     [](RegisterFixture& f, const CliRun&) { EXPECT_EQ(f.History(1).size(), 2u); }},
        RegisterCase{"DiffOfAVersionAndTheModule",
                     {"--load", "{kowalscy-first}"},
                     {"history", "Kowalscy", "--diff", "2", "port:{port}"},
                     1,
                     {"(siren_time)", "wersja 2: 55", "Różnic: 1."},
                     {},
                     nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Which site a module on the bench belongs to.
INSTANTIATE_TEST_SUITE_P(
    Identify, CliRegister,
    ::testing::Values(
        RegisterCase{"TheLatestVersionOfASite",
                     {"--load", "{kowalscy-latest}"},
                     {"identify", "--port", "{port}"},
                     0,
                     {"To konfiguracja obiektu Kowalscy (wersja 2)."},
                     {},
                     nullptr},
        RegisterCase{"AnEarlierVersion",
                     {"--load", "{kowalscy-first}"},
                     {"identify", "--port", "{port}"},
                     0,
                     {"To wcześniejsza konfiguracja obiektu Kowalscy (wersja 1, najnowsza to 2)."},
                     {},
                     nullptr},
        RegisterCase{"AnotherSite",
                     {"--load", "{nowak-sklep}"},
                     {"identify", "--port", "{port}", "--json"},
                     0,
                     {},
                     {},
                     [](RegisterFixture&, const CliRun& run) {
                         // The Nowak sklep image matches one version of one site: site 2's version
                         // 1, which is also its latest.
                         const QJsonArray matches = Json(run.out).object()["matches"].toArray();
                         ASSERT_EQ(matches.size(), 1) << run.out.toStdString();
                         EXPECT_EQ(matches[0].toObject()["site"].toObject()["number"].toInt(), 2);
                         EXPECT_EQ(matches[0].toObject()["version"].toObject()["number"].toInt(),
                                   1);
                         EXPECT_TRUE(matches[0].toObject()["latest"].toBool());
                     }},
        RegisterCase{"NoSite",
                     {"--load", "{nobodys}"},
                     {"identify", "--port", "{port}"},
                     1,
                     {"Żaden obiekt w rejestrze nie ma tej konfiguracji."},
                     {},
                     nullptr},
        RegisterCase{"SilentModule",
                     {"--silent"},
                     {"identify", "--port", "{port}"},
                     3,
                     {},
                     {"Brak oprowiedzi z modułu."},
                     nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Old .zmk files into the register, and a site's versions out of it again.
TEST(CliRegisterFiles, ImportAndExportRoundTrip) {
    // A folder of old files: two whole .zmk files and one holding only the first 30 bytes of the
    // first.
    RegisterFixture f;
    const QString old = f.dir.filePath(QStringLiteral("stare"));
    ASSERT_TRUE(QDir().mkpath(old));
    WriteConfiguration(old + "/Malinowscy.zmk", KowalscyFirst(), SampleNotes());
    // Written without the notes argument, unlike Malinowscy.zmk.
    WriteConfiguration(old + "/Sklep Ryba.zmk", NowakSklep());
    QFile cut(old + "/urwany.zmk");
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(FileBytes(old + "/Malinowscy.zmk").left(30));
    cut.close();

    // No port is needed, so Expand gets an empty one; it still adds the fixture's --register.
    CliRun run = RunCli(f.Expand({"site", "import", old}, {}));
    ASSERT_TRUE(run.finished);
    // The damaged file is refused by itself; the others are in.
    EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("urwany.zmk")) << run.err.toStdString();
    // New sites continue after the four seeded ones, 5 and 6, each named after its file name
    // without ".zmk".
    EXPECT_TRUE(run.out.contains("Malinowscy.zmk: obiekt 5")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("Sklep Ryba.zmk: obiekt 6")) << run.out.toStdString();
    // The window's log says this very summary.
    EXPECT_TRUE(run.err.contains("Zaimportowano nowych obiektów: 2; już w rejestrze: 0."))
        << run.err.toStdString();
    EXPECT_EQ(f.Site(6).details.name, "Sklep Ryba");
    // The import is the site's only version, ImportedFromFile, dated in UTC by the file's
    // modification date, not by the time of the import.
    const std::vector<HistoryEntry> imported = f.History(5);
    ASSERT_EQ(imported.size(), 1u);
    EXPECT_EQ(imported[0].version.event, VersionEvent::ImportedFromFile);
    EXPECT_EQ(imported[0].version.time.date(),
              QFileInfo(old + "/Malinowscy.zmk").lastModified().toUTC().date());

    // Once is enough.
    run = RunCli(f.Expand({"site", "import", old + "/Malinowscy.zmk"}, {}));
    // Importing a file whose site is already there ends with 0 and names it "pominięty" in the
    // output.
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("pominięty")) << run.out.toStdString();

    const QString out = f.dir.filePath(QStringLiteral("eksport"));
    run = RunCli(f.Expand({"site", "export", "Malinowscy", out}, {}));
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Export writes one numbered file per version, starting "001-", and historia.csv; sorted by
    // name, the version file comes first.
    const QStringList files = QDir(out).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 2) << files.join(' ').toStdString();
    EXPECT_TRUE(files[0].startsWith("001-")) << files[0].toStdString();
    EXPECT_EQ(files[1], "historia.csv");
    EXPECT_TRUE(run.err.contains("zapisano 1 wersję i historię")) << run.err.toStdString();
    // The exported version has the same bytes as the file imported.
    EXPECT_EQ(FileBytes(QDir(out).filePath(files[0])), FileBytes(old + "/Malinowscy.zmk"));
    // Trimmed and split into lines: the header and one line for the single imported version.
    const QList<QByteArray> csv =
        FileBytes(QDir(out).filePath("historia.csv")).trimmed().split('\n');
    ASSERT_EQ(csv.size(), 2);
    EXPECT_TRUE(csv[0].startsWith("wersja,czas,instalator,zdarzenie")) << csv[0].toStdString();
    EXPECT_TRUE(csv[1].contains("zaimportowano z pliku")) << csv[1].toStdString();

    // The exported file is a site's file like any other.
    run = RunCli({"site", "import", QDir(out).filePath(files[0]), "--register",
                  f.dir.filePath("drugi.sqlite")});
    // Into an empty register drugi.sqlite, the exported file becomes site 1, as any old .zmk file
    // would.
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(": obiekt 1")) << run.out.toStdString();
}

// The register chosen: --register over VELOTAR_REGISTER over the window's.
TEST(CliRegisterFiles, RegisterChosenByOptionVariableOrDefault) {
    // XDG_DATA_HOME points into the temporary directory, so the default register the program picks
    // lands there; the program sees these variables since they are set in the test's environment
    // before each run.
    RegisterFixture f;
    const QString home = f.dir.filePath(QStringLiteral("dom"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home));
    qputenv("VELOTAR_REGISTER", QFile::encodeName(f.Path("{register}")));
    CliRun run = RunCli({"site", "add", "Z zmiennej"});
    // The variable names the seeded register, so the new site there is 5.
    EXPECT_EQ(run.out, QStringLiteral("5\n")) << run.err.toStdString();
    run = RunCli({"site", "add", "Z opcji", "--register", f.dir.filePath("inny.sqlite")});
    // --register wins over the variable: a new register at inny.sqlite, where the site is 1.
    EXPECT_EQ(run.out, QStringLiteral("1\n")) << run.err.toStdString();
    qunsetenv("VELOTAR_REGISTER");
    run = RunCli({"site", "add", "Domyślny"});
    // Unset only after the run, which must still see it to pick its default under the temporary
    // directory.
    qunsetenv("XDG_DATA_HOME");
    EXPECT_EQ(run.out, QStringLiteral("1\n")) << run.err.toStdString();
    // With neither set, the program used Velotar/rejestr.sqlite under XDG_DATA_HOME, a new
    // register where the site is 1.
    EXPECT_TRUE(QFile::exists(home + "/Velotar/rejestr.sqlite"));
}

// The disk fills up while the module is being checked, after the register
// was opened (the file-size limit, set on the running program, makes every
// write to the register fail as a full disk would): the module holds what
// was sent, so the command ends as the programming did, and says that the
// register did not take it.
TEST(CliRegisterFiles, RecordingThatFailsDoesNotFailTheProgramming) {
    RegisterFixture f;
    // The emulator stops at a read and prints "held read" until Release, which gives the test time
    // to lower the program's file-size limit after the register is open.
    f.module.emplace(QStringList{"--hold", "read:10"});
    ASSERT_FALSE(f.module->Path().isEmpty());
    CliProcess cli(
        f.Expand({"program", "--site", "Kowalscy", "--port", f.module->Path(), "{kowalscy.zmk}"},
                 {}),
        [] { std::signal(SIGXFSZ, SIG_IGN); });
    cli.CloseInput();
    ASSERT_TRUE(f.module->WaitForLine("held read"));
    rlimit full{};
    full.rlim_cur = full.rlim_max = 4096;
    // prlimit sets the limit of the running program by its process id; rlim_max is lowered with
    // rlim_cur, so the program cannot raise the limit again.
    ASSERT_EQ(::prlimit(pid_t(cli.ProcessId()), RLIMIT_FSIZE, &full, nullptr), 0);
    f.module->Release();
    ASSERT_TRUE(cli.WaitForFinished());
    // The programming and its check succeed, so the command ends with 0 though recording failed,
    // and the register still has only the two seeded versions of site 1.
    EXPECT_EQ(cli.ExitCode(), 0) << cli.Err().toStdString();
    EXPECT_TRUE(cli.Out().contains("Weryfikacja: moduł zawiera wysłane ustawienia."));
    EXPECT_TRUE(cli.Err().contains(
        QStringLiteral("Nie zapisano w rejestrze „%1”").arg(f.Path("{register}"))))
        << cli.Err().toStdString();
    EXPECT_TRUE(cli.Err().contains("Moduł jest zaprogramowany, ale rejestr tego nie zapisał"))
        << cli.Err().toStdString();
    EXPECT_EQ(f.History(1).size(), 2u);
}

} // namespace

// "%1" and "%2" in an installer's text are text like any other: the
// register's sentences put the name, the installer, the address and the
// register's path in as they were given, whatever follows them.
TEST(CliRegisterFiles, PercentSignsInTextStayAsGiven) {
    // QString::arg fills the lowest-numbered %N marker left in the text, so a value holding "%1%2"
    // put in by one arg call could be filled by the next; each row checks that this value comes
    // through literally.
    const QString text = QStringLiteral("Biuro %1%2");
    struct PercentCase {
        const char* name;
        QStringList args; // {register}, {newer}, {zmk} filled in
        int exit;
        QStringList out;
        QStringList err; // {register} and {newer} filled in
    };
    // Each case gets its own register where site 1 is named and addressed with the text, the
    // installer is the text, and site 2 "Archiwum %1%2" is archived; the folder and the .zmk file
    // name hold "%1%2" too.
    const PercentCase cases[] = {
        {"VersionNotThere",
         {"history", "1", "--get", "2", "-o", "{zmk}"},
         2,
         {},
         {"Obiekt 1 (Biuro %1%2) nie ma wersji 2: nie ma jeszcze żadnej wersji."}},
        {"Show",
         {"site", "show", "1"},
         0,
         {"Obiekt 1: Biuro %1%2", "(Biuro %1%2)", "założono: nazwa „Biuro %1%2”; adres „Biuro %1%2”"},
         {}},
        {"Edit",
         {"site", "edit", "1", "--sim", "600"},
         0,
         {"Obiekt 1 (Biuro %1%2): zmieniono SIM."},
         {}},
        {"Archive",
         {"site", "archive", "1"},
         0,
         {"Obiekt 1 (Biuro %1%2) przeniesiono do archiwum"},
         {}},
        {"NoConflictShown",
         {"resolve", "1"},
         0,
         {"Obiekt 1 (Biuro %1%2) nie ma sprzecznych danych."},
         {}},
        {"NoConflictToResolve",
         {"resolve", "1", "1"},
         2,
         {},
         {"Obiekt 1 (Biuro %1%2) nie ma sprzecznych danych."}},
        {"ArchivedNotProgrammed",
         {"program", "--site", "2", "--port", "/dev/velotar-no-such-port", "{zmk}"},
         2,
         {},
         {"Obiekt 2 (Archiwum %1%2) jest w archiwum"}},
        {"UnknownSite",
         {"site", "show", "9"},
         2,
         {},
         {"Nie ma obiektu numer 9 w rejestrze „{register}”."}},
        {"NewerRegister",
         {"site", "add", "Nowi", "--register", "{newer}"},
         2,
         {},
         {"Rejestr „{newer}” zapisała nowsza wersja programu Velotar (schemat 99, ten program zna "
          "schemat "}},
    };
    // A fresh temporary directory for each case, so a case that edits or archives leaves the next
    // one's register as built.
    for (const PercentCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString folder = dir.filePath(text);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/rejestr.sqlite");
        const QString newer = folder + QStringLiteral("/nowszy.sqlite");
        const QString zmk = folder + QStringLiteral("/Biuro %1%2.zmk");
        {
            // The register's path already holds "%1%2" through the folder, so errors that quote
            // the path test it as well.
            RegisterResult<std::unique_ptr<LocalRegister>> reg = LocalRegister::Open(path);
            ASSERT_TRUE(reg.ok()) << reg.error();
            ASSERT_TRUE((*reg)->SetInstaller(text).ok());
            ASSERT_TRUE((*reg)->AddSite({text, text, {}, {}}).ok());
            RegisterResult<SiteSummary> archived =
                (*reg)->AddSite({QStringLiteral("Archiwum %1%2"), {}, {}, {}});
            ASSERT_TRUE(archived.ok());
            ASSERT_TRUE((*reg)->ArchiveSite(archived->number).ok());
        }
        // The newer register is made as in the fixture: a copy with user_version 99, under its own
        // connection name.
        ASSERT_TRUE(QFile::copy(path, newer));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "percent");
            db.setDatabaseName(newer);
            EXPECT_TRUE(db.open() &&
                        db.exec(QStringLiteral("PRAGMA user_version = 99")).lastError().type() ==
                            QSqlError::NoError);
            db.close();
        }
        QSqlDatabase::removeDatabase("percent");
        WriteConfiguration(zmk, SampleSettings(), SampleNotes());
        // Each replace works on the copy of arg in place; the paths hold no braces, so a later
        // replacement never falls inside an earlier one.
        const auto filled = [&](QString arg) {
            return arg.replace("{register}", path).replace("{newer}", newer).replace("{zmk}", zmk);
        };
        QStringList args;
        for (const QString& arg : c.args)
            args << filled(arg);
        // As in Expand, this case's register is used unless the case names its own.
        if (!args.contains(QStringLiteral("--register")))
            args << QStringLiteral("--register") << path;
        QStringList err;
        for (const QString& line : c.err)
            err << filled(line);
        const CliRun run = RunCli(args);
        ASSERT_TRUE(run.finished);
        ExpectEnded(run, c.exit, c.out, err);
        // No "%3" marker may show in either stream, as it would if a marker were left unfilled.
        EXPECT_FALSE(run.out.contains(QStringLiteral("%3")) ||
                     run.err.contains(QStringLiteral("%3")))
            << run.out.toStdString() << run.err.toStdString();
    }
}

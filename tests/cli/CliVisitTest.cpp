// Service visits through the real velotar-cli: the checklist of a site, a
// visit recorded with its items and measurements (and with the module read
// on the emulator's line: the same, different, or not there), bad input
// refused with nothing recorded, the list, the sites due with their
// calendar read back by libical, and the protocol read back from its PDF.
//
// Every test starts from the same register:
//   1 Kowalscy  ul. Lipowa 3, Kraków; versions 1 and 2 (siren time changed)
//   2 Nowak     no versions

#include "CliFixture.h"
#include "EmulatorProcess.h"
#include "LocalRegister.h"
#include "PdfText.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <libical/ical.h>

#include <functional>
#include <optional>
#include <ostream>

namespace {

// The settings of version 1 and of the memory image first.bin.
TSettings First() {
    return SampleSettings();
}

// Version 2: the sample settings with one field, the siren time, changed, so first.bin differs
// from it in 1 field.
TSettings Latest() {
    TSettings settings = SampleSettings();
    settings.SirenTime = 55;
    return settings;
}

QString Iso(const QDate& date) {
    return date.toString(Qt::ISODate);
}

// Each fixture has its own temporary directory holding the register and two emulator memory
// images; the register is filled through LocalRegister before velotar-cli runs, and read back
// through it afterwards.
class VisitFixture {
public:
    QTemporaryDir dir;

    VisitFixture() {
        std::unique_ptr<LocalRegister> reg = Open();
        // The installer's name is what the visit list and the protocol show.
        EXPECT_TRUE(reg->SetInstaller(QStringLiteral("Jan Nowak")).ok());
        const int kowalscy = reg->AddSite({QStringLiteral("Kowalscy"),
                                           QStringLiteral("ul. Lipowa 3, Kraków"),
                                           QStringLiteral("+48 600 100 200"),
                                           {}})
                                 ->number;
        // First is recorded before Latest, so the site's version 2 holds Latest; latest.bin then
        // matches it and first.bin differs from it.
        for (const TSettings& settings : {First(), Latest()}) {
            VersionInput input;
            input.configuration = Configuration{settings, SampleNotes()};
            EXPECT_TRUE(reg->RecordVersion(kowalscy, input).ok());
        }
        // Added second, Nowak is site 2 in the tests below.
        reg->AddSite({QStringLiteral("Nowak"), {}, {}, {}});
        WriteMemory(Path("latest.bin"), ImageOf(Latest()));
        WriteMemory(Path("first.bin"), ImageOf(First()));
    }

    QString Path(const QString& name) const { return dir.filePath(name); }

    // Opens a new connection on each call; a failed open is reported to gtest and yields null.
    std::unique_ptr<LocalRegister> Open() const {
        RegisterResult<std::unique_ptr<LocalRegister>> opened =
            LocalRegister::Open(Path("rejestr.sqlite"));
        EXPECT_TRUE(opened.ok());
        return opened ? std::move(opened).value() : nullptr;
    }

    // --register points the program at this fixture's file rather than the account's own register.
    CliRun Run(QStringList args) const {
        args << QStringLiteral("--register") << Path("rejestr.sqlite");
        return RunCli(args);
    }

    // An empty list when the register cannot be read, after marking the test failed.
    std::vector<VisitEntry> Visits(int site) const {
        RegisterResult<std::vector<VisitEntry>> visits = Open()->Visits(site);
        EXPECT_TRUE(visits.ok());
        return visits ? *visits : std::vector<VisitEntry>{};
    }
};

// The check of one item in a visit, or null when the visit has no such key.
const ItemCheck* Item(const VisitEntry& visit, const std::string& key) {
    for (const ItemCheck& check : visit.visit.items)
        if (check.item.key == key)
            return &check;
    return nullptr;
}

TEST(CliVisit, ChecklistFromTheLatestVersion) {
    VisitFixture f;
    const CliRun run = f.Run({"visit", "checklist", "Kowalscy", "--json"});
    ASSERT_TRUE(run.finished);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The checklist is a JSON array of objects, each with a key and a non-empty label.
    const QJsonArray items = QJsonDocument::fromJson(run.out.toUtf8()).array();
    QStringList keys;
    for (const QJsonValue& item : items) {
        keys << item["key"].toString();
        EXPECT_FALSE(item["label"].toString().isEmpty());
    }
    // The version's items come before the five items of every visit, so the list holds more than
    // five and ends with those five.
    EXPECT_EQ(keys.mid(keys.size() - 5),
              QStringList({"supply", "battery", "sim", "antenna", "housing"}));
    EXPECT_GT(keys.size(), 5) << run.out.toStdString();

    // A site without a version: the items of every visit only, and why.
    ExpectEnded(f.Run({"visit", "checklist", "Nowak"}), 0, {"supply  Zasilanie", "housing"},
                {"nie ma jeszcze żadnej wersji"});
}

// A comma works as the decimal sign and the volts are kept to one decimal, "13,84" being stored as
// 13.8; items not given, such as housing, are not checked, and with no --port the module is not
// read.
TEST(CliVisit, AddRecordsItemsMeasurementsAndNotes) {
    VisitFixture f;
    const QDate date = QDate::currentDate().addDays(-3);
    const CliRun run =
        f.Run({"visit", "add", "1", "--kind", "serwis", "--date", Iso(date), "--item", "supply=ok",
               "--item", "battery=usterka:spuchnięty", "--item", "sim=brak", "--supply", "13,84",
               "--battery", "11.6", "--notes", "wymienić akumulator"});
    ExpectEnded(run, 0, {"przegląd 1 obiektu Kowalscy", "usterki do usunięcia", "nie odczytano"},
                {});
    const std::vector<VisitEntry> visits = f.Visits(1);
    ASSERT_EQ(visits.size(), 1u);
    const VisitInput& visit = visits[0].visit;
    EXPECT_EQ(visit.date, date);
    EXPECT_EQ(visit.kind, VisitKind::Service);
    EXPECT_EQ(Item(visits[0], "supply")->result, ItemResult::Working);
    EXPECT_EQ(Item(visits[0], "battery")->result, ItemResult::Fault);
    EXPECT_EQ(Item(visits[0], "battery")->note, QStringLiteral("spuchnięty"));
    EXPECT_EQ(Item(visits[0], "housing")->result, ItemResult::NotChecked);
    EXPECT_EQ(visit.supplyVolts, 13.8);
    EXPECT_EQ(visit.batteryVolts, 11.6);
    EXPECT_EQ(visit.notes, QStringLiteral("wymienić akumulator"));
    EXPECT_EQ(visit.check.outcome, ConfigurationCheck::Outcome::NotRead);

    // The list says it, and its document has ISO dates.
    ExpectEnded(f.Run({"visit", "list", "Kowalscy"}), 0,
                {date.toString("dd.MM.yyyy"), "serwis", "Jan Nowak", "usterki do usunięcia"}, {});
    const CliRun list = f.Run({"visit", "list", "1", "--json"});
    const QJsonObject document = QJsonDocument::fromJson(list.out.toUtf8()).object();
    const QJsonObject first = document["visits"].toArray().at(0).toObject();
    EXPECT_EQ(first["date"].toString(), Iso(date));
    EXPECT_EQ(first["kind"].toString(), "serwis");
    EXPECT_EQ(first["supply_volts"].toDouble(), 13.8);
    // Faults is true because the battery was given as usterka.
    EXPECT_TRUE(first["faults"].toBool());
    EXPECT_EQ(first["check"].toObject()["outcome"].toString(), "not_read");
}

// One bad-input case: its name for the test, the arguments put after "visit add Kowalscy", and a
// text its stderr must hold.
struct Refusal {
    const char* name;
    QStringList args;
    QString said;
};

// Lets gtest print the case by its name instead of its bytes.
void PrintTo(const Refusal& c, std::ostream* os) {
    *os << c.name;
}

class CliVisitRefusal : public ::testing::TestWithParam<Refusal> {};

// Exit code 2 and "Nic nie zapisano." on stderr, and site 1 has no visit afterwards.
TEST_P(CliVisitRefusal, RecordsNothing) {
    VisitFixture f;
    const CliRun run = f.Run(QStringList{"visit", "add", "Kowalscy"} + GetParam().args);
    ExpectEnded(run, 2, {}, {GetParam().said, "Nic nie zapisano."});
    EXPECT_TRUE(f.Visits(1).empty());
}

// The future date is taken as tomorrow when the cases are built.
INSTANTIATE_TEST_SUITE_P(
    BadInput, CliVisitRefusal,
    ::testing::Values(
        Refusal{"UnknownItem", {"--item", "garage=ok"}, "nie ma punktu „garage”"},
        Refusal{"BadResult", {"--item", "supply=dobrze"}, "KLUCZ=ok"},
        Refusal{"ItemTwice", {"--item", "supply=ok", "--item", "supply=brak"}, "więcej niż raz"},
        Refusal{"VoltsNotANumber", {"--supply", "abc"}, "--supply „abc”"},
        Refusal{"VoltsOutOfRange", {"--battery", "138"}, "--battery „138”"},
        Refusal{"ImpossibleDate", {"--date", "2026-02-30"}, "nie ma takiego dnia"},
        Refusal{
            "DateInTheFuture", {"--date", Iso(QDate::currentDate().addDays(1))}, "z przyszłości"},
        Refusal{"UnknownKind", {"--kind", "remont"}, "okresowy, serwis albo montaz"},
        // A good port after a bad item: the item is refused before the line.
        Refusal{"BadInputBeforeTheModule",
                {"--item", "garage=ok", "--port", "/dev/velotar-no-such-port"},
                "nie ma punktu"}));

// The module read during the visit against the site's latest version.
struct ModuleRead {
    const char* name;
    QString memory; // the emulator's memory; empty: no module on the port
    // The exit code expected: 0 when the module holds the version, 1 when it differs, 3 when
    // nothing was read.
    int exit;
    ConfigurationCheck::Outcome outcome;
    QString said;
};

void PrintTo(const ModuleRead& c, std::ostream* os) {
    *os << c.name;
}

class CliVisitRead : public ::testing::TestWithParam<ModuleRead> {};

// The emulator runs only for cases with a memory image, loaded from the fixture's directory, and
// the optional keeps it alive through the run; without it the port named does not exist.
TEST_P(CliVisitRead, RecordsTheVisitWithWhatWasFound) {
    const ModuleRead& c = GetParam();
    VisitFixture f;
    std::optional<EmulatorProcess> module;
    QString port = QStringLiteral("/dev/velotar-no-such-port");
    if (!c.memory.isEmpty()) {
        module.emplace(QStringList{"--load", f.Path(c.memory)});
        ASSERT_FALSE(module->Path().isEmpty());
        port = module->Path();
    }
    const CliRun run = f.Run({"visit", "add", "1", "--port", port, "--item", "supply=ok"});
    ExpectEnded(run, c.exit, {}, {});
    EXPECT_TRUE((run.out + run.err).contains(c.said)) << (run.out + run.err).toStdString();
    // The visit is recorded in every case, even when the module could not be read.
    const std::vector<VisitEntry> visits = f.Visits(1);
    ASSERT_EQ(visits.size(), 1u);
    const ConfigurationCheck& check = visits[0].visit.check;
    EXPECT_EQ(check.outcome, c.outcome);
    const int versions = f.Open()->Site(1)->summary.latestVersion;
    // An unread module adds no version, so site 1 still ends at version 2.
    if (c.outcome == ConfigurationCheck::Outcome::NotRead) {
        EXPECT_EQ(versions, 2);
        return;
    }
    // The read is the site's next version, as every read with --site is.
    EXPECT_EQ(versions, 3);
    // The check compares against version 2, the latest before the read; differences are empty only
    // when it matched.
    EXPECT_EQ(check.version, 2);
    EXPECT_EQ(check.differences.empty(), c.outcome == ConfigurationCheck::Outcome::Matches);
}

INSTANTIATE_TEST_SUITE_P(
    Module, CliVisitRead,
    ::testing::Values(ModuleRead{"HoldsTheVersion", "latest.bin", 0,
                                 ConfigurationCheck::Outcome::Matches, "moduł zawiera wersję 2"},
                      ModuleRead{"Differs", "first.bin", 1, ConfigurationCheck::Outcome::Differs,
                                 "różni się od wersji 2 w 1 polu"},
                      ModuleRead{"NotThere", QString(), 3, ConfigurationCheck::Outcome::NotRead,
                                 "nie odczytano"}));

// Nowak was added without a period and the show output lists its change from 12 to 6 months; a
// negative period is refused with exit 2, while 0 is accepted and Lis becomes site 3.
TEST(CliVisit, ServiceMonthsOfASite) {
    VisitFixture f;
    ExpectEnded(f.Run({"site", "edit", "Nowak", "--service-months", "6"}), 0,
                {"zmieniono okres przeglądów"}, {});
    EXPECT_EQ(f.Open()->Site(2)->summary.details.serviceMonths, 6);
    ExpectEnded(f.Run({"site", "show", "Nowak"}), 0,
                {"przeglądy:", "co 6 mies.", "przeglądy: co 12 mies. → co 6 mies."}, {});
    const CliRun json = f.Run({"site", "show", "Nowak", "--json"});
    EXPECT_EQ(QJsonDocument::fromJson(json.out.toUtf8())["service_months"].toInt(), 6);
    ExpectEnded(f.Run({"site", "add", "Lis", "--service-months", "-1"}), 2, {},
                {"--service-months „-1”"});
    ExpectEnded(f.Run({"site", "add", "Lis", "--service-months", "0"}), 0, {"3"}, {});
    EXPECT_EQ(f.Open()->Site(3)->summary.details.serviceMonths, 0);
}

// The installer's calendar file, as a calendar program reads it.
struct CalendarEvent {
    QString summary;
    QString location;
    QDate start;
    bool allDay = false;
};

// Parses the whole file with libical and returns each VEVENT's summary, location, start date and
// whether that start is a date without a time; the parsed calendar is freed before returning.
std::vector<CalendarEvent> ReadCalendar(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    icalcomponent* calendar = icalparser_parse_string(text.constData());
    EXPECT_NE(calendar, nullptr);
    std::vector<CalendarEvent> events;
    // A file that cannot be parsed gives no events, with the test already marked failed.
    if (!calendar)
        return events;
    for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
         event; event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        const icaltimetype start = icalcomponent_get_dtstart(event);
        const char* location = icalcomponent_get_location(event);
        events.push_back({QString::fromUtf8(icalcomponent_get_summary(event)),
                          location ? QString::fromUtf8(location) : QString(),
                          QDate(start.year, start.month, start.day), start.is_date == 1});
    }
    icalcomponent_free(calendar);
    return events;
}

TEST(CliVisit, DueSitesAndTheirCalendar) {
    VisitFixture f;
    // Kowalscy were last serviced 13 months ago: overdue by about a month.
    // Nowak has nothing to start from (no version, no visit).
    const QDate last = QDate::currentDate().addMonths(-13);
    ASSERT_EQ(f.Run({"visit", "add", "Kowalscy", "--date", Iso(last)}).exitCode, 0);
    // The next service is 12 months after the last visit: with the last 13 months ago, next lies
    // about a month back, so the site is overdue and days_left is negative, near -30.
    const QDate next = last.addMonths(12);

    ExpectEnded(f.Run({"visit", "due"}), 0,
                {"Kowalscy", next.toString("dd.MM.yyyy"), "po terminie od"}, {});
    // --ics writes the due sites as a calendar file besides the JSON on stdout.
    const CliRun json = f.Run({"visit", "due", "--json", "--ics", f.Path("przeglady.ics")});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const QJsonArray sites = QJsonDocument::fromJson(json.out.toUtf8())["sites"].toArray();
    // Only Kowalscy is due; Nowak has no date to count from.
    ASSERT_EQ(sites.size(), 1) << json.out.toStdString();
    EXPECT_EQ(sites[0]["next"].toString(), Iso(next));
    EXPECT_EQ(sites[0]["last_visit"].toString(), Iso(last));
    EXPECT_TRUE(sites[0]["overdue"].toBool());
    EXPECT_EQ(sites[0]["days_left"].toInt(), QDate::currentDate().daysTo(next));

    const std::vector<CalendarEvent> events = ReadCalendar(f.Path("przeglady.ics"));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].summary, QStringLiteral("Przegląd: Kowalscy"));
    EXPECT_EQ(events[0].location, QStringLiteral("ul. Lipowa 3, Kraków"));
    EXPECT_EQ(events[0].start, next);
    EXPECT_TRUE(events[0].allDay);

    // Looking no further than the overdue ones still finds them; a site
    // serviced today is not due for a year.
    ASSERT_EQ(f.Run({"visit", "add", "Kowalscy"}).exitCode, 0);
    // After a visit today the next service is a year away, so none is due within 0 days.
    ExpectEnded(f.Run({"visit", "due", "--within", "0"}), 0, {}, {"Żaden obiekt"});
    // A --within that is not a number is refused with exit 2.
    ExpectEnded(f.Run({"visit", "due", "--within", "dużo"}), 2, {}, {"--within „dużo”"});
}

TEST(CliVisit, ProtocolOfAVisitWithFaultsAndDifferences) {
    VisitFixture f;
    EmulatorProcess module({"--load", f.Path("first.bin")});
    ASSERT_FALSE(module.Path().isEmpty());
    const QDate date = QDate::currentDate();
    // The read finds first.bin, which differs from version 2, so the visit is recorded with exit
    // 1; with no --kind it is a periodic visit, as the protocol says.
    ASSERT_EQ(f.Run({"visit", "add", "Kowalscy", "--port", module.Path(), "--item", "supply=ok",
                     "--item", "antenna=usterka:urwana antena", "--supply", "13.8", "--battery",
                     "12,4", "--notes", "antena do wymiany"})
                  .exitCode,
              1);
    const QString pdf = f.Path("protokol.pdf");
    // "1" picks the site's first visit; the PDF's text is then searched for the site, the
    // installer, the items, the volts with a comma, the difference and the next service 12 months
    // on.
    ExpectEnded(f.Run({"visit", "protocol", "Kowalscy", "1", "-o", pdf, "--company",
                       "Alarmy Nowak Sp. z o.o."}),
                0, {"Protokół przeglądu zapisany"}, {});
    const QString text = PdfText::Flat(PdfText::Text(pdf));
    for (const QString& expected : {QStringLiteral("Protokół przeglądu systemu alarmowego"),
                                    QStringLiteral("Alarmy Nowak Sp. z o.o."),
                                    QStringLiteral("Jan Nowak"),
                                    QStringLiteral("Kowalscy"),
                                    QStringLiteral("ul. Lipowa 3, Kraków"),
                                    QStringLiteral("+48 600 100 200"),
                                    date.toString("dd.MM.yyyy"),
                                    QStringLiteral("przegląd okresowy"),
                                    QStringLiteral("Antena i zasięg sieci"),
                                    QStringLiteral("usterka"),
                                    QStringLiteral("urwana antena"),
                                    QStringLiteral("nie sprawdzono"),
                                    QStringLiteral("13,8 V"),
                                    QStringLiteral("12,4 V"),
                                    QStringLiteral("różni się od wersji 2 w 1 polu"),
                                    QStringLiteral("czas działania wyjścia syreny"),
                                    QStringLiteral("usterki do usunięcia"),
                                    QStringLiteral("antena do wymiany"),
                                    date.addMonths(12).toString("dd.MM.yyyy"),
                                    QStringLiteral("Podpis instalatora"),
                                    QStringLiteral("Podpis klienta")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();

    // A visit number the site lacks is refused with exit 2 and writes no file.
    ExpectEnded(f.Run({"visit", "protocol", "Kowalscy", "7", "-o", f.Path("inny.pdf")}), 2, {}, {});
    EXPECT_FALSE(QFile::exists(f.Path("inny.pdf")));
}

} // namespace

// Service visits: their words, recorded append-only with every field and
// read back, a visit with a read of the module recording the version in the
// same transaction, bad input refused with nothing recorded, the service
// interval as a revision of the details, and when each site is next due.

#include "RegisterFixture.h"

#include <QDate>

#include <cmath>
#include <limits>

namespace {

// Dates across month ends and leap years: a day the month lacks becomes its
// last day.
struct DueCase {
    const char* name;
    QDate from;
    // How many months to add to from.
    int months;
    // The date NextServiceDate must give.
    QDate next;
};

// Runs one date check for each DueCase.
class NextService : public ::testing::TestWithParam<DueCase> {};

// Each result is counted from the original day, not month by month. 2028-02-29 plus 48 months
// gives 2032-02-29, where stepping through 2029-02-28 would have ended on the 28th. A day the
// target month lacks, such as 31 in February 2027, becomes that month's last day.
TEST_P(NextService, IsTheDateMonthsLaterClampedToTheMonthsEnd) {
    EXPECT_EQ(NextServiceDate(GetParam().from, GetParam().months), GetParam().next);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, NextService,
    ::testing::Values(DueCase{"JanuaryEndToFebruary", {2026, 1, 31}, 1, {2026, 2, 28}},
                      DueCase{"JanuaryEndToLeapFebruary", {2028, 1, 31}, 1, {2028, 2, 29}},
                      DueCase{"LeapDayAYearOn", {2028, 2, 29}, 12, {2029, 2, 28}},
                      DueCase{"LeapDayFourYearsOn", {2028, 2, 29}, 48, {2032, 2, 29}},
                      DueCase{"MarchEndToApril", {2026, 3, 31}, 1, {2026, 4, 30}},
                      DueCase{"AugustEndHalfAYear", {2026, 8, 31}, 6, {2027, 2, 28}},
                      DueCase{"AcrossTheYear", {2025, 12, 31}, 2, {2026, 2, 28}},
                      DueCase{"QuarterKeepsTheDay", {2026, 5, 15}, 3, {2026, 8, 15}},
                      DueCase{"YearKeepsTheDay", {2026, 12, 13}, 12, {2027, 12, 13}}),
    [](const auto& info) { return std::string(info.param.name); });

// Gives count identical differences. CheckWords only uses their number, and the visit tests only
// need some content to round-trip.
std::vector<Catalogue::Difference> Differences(int count) {
    std::vector<Catalogue::Difference> differences;
    for (int i = 0; i < count; ++i)
        differences.push_back({"Podstawowe › Pin karty", "pin", "„1234”", "„4321”", nullptr});
    return differences;
}

// Checks the Polish wording for checks, kinds, results and the whole visit. The noun form changes
// between 1 field and 2 or 5 fields, and the version number is taken from the check.
TEST(VisitWords, SayWhatWasFound) {
    const std::pair<ConfigurationCheck, const char*> checks[] = {
        {{ConfigurationCheck::Outcome::NotRead, 0, {}}, "nie odczytano"},
        {{ConfigurationCheck::Outcome::Matches, 4, {}}, "moduł zawiera wersję 4"},
        {{ConfigurationCheck::Outcome::Differs, 4, Differences(1)},
         "różni się od wersji 4 w 1 polu"},
        {{ConfigurationCheck::Outcome::Differs, 4, Differences(2)},
         "różni się od wersji 4 w 2 polach"},
        {{ConfigurationCheck::Outcome::Differs, 12, Differences(5)},
         "różni się od wersji 12 w 5 polach"},
    };
    for (const auto& [check, words] : checks)
        EXPECT_EQ(CheckWords(check), QString::fromUtf8(words));

    // Each kind has display words and a stored code, and KindFromCode must turn the code back into
    // the kind.
    for (const auto& [kind, words, code] :
         {std::tuple{VisitKind::Periodic, "przegląd okresowy", "okresowy"},
          std::tuple{VisitKind::Service, "serwis", "serwis"},
          std::tuple{VisitKind::Installation, "montaż", "montaz"}}) {
        EXPECT_EQ(KindWords(kind), QString::fromUtf8(words));
        EXPECT_EQ(KindCode(kind), code);
        EXPECT_EQ(KindFromCode(code), kind);
    }
    // Only codes are accepted. The accented display word and the empty string give nullopt.
    EXPECT_EQ(KindFromCode("montaż"), std::nullopt);
    EXPECT_EQ(KindFromCode(""), std::nullopt);

    EXPECT_EQ(ResultWords(ItemResult::Working), QStringLiteral("sprawne"));
    EXPECT_EQ(ResultWords(ItemResult::Fault), QStringLiteral("usterka"));
    EXPECT_EQ(ResultWords(ItemResult::NotChecked), QStringLiteral("nie sprawdzono"));

    VisitInput visit;
    visit.items = {{{"supply", "Zasilanie", ""}, ItemResult::Working, {}},
                   {{"battery", "Akumulator", ""}, ItemResult::NotChecked, {}}};
    // NotChecked does not count as a fault; only an item with ItemResult::Fault makes HasFaults
    // true.
    EXPECT_FALSE(HasFaults(visit));
    EXPECT_EQ(OverallWords(visit), QStringLiteral("bez usterek"));
    visit.items[1].result = ItemResult::Fault;
    EXPECT_TRUE(HasFaults(visit));
    EXPECT_EQ(OverallWords(visit), QStringLiteral("usterki do usunięcia"));
}

// A visit with something in every field.
VisitInput FullVisit() {
    // Every optional is set and there is a faulty item with a note. Round-tripping this visit
    // therefore shows that no field is lost.
    VisitInput visit;
    visit.date = QDate(2026, 12, 13);
    visit.kind = VisitKind::Service;
    visit.items = {
        {{"input3", "Wejście 3", "naruszenie → SMS do użytkowników 1 i 2, załącz Wy 1"},
         ItemResult::Fault,
         QStringLiteral("czujka w kuchni nie reaguje")},
        {{"supply", "Zasilanie", ""}, ItemResult::Working, {}},
        {{"battery", "Akumulator", ""}, ItemResult::NotChecked, {}},
    };
    visit.supplyVolts = 13.84; // kept with one decimal
    visit.batteryVolts = 12.0;
    // The check says the module differs from version 1 in two fields.
    visit.check = {ConfigurationCheck::Outcome::Differs, 1, Differences(2)};
    // The notes contain a line break, which must survive storing.
    visit.notes = QStringLiteral("Klient prosi o telefon przed wizytą.\nKod do bramy 1234.");
    return visit;
}

// Compares visits field by field. An ASSERT in this void helper only ends the helper, and the
// calling test then goes on with its remaining checks.
void ExpectSameVisit(const VisitInput& a, const VisitInput& b) {
    EXPECT_EQ(a.date, b.date);
    EXPECT_EQ(a.kind, b.kind);
    ASSERT_EQ(a.items.size(), b.items.size());
    for (std::size_t i = 0; i < a.items.size(); ++i) {
        EXPECT_EQ(a.items[i].item.key, b.items[i].item.key);
        EXPECT_EQ(a.items[i].item.label, b.items[i].item.label);
        EXPECT_EQ(a.items[i].item.expected, b.items[i].item.expected);
        EXPECT_EQ(a.items[i].result, b.items[i].result);
        EXPECT_EQ(a.items[i].note, b.items[i].note);
    }
    EXPECT_EQ(a.supplyVolts, b.supplyVolts);
    EXPECT_EQ(a.batteryVolts, b.batteryVolts);
    EXPECT_EQ(a.check.outcome, b.check.outcome);
    EXPECT_EQ(a.check.version, b.check.version);
    ASSERT_EQ(a.check.differences.size(), b.check.differences.size());
    for (std::size_t i = 0; i < a.check.differences.size(); ++i) {
        EXPECT_EQ(a.check.differences[i].key, b.check.differences[i].key);
        EXPECT_EQ(a.check.differences[i].path, b.check.differences[i].path);
        EXPECT_EQ(a.check.differences[i].a, b.check.differences[i].a);
        EXPECT_EQ(a.check.differences[i].b, b.check.differences[i].b);
    }
    EXPECT_EQ(a.notes, b.notes);
}

// Visits are numbered per site. The other site's visit is recorded first, yet this site's first
// visit is still number 1.
TEST_F(RegisterTest, AVisitKeepsEveryFieldAndIsNumberedWithinItsSite) {
    ASSERT_DONE(Reg().SetInstaller(QStringLiteral("Jan Nowak")));
    const int site = AddSite(QStringLiteral("Kowalscy"));
    const int other = AddSite(QStringLiteral("Nowakowie"));
    ASSERT_DONE(Reg().RecordVisit(other, FullVisit()));
    const QDateTime before = QDateTime::currentDateTimeUtc();
    const RegisterResult<VisitEntry> recorded = Reg().RecordVisit(site, FullVisit());
    ASSERT_DONE(recorded);
    // The second visit drops the volts, the check and the notes, to show that empty optionals are
    // stored as empty.
    VisitInput second = FullVisit();
    second.kind = VisitKind::Periodic;
    second.supplyVolts.reset();
    second.batteryVolts.reset();
    second.check = {};
    second.notes.clear();
    ASSERT_DONE(Reg().RecordVisit(site, second));
    Close();

    const RegisterResult<VisitEntry> stored = Reg().Visit(site, 1);
    ASSERT_DONE(stored);
    EXPECT_EQ(stored->site, site);
    EXPECT_EQ(stored->number, 1);
    EXPECT_EQ(stored->uuid, recorded->uuid);
    EXPECT_FALSE(stored->uuid.isNull());
    EXPECT_EQ(stored->recorded, recorded->recorded);
    EXPECT_EQ(stored->recorded.timeSpec(), Qt::UTC);
    EXPECT_GE(stored->recorded, before.addMSecs(-1));
    EXPECT_EQ(stored->installer, QStringLiteral("Jan Nowak"));
    // waiting is only true for entries queued for a server; see the last test.
    EXPECT_FALSE(stored->waiting); // no server
    VisitInput expected = FullVisit();
    // 13.84 is stored with one decimal, so 13.8 comes back.
    expected.supplyVolts = 13.8;
    ExpectSameVisit(stored->visit, expected);
    EXPECT_EQ(OverallWords(stored->visit), QStringLiteral("usterki do usunięcia"));
    EXPECT_EQ(CheckWords(stored->visit.check), QStringLiteral("różni się od wersji 1 w 2 polach"));

    const RegisterResult<std::vector<VisitEntry>> visits = Reg().Visits(site);
    ASSERT_DONE(visits);
    ASSERT_EQ(visits->size(), 2u);
    EXPECT_EQ((*visits)[1].number, 2);
    ExpectSameVisit((*visits)[1].visit, second);
    EXPECT_EQ(CheckWords((*visits)[1].visit.check), QStringLiteral("nie odczytano"));
    EXPECT_EQ(Reg().Visits(other)->size(), 1u);

    const RegisterResult<VisitEntry> none = Reg().Visit(site, 3);
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.failure().fault, RegisterFault::UnknownVisit);
    // The message names the range of visits the site has, 1–2, just as it does for versions.
    EXPECT_EQ(none.error(), "Obiekt 1 (Kowalscy) nie ma przeglądu 3: ma przeglądy 1–2.");

    // Added, never changed: the file itself refuses.
    EXPECT_TRUE(Query(QStringLiteral("UPDATE visits SET notes = 'x'"))
                    .join(u' ')
                    .contains(QStringLiteral("never changed")));
    EXPECT_TRUE(Query(QStringLiteral("DELETE FROM visits"))
                    .join(u' ')
                    .contains(QStringLiteral("never deleted")));
}

// Recording a visit with a read adds the read as the next version. When the visit insert is made
// to fail, the version is not kept either.
TEST_F(RegisterTest, AVisitWithAReadRecordsTheVersionInTheSameTransaction) {
    const int site = AddSite(QStringLiteral("Kowalscy"));
    ASSERT_DONE(Reg().RecordVersion(site, Saved(Samples::FullConfiguration())));
    VersionInput read;
    read.event = VersionEvent::ReadFromModule;
    read.configuration = Changed("siren_time=7");
    read.port = QStringLiteral("/dev/ttyUSB0");
    VisitInput visit = FullVisit();
    // The visit's check refers to the version recorded before the read.
    visit.check.version = 1;

    ASSERT_DONE(Reg().RecordVisit(site, visit, read));
    const RegisterResult<SiteSummary> after = Reg().FindSite(QStringLiteral("Kowalscy"));
    ASSERT_DONE(after);
    EXPECT_EQ(after->latestVersion, 2);
    EXPECT_EQ(after->lastEvent, VersionEvent::ReadFromModule);
    EXPECT_TRUE(Reg().Version(site, 2)->configuration == read.configuration);
    EXPECT_EQ(Reg().Visits(site)->size(), 1u);

    // The visit cannot be written: the read is not kept either.
    ASSERT_EQ(Query(QStringLiteral("CREATE TRIGGER no_visits BEFORE INSERT ON visits BEGIN "
                                   "SELECT RAISE(ABORT, 'disk full'); END")),
              QStringList());
    EXPECT_FALSE(Reg().RecordVisit(site, visit, read).ok());
    EXPECT_EQ(Reg().FindSite(QStringLiteral("Kowalscy"))->latestVersion, 2);
    // The version and outbox counts stay at 2, so the version row and its outbox row were undone
    // together with the failed visit.
    EXPECT_EQ(Query(QStringLiteral("SELECT COUNT(*) FROM versions")), QStringList{"2"});
    EXPECT_EQ(Query(QStringLiteral("SELECT COUNT(*) FROM outbox WHERE kind = 'version'")),
              QStringList{"2"});
}

// One way of spoiling a visit, with a fragment its refusal must contain.
struct BadVisit {
    const char* name;
    // Changes a FullVisit in place.
    void (*spoil)(VisitInput&);
    const char* says;
};

// Combines the register fixture with a BadVisit parameter.
class BadVisits : public RegisterTest, public ::testing::WithParamInterface<BadVisit> {};

// Each spoiled visit is refused as BadInput before anything is written. There are no visit rows
// afterwards, and latestVersion stays 1, so the read given with the visit was not recorded.
TEST_P(BadVisits, AreRefusedWithNothingRecorded) {
    const int site = AddSite(QStringLiteral("Kowalscy"));
    ASSERT_DONE(Reg().RecordVersion(site, Saved(Samples::FullConfiguration())));
    VisitInput visit = FullVisit();
    GetParam().spoil(visit);
    VersionInput read = Saved(Changed("siren_time=7"));
    read.event = VersionEvent::ReadFromModule;

    const RegisterResult<VisitEntry> refused = Reg().RecordVisit(site, visit, read);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.failure().fault, RegisterFault::BadInput);
    EXPECT_NE(refused.error().find(GetParam().says), std::string::npos) << refused.error();
    EXPECT_EQ(Query(QStringLiteral("SELECT COUNT(*) FROM visits")), QStringList{"0"});
    EXPECT_EQ(Reg().FindSite(QStringLiteral("Kowalscy"))->latestVersion, 1);
}

// The cases cover a missing date, negative volts, NaN, 230 V outside 0–60 V, a repeated item key
// (named in the message) and an empty key.
INSTANTIATE_TEST_SUITE_P(
    Register, BadVisits,
    ::testing::Values(
        BadVisit{"NoDate", [](VisitInput& v) { v.date = QDate(); }, "brak prawidłowej daty"},
        BadVisit{"NegativeVolts", [](VisitInput& v) { v.supplyVolts = -1.0; },
                 "napięcie zasilania -1 V"},
        BadVisit{"NotANumber",
                 [](VisitInput& v) { v.batteryVolts = std::numeric_limits<double>::quiet_NaN(); },
                 "napięcie akumulatora"},
        BadVisit{"MainsForBattery", [](VisitInput& v) { v.batteryVolts = 230.0; },
                 "poza zakresem 0–60 V"},
        BadVisit{"SameItemTwice", [](VisitInput& v) { v.items.push_back(v.items.front()); },
                 "powtórzony („input3”)"},
        BadVisit{"ItemWithoutKey", [](VisitInput& v) { v.items.front().item.key.clear(); },
                 "bez klucza"}),
    [](const auto& info) { return std::string(info.param.name); });

// An archived site refuses a visit, with the archive named in the message, and no visit row is
// written.
TEST_F(RegisterTest, AnArchivedSiteTakesNoVisit) {
    const int site = AddSite(QStringLiteral("Kowalscy"));
    ASSERT_DONE(Reg().ArchiveSite(site));
    const RegisterResult<VisitEntry> refused = Reg().RecordVisit(site, FullVisit());
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().find("jest w archiwum"), std::string::npos) << refused.error();
    EXPECT_EQ(Query(QStringLiteral("SELECT COUNT(*) FROM visits")), QStringList{"0"});
}

// The service interval starts at 12 months. Changing it adds a revision of the site details, but
// repeating the same value adds none.
TEST_F(RegisterTest, TheServiceIntervalIsARevisionOfTheDetails) {
    const int site = AddSite(QStringLiteral("Kowalscy"));
    EXPECT_EQ(Reg().Site(site)->summary.details.serviceMonths, 12);
    // Designated initialiser: only serviceMonths is given here.
    ASSERT_DONE(Reg().EditSite(site, {.serviceMonths = 6}));
    ASSERT_DONE(Reg().EditSite(site, {.serviceMonths = 6})); // nothing changes: no revision
    Close();

    const RegisterResult<SiteRecord> record = Reg().Site(site);
    ASSERT_DONE(record);
    EXPECT_EQ(record->summary.details.serviceMonths, 6);
    ASSERT_EQ(record->revisions.size(), 2u);
    EXPECT_EQ(record->revisions[0].details.serviceMonths, 12);
    EXPECT_EQ(record->revisions[1].details.serviceMonths, 6);
    EXPECT_EQ(Reg().Sites()->front().details.serviceMonths, 6);

    // A site made with its interval; 0 is no periodic service.
    SiteDetails none{QStringLiteral("Nowakowie"), {}, {}, {}, 0};
    ASSERT_DONE(Reg().AddSite(none));
    EXPECT_EQ(Reg().FindSite(QStringLiteral("Nowakowie"))->details.serviceMonths, 0);

    // -1 and 121 lie just outside the accepted range of 0 to 120 months. Both EditSite and AddSite
    // refuse them.
    for (int months : {-1, 121}) {
        const RegisterResult<SiteSummary> refused = Reg().EditSite(site, {.serviceMonths = months});
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.failure().fault, RegisterFault::BadInput);
        EXPECT_NE(refused.error().find("od 0 (bez przeglądów okresowych) do 120"),
                  std::string::npos)
            << refused.error();
        SiteDetails bad{QStringLiteral("Wiśniewscy"), {}, {}, {}, months};
        EXPECT_FALSE(Reg().AddSite(bad).ok());
    }
    // The refusals left two revisions and two sites, so nothing was written.
    EXPECT_EQ(Reg().Site(site)->revisions.size(), 2u);
    EXPECT_EQ(Reg().Sites()->size(), 2u);
}

// A visit of nothing but its date and kind.
VisitInput Periodic(const QDate& date, VisitKind kind = VisitKind::Periodic) {
    VisitInput visit;
    visit.date = date;
    visit.kind = kind;
    return visit;
}

// The next service is counted from the last Periodic visit, or else from the first version. Sites
// without an interval and archived sites are left out of the calendar. The expected order puts the
// overdue site first and the site with no date last.
TEST_F(RegisterTest, TheCalendarCountsFromTheLastPeriodicVisitOrTheFirstProgramming) {
    const QDate today(2026, 3, 10);
    // Due on 28 February: overdue by 10 days.
    const int late = AddSite(QStringLiteral("Kowalscy"), QStringLiteral("ul. Polna 1"));
    ASSERT_DONE(Reg().EditSite(late, {.serviceMonths = 1}));
    ASSERT_DONE(Reg().RecordVisit(late, Periodic({2025, 12, 1})));
    // With an interval of 1 month, 2026-01-31 clamps to 2026-02-28, which is 10 days before today.
    ASSERT_DONE(Reg().RecordVisit(late, Periodic({2026, 1, 31})));
    // A service call starts no new interval: due 1 April.
    const int serviced = AddSite(QStringLiteral("Szkoła"));
    ASSERT_DONE(Reg().EditSite(serviced, {.serviceMonths = 6}));
    ASSERT_DONE(Reg().RecordVisit(serviced, Periodic({2025, 10, 1})));
    // With an interval of 6 months from 2025-10-01, the site is due 2026-04-01. That is 22 days
    // after 2026-03-10, and the service visit on 1 March does not reset it.
    ASSERT_DONE(Reg().RecordVisit(serviced, Periodic({2026, 3, 1}, VisitKind::Service)));
    // Never visited, no version: nothing to count from.
    const int fresh = AddSite(QStringLiteral("Nowy"));
    // Never visited, programmed today: due a year on.
    const int programmed = AddSite(QStringLiteral("Lisowie"));
    VersionInput first = Saved(Samples::FullConfiguration());
    first.event = VersionEvent::ProgrammedVerified;
    // The version is stamped with the real clock, not with today, so its due date is checked
    // against QDate::currentDate() below.
    ASSERT_DONE(Reg().RecordVersion(programmed, first));
    // No periodic service, and archived: not in the calendar.
    const int none = AddSite(QStringLiteral("Bez przeglądów"));
    ASSERT_DONE(Reg().EditSite(none, {.serviceMonths = 0}));
    const int archived = AddSite(QStringLiteral("Archiwum"));
    ASSERT_DONE(Reg().RecordVisit(archived, Periodic({2024, 1, 1})));
    ASSERT_DONE(Reg().ArchiveSite(archived));

    const RegisterResult<std::vector<ServiceDue>> calendar = Reg().ServiceCalendar(today);
    ASSERT_DONE(calendar);
    std::vector<int> order;
    for (const ServiceDue& due : *calendar)
        order.push_back(due.site);
    EXPECT_EQ(order, (std::vector<int>{late, serviced, programmed, fresh}));

    const ServiceDue& overdue = (*calendar)[0];
    EXPECT_EQ(overdue.name, QStringLiteral("Kowalscy"));
    EXPECT_EQ(overdue.address, QStringLiteral("ul. Polna 1"));
    EXPECT_EQ(overdue.months, 1);
    EXPECT_EQ(overdue.lastVisit, QDate(2026, 1, 31));
    EXPECT_EQ(overdue.next, QDate(2026, 2, 28));
    EXPECT_EQ(overdue.daysLeft, -10);
    EXPECT_TRUE(overdue.Overdue());

    EXPECT_EQ((*calendar)[1].lastVisit, QDate(2025, 10, 1));
    EXPECT_EQ((*calendar)[1].next, QDate(2026, 4, 1));
    EXPECT_EQ((*calendar)[1].daysLeft, 22);
    EXPECT_FALSE((*calendar)[1].Overdue());
    // 22 days left is within the default window but not within 21 days, so DefaultDueWithinDays is
    // at least 22.
    EXPECT_TRUE((*calendar)[1].DueWithin(DefaultDueWithinDays));
    EXPECT_FALSE((*calendar)[1].DueWithin(21));

    const QDate programmedOn = QDate::currentDate();
    EXPECT_FALSE((*calendar)[2].lastVisit.isValid());
    EXPECT_EQ((*calendar)[2].next, NextServiceDate(programmedOn, 12));

    // A site with nothing to count from has no date, and is neither overdue nor due soon.
    EXPECT_FALSE((*calendar)[3].next.isValid());
    EXPECT_FALSE((*calendar)[3].Overdue());
    EXPECT_FALSE((*calendar)[3].DueWithin(DefaultDueWithinDays));

    // Each site answers alone too, those left out of the calendar included.
    const RegisterResult<ServiceDue> alone = Reg().SiteService(late, today);
    ASSERT_DONE(alone);
    EXPECT_EQ(alone->next, QDate(2026, 2, 28));
    const RegisterResult<ServiceDue> without = Reg().SiteService(none, today);
    ASSERT_DONE(without);
    EXPECT_EQ(without->months, 0);
    EXPECT_FALSE(without->next.isValid());
    // The archived site still answers on its own: 2024-01-01 plus the default 12 months gives
    // 2025-01-01.
    EXPECT_EQ(Reg().SiteService(archived, today)->next, QDate(2025, 1, 1));
    // 99 is not a site number, so SiteService reports UnknownSite.
    EXPECT_EQ(Reg().SiteService(99, today).failure().fault, RegisterFault::UnknownSite);
}

// A saved version that was never programmed also starts the count: its due date is today plus the
// default 12 months.
TEST_F(RegisterTest, ASiteNeverProgrammedCountsFromItsFirstVersion) {
    const int site = AddSite(QStringLiteral("Kowalscy"));
    ASSERT_DONE(Reg().RecordVersion(site, Saved(Samples::FullConfiguration())));
    const QDate today = QDate::currentDate();
    const RegisterResult<ServiceDue> due = Reg().SiteService(site, today);
    ASSERT_DONE(due);
    EXPECT_EQ(due->next, NextServiceDate(today, 12));
    EXPECT_EQ(due->daysLeft, today.daysTo(NextServiceDate(today, 12)));
}

// A visit enters the outbox with its recording, waits for the server like
// a version, and is queued again for a new or restored server.
TEST_F(RegisterTest, AVisitWaitsForTheTeamsServerLikeAVersion) {
    // A server must be set for entries to wait.
    const int site = AddSite(QStringLiteral("Kowalscy"));
    ASSERT_DONE(Reg().SetServer(QStringLiteral("host=serwer dbname=velotar")));
    const RegisterResult<VisitEntry> recorded = Reg().RecordVisit(site, FullVisit());
    ASSERT_DONE(recorded);
    EXPECT_TRUE(recorded->waiting);
    EXPECT_TRUE(Reg().Visit(site, 1)->waiting);
    EXPECT_EQ(Reg().Link()->waiting, 2); // the site's first revision and the visit

    const RegisterResult<OutboxBatch> batch = Reg().Outbox(100);
    ASSERT_DONE(batch);
    ASSERT_EQ(batch->visits.size(), 1u);
    const VisitCopy& copy = batch->visits.front();
    // The copy carries the uuid without braces, and its contentHash must equal the hash computed
    // from its own fields.
    EXPECT_EQ(copy.uuid, recorded->uuid.toString(QUuid::WithoutBraces));
    EXPECT_EQ(copy.Hash(), copy.contentHash);
    // 13.84 V is kept as 13.8 V and sent as 138 decivolts; 12.0 V becomes 120.
    EXPECT_EQ(copy.supplyDecivolts, 138);
    EXPECT_EQ(copy.batteryDecivolts, 120);
    // The kind goes out as its code, and the date in ISO form.
    EXPECT_EQ(copy.kind, QStringLiteral("serwis"));
    EXPECT_EQ(copy.date, QStringLiteral("2026-12-13"));

    // Confirmed by the server: it waits no more; a new server: again.
    ServerMarks marks;
    // Marks are made for every revision, site and visit in the batch, so ConfirmSent clears
    // everything that was waiting.
    for (const RevisionCopy& revision : batch->revisions)
        marks.push_back({revision.uuid, revision.contentHash, 0});
    for (const SiteCopy& s : batch->sites)
        marks.push_back({s.uuid, s.contentHash, 0});
    marks.push_back({copy.uuid, copy.contentHash, 0});
    ASSERT_DONE(Reg().ConfirmSent(*batch, marks));
    EXPECT_FALSE(Reg().Visit(site, 1)->waiting);
    EXPECT_EQ(Reg().Link()->waiting, 0);
    // StartOver with another server queues the visit again, so it waits once more.
    ASSERT_DONE(Reg().StartOver(QStringLiteral("inny-serwer")));
    EXPECT_EQ(Reg().Outbox(100)->visits.size(), 1u);
    EXPECT_TRUE(Reg().Visit(site, 1)->waiting);
}

} // namespace

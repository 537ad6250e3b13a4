// Service visits on the team's server: a visit recorded offline reaches the
// other laptop once however often it is sent, the service interval travels
// as a revision of the details, and a server of the schema before visits is
// upgraded by `server init` and refused by a sync until then.

#include "ServerSchema.h"
#include "TeamFixture.h"

namespace {

// Builds one periodic visit on the given date with one Fault item and one Working item. The Fault
// item is what the overall-result check further down expects. batteryVolts is left unset, so a
// synced copy must still read it as empty.
VisitInput VisitOn(const QDate& date) {
    VisitInput visit;
    visit.date = date;
    visit.kind = VisitKind::Periodic;
    visit.items = {{{"battery", "Akumulator", ""}, ItemResult::Fault, QStringLiteral("spuchnięty")},
                   {{"supply", "Zasilanie", ""}, ItemResult::Working, {}}};
    visit.supplyVolts = 13.8;
    visit.check = {ConfigurationCheck::Outcome::Matches, 1, {}};
    visit.notes = QStringLiteral("Wymienić akumulator.");
    return visit;
}

} // namespace

TEST_F(TeamTest, AVisitRecordedOfflineReachesTheOtherLaptopOnce) {
    Laptop jan(QStringLiteral("Jan Nowak"));
    Laptop ewa(QStringLiteral("Ewa Lis"));
    const int site = jan.AddSite(QStringLiteral("Kowalscy"));
    jan.Record(site, "siren_time=7");
    // Both laptops sync once before any offline work, so Ewa already holds the site when Jan's
    // later changes arrive.
    ASSERT_DONE(jan.Sync(InstallerServer(QStringLiteral("jan"))));
    ASSERT_DONE(ewa.Sync(InstallerServer(QStringLiteral("ewa"))));
    // Ewa's site is looked up by name because her register gives it its own number.
    const int ewasSite = ewa.reg->FindSite(QStringLiteral("Kowalscy"))->number;

    // Offline: every half year from now on, and a visit.
    ASSERT_DONE(jan.reg->EditSite(site, {.serviceMonths = 6}));
    auto recorded = jan.reg->RecordVisit(site, VisitOn({2026, 12, 13}));
    ASSERT_DONE(recorded);
    // Two items are queued: the details revision carrying the six-month interval, and the visit.
    EXPECT_EQ(jan.Waiting(), 2);

    // Sent twice, the laptop not hearing back the first time.
    auto server = TeamServer::Connect(InstallerServer());
    ASSERT_DONE(server);
    auto batch = jan.reg->Outbox(100);
    ASSERT_DONE(batch);
    ASSERT_EQ(batch->visits.size(), 1u);
    auto link = jan.reg->Link();
    ASSERT_DONE(link);
    ASSERT_DONE((*server)->Upload(link->registerUuid, *batch));
    ASSERT_DONE((*server)->Upload(link->registerUuid, *batch));
    EXPECT_EQ(Count(QStringLiteral("visits")), QStringLiteral("1"));

    // The regular sync sends the same waiting items a third time. Nothing is refused, the outbox
    // empties, and the server's count stays at one.
    auto sent = jan.Sync();
    ASSERT_DONE(sent);
    EXPECT_TRUE(sent->refused.empty());
    EXPECT_EQ(jan.Waiting(), 0);
    EXPECT_EQ(Count(QStringLiteral("visits")), QStringLiteral("1"));

    auto received = ewa.Sync();
    ASSERT_DONE(received);
    EXPECT_EQ(received->received, 2); // the revision and the visit
    EXPECT_TRUE(received->refused.empty());
    ASSERT_DONE(ewa.Sync());
    auto visits = ewa.reg->Visits(ewasSite);
    ASSERT_DONE(visits);
    ASSERT_EQ(visits->size(), 1u);
    const VisitEntry& visit = visits->front();
    EXPECT_EQ(visit.uuid, recorded->uuid);
    EXPECT_EQ(visit.number, 1);
    EXPECT_EQ(visit.installer, QStringLiteral("Jan Nowak"));
    EXPECT_EQ(visit.recorded, recorded->recorded);
    EXPECT_EQ(visit.visit.date, QDate(2026, 12, 13));
    EXPECT_EQ(visit.visit.supplyVolts, 13.8);
    EXPECT_EQ(visit.visit.batteryVolts, std::nullopt);
    ASSERT_EQ(visit.visit.items.size(), 2u);
    EXPECT_EQ(visit.visit.items[0].note, QStringLiteral("spuchnięty"));
    EXPECT_EQ(CheckWords(visit.visit.check), QStringLiteral("moduł zawiera wersję 1"));
    EXPECT_EQ(OverallWords(visit.visit), QStringLiteral("usterki do usunięcia"));
    EXPECT_FALSE(visit.waiting);
    EXPECT_EQ(ewa.reg->Site(ewasSite)->summary.details.serviceMonths, 6);
    // The last visit was on 2026-12-13 and the interval is six months, so the next service asked
    // for on 2027-01-01 falls on 2027-06-13.
    EXPECT_EQ(ewa.reg->SiteService(ewasSite, {2027, 1, 1})->next, QDate(2027, 6, 13));

    // Ewa's own visit goes the other way; each laptop numbers them alike.
    ASSERT_DONE(ewa.reg->RecordVisit(ewasSite, VisitOn({2027, 6, 10})));
    ASSERT_DONE(ewa.Sync());
    ASSERT_DONE(jan.Sync());
    auto jans = jan.reg->Visits(site);
    ASSERT_DONE(jans);
    ASSERT_EQ(jans->size(), 2u);
    EXPECT_EQ((*jans)[1].installer, QStringLiteral("Ewa Lis"));
    EXPECT_EQ((*jans)[1].number, 2);
    // The server holds exactly the two distinct visits, one from each laptop.
    EXPECT_EQ(Count(QStringLiteral("visits")), QStringLiteral("2"));
}

TEST_F(TeamTest, AVisitWithOtherContentUnderItsUuidIsRefused) {
    Laptop jan(QStringLiteral("Jan Nowak"));
    const int site = jan.AddSite(QStringLiteral("Kowalscy"));
    ASSERT_DONE(jan.reg->RecordVisit(site, VisitOn({2026, 12, 13})));
    auto batch = jan.reg->Outbox(100);
    ASSERT_DONE(batch);
    // The forgery copies Jan's batch and changes only the notes. It then recomputes contentHash so
    // the forged visit is consistent with itself. It keeps the original uuid and is uploaded under
    // a fresh register uuid through Ewa's login.
    OutboxBatch forged = *batch;
    forged.visits.front().notes = QStringLiteral("Bez usterek.");
    forged.visits.front().contentHash = forged.visits.front().Hash();
    auto server = TeamServer::Connect(InstallerServer(QStringLiteral("ewa")));
    ASSERT_DONE(server);
    ASSERT_DONE((*server)->Upload(QUuid::createUuid().toString(QUuid::WithoutBraces), forged));

    // Jan's real upload then meets a uuid already stored with other content. The refusal message
    // must name the visit and its site by number.
    auto sync = jan.Sync(InstallerServer());
    ASSERT_DONE(sync);
    ASSERT_EQ(sync->refused.size(), 1u);
    EXPECT_TRUE(sync->refused.front().message.contains(QStringLiteral("przegląd 1 obiektu 1")))
        << sync->refused.front().message.toStdString();
    // Jan's local copy keeps its own notes.
    EXPECT_EQ(jan.reg->Visit(site, 1)->visit.notes, QStringLiteral("Wymienić akumulator."));
    // The server keeps the content that arrived first.
    EXPECT_EQ(Cluster()->AdminValue(m_database, QStringLiteral("SELECT notes FROM velotar.visits")),
              QStringLiteral("Bez usterek."));
}

TEST_F(TeamTest, AServerOfTheSchemaBeforeVisitsIsUpgradedByInit) {
    // A separate database is built with schema step 1 only, and its version is recorded as 1 by
    // hand.
    const QString old = m_database + QStringLiteral("_stary");
    ASSERT_EQ(Cluster()->CreateDatabase(old), QString());
    for (const QString& statement : ServerSchema::Step(1))
        ASSERT_EQ(Cluster()->Admin(old, statement), QString()) << statement.toStdString();
    ASSERT_EQ(Cluster()->Admin(old, QStringLiteral("INSERT INTO velotar.server_info (key, value) "
                                                   "VALUES ('schema_version', '1')")),
              QString());

    Laptop jan(QStringLiteral("Jan Nowak"));
    const int site = jan.AddSite(QStringLiteral("Kowalscy"));
    ASSERT_DONE(jan.reg->RecordVisit(site, VisitOn({2026, 12, 13})));
    // A sync against the old schema fails with NoSchema, and the message names version 1. Both
    // queued items, the site and the visit, stay waiting.
    auto refused = jan.Sync(Cluster()->Socket(old, QStringLiteral("jan")));
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.failure().fault, ServerFault::NoSchema);
    EXPECT_NE(refused.error().find("starszego Velotara (wersja 1)"), std::string::npos)
        << refused.error();
    EXPECT_EQ(jan.Waiting(), 2);

    // Init connects without an installer name and upgrades from version 1. After that, the same
    // sync goes through.
    auto upgraded = TeamServer::Init(Cluster()->Socket(old));
    ASSERT_DONE(upgraded);
    EXPECT_EQ(upgraded->fromVersion, 1);
    ASSERT_DONE(jan.Sync(Cluster()->Socket(old, QStringLiteral("jan"))));
    EXPECT_EQ(jan.Waiting(), 0);
    EXPECT_EQ(Cluster()->AdminValue(old, QStringLiteral("SELECT COUNT(*) FROM velotar.visits")),
              QStringLiteral("1"));
    // After the upgrade, the installer role has no UPDATE privilege on visits, so a stored visit
    // cannot be rewritten through that role.
    EXPECT_EQ(Cluster()->AdminValue(old, QStringLiteral("SELECT has_table_privilege("
                                                        "'velotar_installer', 'velotar.visits', "
                                                        "'UPDATE')")),
              QStringLiteral("false"));
}

// Registers of every earlier schema, made by the SQL scripts in schemas/
// (schema-N.sql: a register as schema N left it, with some history), are
// migrated when opened and keep all they held.

#include "RegisterFixture.h"

#include "RegisterSchema.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTextStream>

namespace {

// Runs a script whose statements each end with ";" at the end of a line
// (a trigger's body stays on its line); lines starting with "--" are comments.
void RunScript(const QString& script, const QString& database) {
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << script.toStdString();
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(database);
        ASSERT_TRUE(db.open());
        QString statement;
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QString line = in.readLine();
            if (line.trimmed().startsWith(QStringLiteral("--")))
                continue;
            statement += line + u'\n';
            if (!line.trimmed().endsWith(u';'))
                continue;
            QSqlQuery query(db);
            ASSERT_TRUE(query.exec(statement))
                << statement.toStdString() << query.lastError().text().toStdString();
            statement.clear();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

class EarlierSchema : public RegisterTest, public ::testing::WithParamInterface<int> {};

// Every fixture holds the same history: site 1 "Kowalscy" (renamed from
// "Kowalski"), two versions, the second with siren_time 30, users[1] phone
// +48601234567; site 2 "Nowakowie", archived, one version of the defaults.
TEST_P(EarlierSchema, IsMigratedAndKeepsItsHistory) {
    RunScript(QStringLiteral(VELOTAR_REGISTER_SCHEMAS "/schema-%1.sql").arg(GetParam()),
              RegisterPath());
    ASSERT_EQ(Query(QStringLiteral("PRAGMA user_version")),
              QStringList{QString::number(GetParam())});

    ASSERT_FALSE(Reg().ReadOnly());
    EXPECT_EQ(Query(QStringLiteral("PRAGMA user_version")),
              QStringList{QString::number(RegisterSchema::Current)});
    EXPECT_EQ(Reg().Installer(), QStringLiteral("Jan Nowak"));

    const RegisterResult<SiteRecord> kowalscy = Reg().Site(1);
    ASSERT_DONE(kowalscy);
    EXPECT_EQ(kowalscy->summary.details.name, QStringLiteral("Kowalscy"));
    EXPECT_EQ(kowalscy->revisions.size(), 2u);
    EXPECT_EQ(kowalscy->revisions[0].details.name, QStringLiteral("Kowalski"));
    EXPECT_EQ(kowalscy->summary.latestVersion, 2);
    const RegisterResult<std::vector<HistoryEntry>> history = Reg().History(1);
    ASSERT_DONE(history);
    ASSERT_EQ(history->size(), 2u);
    EXPECT_EQ((*history)[0].version.event, VersionEvent::ProgrammedVerified);
    EXPECT_EQ((*history)[0].version.port, QStringLiteral("/dev/ttyUSB0"));
    ASSERT_EQ((*history)[1].changes.size(), 1u);
    EXPECT_EQ((*history)[1].changes[0].key, "siren_time");

    // Found by the words and numbers it held, the archived site left out.
    const RegisterResult<SiteSummary> byPhone = Reg().FindSite(QStringLiteral("601234567"));
    ASSERT_DONE(byPhone);
    EXPECT_EQ(byPhone->number, 1);
    EXPECT_EQ(Reg().Sites(QStringLiteral("nowakowie"))->size(), 0u);
    EXPECT_EQ(Reg().Sites(QStringLiteral("nowakowie"), SiteFilter::Archived)->size(), 1u);
    TDeviceImage image{};
    SettingsToImage(Reg().Version(1, 2)->configuration.settings, image);
    ASSERT_EQ(Reg().Identify(image)->size(), 1u);

    // Every row it held waits for the team's server, a site before its
    // revisions and versions; without a server no number is provisional.
    EXPECT_EQ(Query(QStringLiteral("SELECT kind FROM outbox ORDER BY id")),
              (QStringList{"site", "site", "revision", "revision", "revision", "revision",
                           "version", "version", "version"}));
    EXPECT_EQ(Reg().Link()->waiting, 7);
    EXPECT_FALSE(history->back().version.waiting);
    EXPECT_FALSE(kowalscy->summary.conflicting);

    // And it goes on where it stopped.
    ASSERT_DONE(Reg().RecordVersion(1, Saved(Samples::FullConfiguration())));
    EXPECT_EQ(Reg().History(1)->back().version.number, 3);
    ASSERT_DONE(Reg().AddSite({QStringLiteral("Wiśniewscy"), {}, {}, {}}));
    EXPECT_EQ(Reg().FindSite(QStringLiteral("wiśniewscy"))->number, 3);

    // Every site had a yearly service; Kowalscy, never visited, counts from
    // its first programming (1 March 2025).
    EXPECT_EQ(kowalscy->summary.details.serviceMonths, 12);
    EXPECT_EQ(kowalscy->revisions[0].details.serviceMonths, 12);
    const RegisterResult<ServiceDue> due = Reg().SiteService(1, QDate(2026, 3, 11));
    ASSERT_DONE(due);
    EXPECT_EQ(due->next, QDate(2026, 3, 1));
    EXPECT_EQ(due->daysLeft, -10);
    VisitInput visit;
    visit.date = QDate(2026, 3, 12);
    ASSERT_DONE(Reg().RecordVisit(1, visit));
    EXPECT_EQ(Reg().SiteService(1, QDate(2026, 3, 12))->next, QDate(2027, 3, 12));
    EXPECT_EQ(Query(QStringLiteral("SELECT kind FROM outbox ORDER BY id DESC LIMIT 1")),
              QStringList{"visit"});
    // The revisions recorded before there were intervals keep their hashes.
    EXPECT_EQ(Query(QStringLiteral("SELECT content_hash FROM site_revisions WHERE id = 2")),
              QStringList{"dd73b84dec92e4e8d290bd395ebf5094a6c61bea25a541d547eecb7ddd9724a5"});
    const RegisterResult<OutboxBatch> waiting = Reg().Outbox(100);
    ASSERT_DONE(waiting);
    for (const RevisionCopy& revision : waiting->revisions)
        EXPECT_EQ(revision.Hash(), revision.contentHash) << revision.uuid.toStdString();
}

std::vector<int> EarlierSchemas() {
    std::vector<int> versions;
    for (int v = 1; v < RegisterSchema::Current; ++v)
        versions.push_back(v);
    return versions;
}

INSTANTIATE_TEST_SUITE_P(Schemas, EarlierSchema, ::testing::ValuesIn(EarlierSchemas()),
                         [](const auto& info) { return "Schema" + std::to_string(info.param); });

} // namespace

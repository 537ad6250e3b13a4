// The schema steps.
//
// Step 1, the records. Rows of history (sites, site revisions, versions) are
// added and never changed: triggers refuse UPDATE and DELETE on them. Each
// carries a UUID made where it was recorded and the content hash of its
// fields (ContentHash.h); ids and the numbers within a site are this file's
// own. The details a site has now are those of its revision with the
// highest number; archiving is a revision too.
//
// Step 2, what the list and the search read (SiteIndex.h): each site's
// current state and the words it is found by, rebuilt for a site whenever
// a revision or a version is added. Both are derived from the records; the
// last step that changes how they are made fills them (step 4 now).
//
// Step 3, the team's server (README.md): the outbox, which every row of
// history enters in the transaction that records it, until the server holds
// it; the step queues every row the register already holds. A revision may
// settle conflicting details (merged_uuids: the other heads it ends), and a
// site's state says whether its details conflict. A version's number
// becomes the server's once the server has the version: `number` is the
// one column of history that may change.
//
// Step 4, service visits: a site's service interval is part of its details
// (a column of its revisions; every earlier revision had 12 months, which
// the new column's default says), and the state the list reads holds it.
// Visits are rows of history like versions, added and never changed, and
// go through the outbox like them; the outbox is made again to take them
// (SQLite cannot change a table's CHECK), keeping its rows and their order.
// The state is rebuilt whole.

#include "RegisterSchema.h"

#include "RegisterDatabase.h"
#include "RegisterSentences.h"
#include "SiteIndex.h"

#include <QUuid>

using RegisterSentences::Quoted;

namespace RegisterSchema {

namespace {

const char* const Step1[] = {
    R"(CREATE TABLE register_info (
         key TEXT PRIMARY KEY,
         value TEXT NOT NULL
       ) WITHOUT ROWID)",
    R"(CREATE TABLE sites (
         id INTEGER PRIMARY KEY,
         uuid TEXT NOT NULL UNIQUE,
         created_at TEXT NOT NULL,
         created_by TEXT NOT NULL,
         content_hash TEXT NOT NULL
       ))",
    R"(CREATE TABLE site_revisions (
         id INTEGER PRIMARY KEY,
         uuid TEXT NOT NULL UNIQUE,
         site_id INTEGER NOT NULL REFERENCES sites (id),
         number INTEGER NOT NULL,
         parent_uuid TEXT,
         recorded_at TEXT NOT NULL,
         installer TEXT NOT NULL,
         name TEXT NOT NULL,
         address TEXT NOT NULL,
         sim TEXT NOT NULL,
         notes TEXT NOT NULL,
         archived INTEGER NOT NULL CHECK (archived IN (0, 1)),
         content_hash TEXT NOT NULL,
         UNIQUE (site_id, number)
       ))",
    R"(CREATE TABLE versions (
         id INTEGER PRIMARY KEY,
         uuid TEXT NOT NULL UNIQUE,
         site_id INTEGER NOT NULL REFERENCES sites (id),
         number INTEGER NOT NULL,
         recorded_at TEXT NOT NULL,
         installer TEXT NOT NULL,
         event TEXT NOT NULL,
         port TEXT,
         adapter_serial TEXT,
         zmk BLOB NOT NULL,
         zmk_hash TEXT NOT NULL,
         module_image_hash TEXT,
         check_result TEXT,
         content_hash TEXT NOT NULL,
         UNIQUE (site_id, number)
       ))",
    "CREATE INDEX versions_by_module_image ON versions (module_image_hash)",
    "CREATE INDEX versions_by_zmk ON versions (zmk_hash)",
};

// The tables of history, whose rows are added and never changed.
const char* const HistoryTables[] = {"sites", "site_revisions", "versions"};

const char* const Step2[] = {
    R"(CREATE TABLE site_state (
         site_id INTEGER PRIMARY KEY REFERENCES sites (id),
         uuid TEXT NOT NULL,
         name TEXT NOT NULL,
         address TEXT NOT NULL,
         sim TEXT NOT NULL,
         notes TEXT NOT NULL,
         archived INTEGER NOT NULL,
         last_change TEXT NOT NULL,
         latest_version INTEGER NOT NULL,
         last_event TEXT
       ))",
    R"(CREATE TABLE site_words (
         word TEXT NOT NULL,
         site_id INTEGER NOT NULL REFERENCES sites (id),
         PRIMARY KEY (word, site_id)
       ) WITHOUT ROWID)",
    "CREATE INDEX site_words_of_site ON site_words (site_id)",
};

const char* const Step3[] = {
    R"(CREATE TABLE outbox (
         id INTEGER PRIMARY KEY,
         kind TEXT NOT NULL CHECK (kind IN ('site', 'revision', 'version')),
         row_uuid TEXT NOT NULL UNIQUE,
         refused TEXT
       ))",
    // Oldest first, and a site before its revisions and versions.
    "INSERT INTO outbox (kind, row_uuid) SELECT 'site', uuid FROM sites ORDER BY id",
    "INSERT INTO outbox (kind, row_uuid) SELECT 'revision', uuid FROM site_revisions ORDER BY id",
    "INSERT INTO outbox (kind, row_uuid) SELECT 'version', uuid FROM versions ORDER BY id",
    "ALTER TABLE site_revisions ADD COLUMN merged_uuids TEXT",
    "ALTER TABLE site_state ADD COLUMN conflicting INTEGER NOT NULL DEFAULT 0",
    // Every column but the number; a step that adds a column to versions
    // names it here too.
    "DROP TRIGGER versions_never_changed",
    "CREATE TRIGGER versions_never_changed BEFORE UPDATE OF id, uuid, site_id, recorded_at, "
    "installer, event, port, adapter_serial, zmk, zmk_hash, module_image_hash, check_result, "
    "content_hash ON versions BEGIN SELECT RAISE(ABORT, 'rows of history are never changed'); "
    "END",
};

const char* const Step4[] = {
    "ALTER TABLE site_revisions ADD COLUMN service_months INTEGER NOT NULL DEFAULT 12 "
    "CHECK (service_months >= 0)",
    "ALTER TABLE site_state ADD COLUMN service_months INTEGER NOT NULL DEFAULT 12",
    R"(CREATE TABLE visits (
         id INTEGER PRIMARY KEY,
         uuid TEXT NOT NULL UNIQUE,
         site_id INTEGER NOT NULL REFERENCES sites (id),
         number INTEGER NOT NULL,
         recorded_at TEXT NOT NULL,
         installer TEXT NOT NULL,
         visit_date TEXT NOT NULL,
         kind TEXT NOT NULL,
         items TEXT NOT NULL,
         supply_decivolts INTEGER,
         battery_decivolts INTEGER,
         check_result TEXT NOT NULL,
         notes TEXT NOT NULL,
         content_hash TEXT NOT NULL,
         UNIQUE (site_id, number)
       ))",
    // The service calendar's look-up: a site's last periodic visit.
    "CREATE INDEX visits_by_kind ON visits (site_id, kind, visit_date)",
    "CREATE TRIGGER visits_never_deleted BEFORE DELETE ON visits BEGIN SELECT "
    "RAISE(ABORT, 'rows of history are never deleted'); END",
    "CREATE TRIGGER visits_never_changed BEFORE UPDATE ON visits BEGIN SELECT "
    "RAISE(ABORT, 'rows of history are never changed'); END",
    R"(CREATE TABLE outbox_new (
         id INTEGER PRIMARY KEY,
         kind TEXT NOT NULL CHECK (kind IN ('site', 'revision', 'version', 'visit')),
         row_uuid TEXT NOT NULL UNIQUE,
         refused TEXT
       ))",
    "INSERT INTO outbox_new (id, kind, row_uuid, refused) "
    "SELECT id, kind, row_uuid, refused FROM outbox",
    "DROP TABLE outbox",
    "ALTER TABLE outbox_new RENAME TO outbox",
};

template <std::size_t N> RegisterStatus RunAll(RegisterDatabase& db, const char* const (&sql)[N]) {
    for (const char* statement : sql)
        if (RegisterStatus done = db.Run(QString::fromUtf8(statement)); !done)
            return done;
    return {};
}

// The file itself refuses to change or remove a row of history, whatever
// program writes to it.
RegisterStatus KeepHistory(RegisterDatabase& db) {
    for (const char* table : HistoryTables)
        for (const auto& [name, action] : {std::pair{"deleted", "DELETE"}, {"changed", "UPDATE"}})
            if (RegisterStatus made = db.Run(
                    QStringLiteral("CREATE TRIGGER %1_never_%2 BEFORE %3 ON %1 BEGIN SELECT "
                                   "RAISE(ABORT, 'rows of history are never %2'); END")
                        .arg(QLatin1String(table), QLatin1String(name), QLatin1String(action)));
                !made)
                return made;
    return {};
}

RegisterStatus FirstStep(RegisterDatabase& db) {
    if (RegisterStatus created = RunAll(db, Step1); !created)
        return created;
    if (RegisterStatus kept = KeepHistory(db); !kept)
        return kept;
    // The register's own identity, which the team's server will know it by.
    return db.Run(QStringLiteral("INSERT INTO register_info (key, value) VALUES ('uuid', ?)"),
                  {QUuid::createUuid().toString(QUuid::WithoutBraces)});
}

RegisterStatus FourthStep(RegisterDatabase& db) {
    if (RegisterStatus created = RunAll(db, Step4); !created)
        return created;
    return SiteIndex::RebuildAll(db);
}

} // namespace

QStringList Tables(int version) {
    QStringList tables{QStringLiteral("register_info"), QStringLiteral("sites"),
                       QStringLiteral("site_revisions"), QStringLiteral("versions")};
    if (version >= 2)
        tables << QStringLiteral("site_state") << QStringLiteral("site_words");
    if (version >= 3)
        tables << QStringLiteral("outbox");
    if (version >= 4)
        tables << QStringLiteral("visits");
    return tables;
}

RegisterStatus Step(RegisterDatabase& db, int to) {
    RegisterStatus done;
    switch (to) {
    case 1:
        done = FirstStep(db);
        break;
    case 2:
        done = RunAll(db, Step2);
        break;
    case 3:
        done = RunAll(db, Step3);
        break;
    case 4:
        done = FourthStep(db);
        break;
    default:
        return RegisterFailure(RegisterFault::Damaged,
                               QStringLiteral("Rejestr %1: nieznany krok schematu %2.")
                                   .arg(Quoted(db.Path()), QString::number(to)));
    }
    if (!done)
        return done;
    // PRAGMA takes no bound values; the number is this program's own.
    return db.Run(QStringLiteral("PRAGMA user_version = %1").arg(to));
}

} // namespace RegisterSchema

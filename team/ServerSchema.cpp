// The schema steps of the team's server.
//
// Step 1. Rows of history keep the UUIDs and content hashes they were
// recorded with on a laptop (RowCopies.h); times stay the laptop's UTC
// text, because the hashes cover that text. Each row carries the upload
// that brought it:
//
// - An upload is one server transaction. Its row in `uploads` is inserted
//   first; the trigger takes a transaction-scoped advisory lock and only
//   then draws the upload's number from a sequence no installer may use.
//   The lock is released when the transaction ends, after its commit is
//   visible, so uploads commit in the order of their numbers: a reader who
//   has seen upload N has seen every upload below N, and fetching
//   "everything above the last upload seen" never skips a row committed
//   later. (A plain sequence on the rows would: numbers are drawn before
//   commits, which come in any order.)
// - A row of history takes its upload from the upload row of its own
//   transaction (found by the transaction id); a row without one is
//   refused, so no row reaches the register outside the order.
// - A version's number within its site is the server's: the next one,
//   taken under the same lock, so numbers have no gaps and no two agree.
// - Each upload has a random token: a server restored from a backup hands
//   out numbers a laptop has seen again, under other tokens.
//
// Step 2, service visits. A site's service interval travels with its
// revisions (every earlier revision had 12 months, the column's default).
// Visits are rows of history stamped with their upload like the others; no
// number of the server's (each laptop numbers a site's visits itself).
// Installers may read and add visits, never change or delete them.
//
// The role velotar_installer may read every table and insert rows; it may
// not change or delete any (no UPDATE, DELETE or TRUNCATE is granted, and
// it owns nothing). Only the administrator who ran `server init` owns the
// schema. velotar.add_installer makes a login from bound values; nobody
// but its owner may call it.

#include "ServerSchema.h"

namespace ServerSchema {

namespace {

const char* const Step1[] = {
    R"(DO $$ BEGIN
         IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'velotar_installer') THEN
           CREATE ROLE velotar_installer NOLOGIN;
         END IF;
       END $$)",
    "CREATE SCHEMA velotar",
    "REVOKE ALL ON SCHEMA velotar FROM PUBLIC",
    "GRANT USAGE ON SCHEMA velotar TO velotar_installer",
    R"(CREATE TABLE velotar.server_info (
         key text PRIMARY KEY,
         value text NOT NULL))",
    R"(INSERT INTO velotar.server_info (key, value)
       VALUES ('identity', gen_random_uuid()::text), ('created_at', now()::text))",
    "CREATE SEQUENCE velotar.upload_numbers",
    R"(CREATE TABLE velotar.uploads (
         id bigint PRIMARY KEY,
         token uuid NOT NULL,
         xid xid8 NOT NULL UNIQUE,
         register uuid NOT NULL,
         by_role text NOT NULL,
         committed_at timestamptz NOT NULL))",
    R"(CREATE TABLE velotar.sites (
         uuid uuid PRIMARY KEY,
         created_at text NOT NULL,
         created_by text NOT NULL,
         content_hash text NOT NULL,
         upload bigint NOT NULL REFERENCES velotar.uploads (id)))",
    "CREATE INDEX sites_by_upload ON velotar.sites (upload)",
    R"(CREATE TABLE velotar.site_revisions (
         uuid uuid PRIMARY KEY,
         site_uuid uuid NOT NULL REFERENCES velotar.sites (uuid),
         parent_uuid uuid,
         merged_uuids text,
         recorded_at text NOT NULL,
         installer text NOT NULL,
         name text NOT NULL,
         address text NOT NULL,
         sim text NOT NULL,
         notes text NOT NULL,
         archived boolean NOT NULL,
         content_hash text NOT NULL,
         upload bigint NOT NULL REFERENCES velotar.uploads (id)))",
    "CREATE INDEX site_revisions_by_upload ON velotar.site_revisions (upload)",
    R"(CREATE TABLE velotar.versions (
         uuid uuid PRIMARY KEY,
         site_uuid uuid NOT NULL REFERENCES velotar.sites (uuid),
         number integer NOT NULL,
         recorded_at text NOT NULL,
         installer text NOT NULL,
         event text NOT NULL,
         port text,
         adapter_serial text,
         zmk bytea NOT NULL,
         zmk_hash text NOT NULL,
         module_image_hash text,
         check_result text,
         content_hash text NOT NULL,
         upload bigint NOT NULL REFERENCES velotar.uploads (id),
         UNIQUE (site_uuid, number)))",
    "CREATE INDEX versions_by_upload ON velotar.versions (upload)",
    R"(CREATE FUNCTION velotar.begin_upload() RETURNS trigger
       LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
       BEGIN
         PERFORM pg_advisory_xact_lock(%UPLOAD_LOCK%);
         IF EXISTS (SELECT 1 FROM velotar.uploads WHERE xid = pg_current_xact_id()) THEN
           RAISE EXCEPTION 'one upload per transaction';
         END IF;
         NEW.id := nextval('velotar.upload_numbers');
         NEW.token := gen_random_uuid();
         NEW.xid := pg_current_xact_id();
         NEW.by_role := session_user;
         NEW.committed_at := now();
         RETURN NEW;
       END $$)",
    R"(CREATE FUNCTION velotar.stamp_row() RETURNS trigger
       LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
       BEGIN
         NEW.upload := (SELECT id FROM velotar.uploads WHERE xid = pg_current_xact_id());
         IF NEW.upload IS NULL THEN
           RAISE EXCEPTION 'rows are added only within an upload (its row in velotar.uploads first)';
         END IF;
         IF TG_TABLE_NAME = 'versions' THEN
           NEW.number := (SELECT COALESCE(MAX(number), 0) + 1 FROM velotar.versions
                          WHERE site_uuid = NEW.site_uuid);
         END IF;
         RETURN NEW;
       END $$)",
    "CREATE TRIGGER upload_begins BEFORE INSERT ON velotar.uploads "
    "FOR EACH ROW EXECUTE FUNCTION velotar.begin_upload()",
    "CREATE TRIGGER stamped BEFORE INSERT ON velotar.sites "
    "FOR EACH ROW EXECUTE FUNCTION velotar.stamp_row()",
    "CREATE TRIGGER stamped BEFORE INSERT ON velotar.site_revisions "
    "FOR EACH ROW EXECUTE FUNCTION velotar.stamp_row()",
    "CREATE TRIGGER stamped BEFORE INSERT ON velotar.versions "
    "FOR EACH ROW EXECUTE FUNCTION velotar.stamp_row()",
    "GRANT SELECT ON velotar.server_info TO velotar_installer",
    "GRANT SELECT, INSERT ON velotar.uploads, velotar.sites, velotar.site_revisions, "
    "velotar.versions TO velotar_installer",
    R"(CREATE FUNCTION velotar.add_installer(login text, password text) RETURNS void
       LANGUAGE plpgsql SET search_path = pg_catalog, pg_temp AS $$
       BEGIN
         IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = login) THEN
           IF NOT pg_has_role(login, 'velotar_installer', 'MEMBER')
              OR (SELECT rolsuper FROM pg_roles WHERE rolname = login) THEN
             RAISE EXCEPTION USING ERRCODE = '42710',
               MESSAGE = format('role %s exists and is not an installer', login);
           END IF;
           EXECUTE format('ALTER ROLE %I LOGIN PASSWORD %L', login, password);
         ELSE
           EXECUTE format('CREATE ROLE %I LOGIN PASSWORD %L IN ROLE velotar_installer',
                          login, password);
         END IF;
       END $$)",
    "REVOKE ALL ON FUNCTION velotar.add_installer(text, text) FROM PUBLIC",
};

const char* const Step2[] = {
    "ALTER TABLE velotar.site_revisions ADD COLUMN service_months integer NOT NULL DEFAULT 12",
    R"(CREATE TABLE velotar.visits (
         uuid uuid PRIMARY KEY,
         site_uuid uuid NOT NULL REFERENCES velotar.sites (uuid),
         recorded_at text NOT NULL,
         installer text NOT NULL,
         visit_date text NOT NULL,
         kind text NOT NULL,
         items text NOT NULL,
         supply_decivolts integer,
         battery_decivolts integer,
         check_result text NOT NULL,
         notes text NOT NULL,
         content_hash text NOT NULL,
         upload bigint NOT NULL REFERENCES velotar.uploads (id)))",
    "CREATE INDEX visits_by_upload ON velotar.visits (upload)",
    "CREATE TRIGGER stamped BEFORE INSERT ON velotar.visits "
    "FOR EACH ROW EXECUTE FUNCTION velotar.stamp_row()",
    "GRANT SELECT, INSERT ON velotar.visits TO velotar_installer",
};

template <std::size_t N> void Append(QStringList& statements, const char* const (&step)[N]) {
    for (const char* statement : step)
        statements << QString::fromUtf8(statement).replace(QStringLiteral("%UPLOAD_LOCK%"),
                                                           QString::number(UploadLock));
}

} // namespace

QStringList Step(int to) {
    QStringList statements;
    if (to == 1)
        Append(statements, Step1);
    else if (to == 2)
        Append(statements, Step2);
    return statements;
}

} // namespace ServerSchema

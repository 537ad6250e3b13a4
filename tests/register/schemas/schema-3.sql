-- A register as the third schema left it: the second schema's records and
-- derived tables (the same history as schema-1.sql: site 1 "Kowalski",
-- renamed "Kowalscy", with two versions, the second with siren_time 30;
-- site 2 "Nowakowie", archived, with one version of the defaults) and the
-- team's server's outbox, every row still waiting for a server: the
-- register never synced.
PRAGMA application_id = 1448366666;
PRAGMA user_version = 3;
CREATE TABLE register_info (
  key TEXT PRIMARY KEY,
  value TEXT NOT NULL
) WITHOUT ROWID;
CREATE TABLE sites (
  id INTEGER PRIMARY KEY,
  uuid TEXT NOT NULL UNIQUE,
  created_at TEXT NOT NULL,
  created_by TEXT NOT NULL,
  content_hash TEXT NOT NULL
);
CREATE TABLE site_revisions (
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
);
CREATE TABLE versions (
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
);
CREATE INDEX versions_by_module_image ON versions (module_image_hash);
CREATE INDEX versions_by_zmk ON versions (zmk_hash);
CREATE TRIGGER sites_never_deleted BEFORE DELETE ON sites BEGIN SELECT RAISE(ABORT, 'rows of history are never deleted'); END;
CREATE TRIGGER sites_never_changed BEFORE UPDATE ON sites BEGIN SELECT RAISE(ABORT, 'rows of history are never changed'); END;
CREATE TRIGGER site_revisions_never_deleted BEFORE DELETE ON site_revisions BEGIN SELECT RAISE(ABORT, 'rows of history are never deleted'); END;
CREATE TRIGGER site_revisions_never_changed BEFORE UPDATE ON site_revisions BEGIN SELECT RAISE(ABORT, 'rows of history are never changed'); END;
CREATE TRIGGER versions_never_deleted BEFORE DELETE ON versions BEGIN SELECT RAISE(ABORT, 'rows of history are never deleted'); END;
CREATE TRIGGER versions_never_changed BEFORE UPDATE ON versions BEGIN SELECT RAISE(ABORT, 'rows of history are never changed'); END;
INSERT INTO register_info (key, value) VALUES
  ('uuid', 'a0c7e1f2-0000-4000-8000-000000000001'),
  ('installer', 'Jan Nowak');
INSERT INTO sites (id, uuid, created_at, created_by, content_hash) VALUES
  (1, '5e1a0001-0000-4000-8000-000000000001', '2025-03-01T08:00:00.000Z', 'Jan Nowak',
   'b8a34801c65da8b16b221b4132cd5254fc9fba27b12a1569aefb0f634accab0f'),
  (2, '5e1a0002-0000-4000-8000-000000000002', '2025-03-02T09:00:00.000Z', 'Jan Nowak',
   '684a920c2106f3cb4792a0a312953526205be6f52e11ee15f5d2bef4b0ce62fd');
INSERT INTO site_revisions (id, uuid, site_id, number, parent_uuid, recorded_at, installer,
                            name, address, sim, notes, archived, content_hash) VALUES
  (1, 'ae000001-0000-4000-8000-000000000001', 1, 1, NULL, '2025-03-01T08:00:00.000Z',
   'Jan Nowak', 'Kowalski', 'ul. Polna 1, Gdańsk', '+48 605 111 222', 'klucz u sąsiada', 0,
   'cad0898d82ea64de1db170719b4c30354ac0562c003d1ac01a91a7fba32c773c'),
  (2, 'ae000002-0000-4000-8000-000000000002', 1, 2, 'ae000001-0000-4000-8000-000000000001',
   '2025-04-10T12:00:00.000Z', 'Anna Wójcik', 'Kowalscy', 'ul. Polna 1, Gdańsk',
   '+48 605 111 222', 'klucz u sąsiada', 0,
   'dd73b84dec92e4e8d290bd395ebf5094a6c61bea25a541d547eecb7ddd9724a5'),
  (3, 'ae000003-0000-4000-8000-000000000003', 2, 1, NULL, '2025-03-02T09:00:00.000Z',
   'Jan Nowak', 'Nowakowie', '', '', '', 0,
   '18af1d591af8365be3ee34545208a10274915469d911ec8b4f39407c3dd14e9c'),
  (4, 'ae000004-0000-4000-8000-000000000004', 2, 2, 'ae000003-0000-4000-8000-000000000003',
   '2025-05-01T10:00:00.000Z', 'Jan Nowak', 'Nowakowie', '', '', '', 1,
   '1b1f35de315ad76de3a8123d4e65a3d2c61e3cd8f46f46157452ac947d5630d6');
INSERT INTO versions (id, uuid, site_id, number, recorded_at, installer, event, port,
                      adapter_serial, zmk, zmk_hash, module_image_hash, check_result,
                      content_hash) VALUES
  (1, 'be000001-0000-4000-8000-000000000001', 1, 1, '2025-03-01T08:05:00.000Z', 'Jan Nowak',
   'programmed_verified', '/dev/ttyUSB0', 'A50285BI',
   X'789c6364840006286044e3c341031ac0278fa11907e0d136b13033303432363135332756d3281805a36014a0016099c5e39598a7e09d5f9e98539c9d39d0ee1905a360140c4b00006a8c1513',
   '75c06ad6f22109172fe89693700c4d51039410d10b23d5e22a77d60915b9622a',
   '90573cf0c5a1bfe76edc57b2ddd3687e6fb94c81be0872048b3d2a48cc1d4b64', NULL,
   '29ce897f514f642e9b8fd53e768046496c42017c37a218b07220802ed8469fc8'),
  (2, 'be000002-0000-4000-8000-000000000002', 1, 2, '2025-04-10T12:10:00.000Z', 'Anna Wójcik',
   'read', '/dev/ttyUSB1', NULL,
   X'789c6364840006286044e3c341031ac0278fa11907e0d136b13033303432363135332756d3281805a36014a0014646391eafc43c05effcf2c49ce2eccc8176cf281805a360580200ea711530',
   '2726143c990e7da54aa80d17fac08cd133f68ee370e2e8cd577918a65e8f34f3',
   '8eeaacac6235b1224f5a35468bab082414b8c952a6bb0fc504190d6f69f3ec2c', NULL,
   '7f001673f2818ea0f652689b3023b15e948427d6a84622c573af7a15b4c83a41'),
  (3, 'be000003-0000-4000-8000-000000000003', 2, 1, '2025-03-02T09:05:00.000Z', 'Jan Nowak',
   'saved', NULL, NULL,
   X'789c6364840006286044e3c341031ac0278fa179148c8251300a6808b09559a360148c8251406500002d5c0e14',
   '8a5beec8f37e31a36179e08f761a29e1604ac999c29237a1043a01212028b1e9',
   '1a635de4448e4979e3b089dd5efe4885f9eaf38c2cf97f2eb574fa3c6ce9645e', NULL,
   '9458b468f340ea1056bcca20e4d4f244f3076726f7f80084df87af72c018c47f');
CREATE TABLE site_state (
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
);
CREATE TABLE site_words (
  word TEXT NOT NULL,
  site_id INTEGER NOT NULL REFERENCES sites (id),
  PRIMARY KEY (word, site_id)
) WITHOUT ROWID;
CREATE INDEX site_words_of_site ON site_words (site_id);
INSERT INTO site_state VALUES (1, '5e1a0001-0000-4000-8000-000000000001', 'Kowalscy', 'ul. Polna 1, Gdańsk', '+48 605 111 222', 'klucz u sąsiada', 0, '2025-04-10T12:10:00.000Z', 2, 'read');
INSERT INTO site_state VALUES (2, '5e1a0002-0000-4000-8000-000000000002', 'Nowakowie', '', '', '', 1, '2025-05-01T10:00:00.000Z', 1, 'saved');
INSERT INTO site_words VALUES ('1', 1);
INSERT INTO site_words VALUES ('111', 1);
INSERT INTO site_words VALUES ('222', 1);
INSERT INTO site_words VALUES ('48', 1);
INSERT INTO site_words VALUES ('48601234567', 1);
INSERT INTO site_words VALUES ('48605111222', 1);
INSERT INTO site_words VALUES ('601234567', 1);
INSERT INTO site_words VALUES ('605', 1);
INSERT INTO site_words VALUES ('605111222', 1);
INSERT INTO site_words VALUES ('gdansk', 1);
INSERT INTO site_words VALUES ('klucz', 1);
INSERT INTO site_words VALUES ('kowalscy', 1);
INSERT INTO site_words VALUES ('polna', 1);
INSERT INTO site_words VALUES ('sasiada', 1);
INSERT INTO site_words VALUES ('u', 1);
INSERT INTO site_words VALUES ('ul', 1);
INSERT INTO site_words VALUES ('nowakowie', 2);
CREATE TABLE outbox (
  id INTEGER PRIMARY KEY,
  kind TEXT NOT NULL CHECK (kind IN ('site', 'revision', 'version')),
  row_uuid TEXT NOT NULL UNIQUE,
  refused TEXT
);
INSERT INTO outbox (kind, row_uuid) SELECT 'site', uuid FROM sites ORDER BY id;
INSERT INTO outbox (kind, row_uuid) SELECT 'revision', uuid FROM site_revisions ORDER BY id;
INSERT INTO outbox (kind, row_uuid) SELECT 'version', uuid FROM versions ORDER BY id;
ALTER TABLE site_revisions ADD COLUMN merged_uuids TEXT;
ALTER TABLE site_state ADD COLUMN conflicting INTEGER NOT NULL DEFAULT 0;
DROP TRIGGER versions_never_changed;
CREATE TRIGGER versions_never_changed BEFORE UPDATE OF id, uuid, site_id, recorded_at, installer, event, port, adapter_serial, zmk, zmk_hash, module_image_hash, check_result, content_hash ON versions BEGIN SELECT RAISE(ABORT, 'rows of history are never changed'); END;

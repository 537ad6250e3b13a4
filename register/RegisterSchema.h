#pragma once
// The register's schema and its migrations. The file carries its schema
// version (PRAGMA user_version) and a mark that it is a Velotar register
// (PRAGMA application_id). Each migration is one numbered step, run inside
// the write transaction that opens an older register, so a register is
// either wholly migrated or left as it was. A new register is built by the
// same steps from nothing.
//
// Steps only add (tables, columns, indexes, rows derived from the records),
// so a register a newer Velotar wrote still holds every table this one
// reads: it is opened read-only, never migrated downwards.

#include "RegisterError.h"

#include <QStringList>

class RegisterDatabase;

namespace RegisterSchema {

// The schema this Velotar writes.
constexpr int Current = 4;

// "VTRJ": an SQLite file without it is not a register.
constexpr int ApplicationId = 0x5654524A;

// The tables a register of `version` holds; for a newer register, the ones
// of Current (later steps only add).
QStringList Tables(int version);

// Brings a register of version `to - 1` to version `to`, inside the
// caller's write transaction, and records the new version.
RegisterStatus Step(RegisterDatabase& db, int to);

} // namespace RegisterSchema

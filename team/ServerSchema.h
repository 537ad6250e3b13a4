#pragma once
// The schema "velotar" on the team's server, step by step, as `server init`
// runs it (ServerSchema.cpp says what each step makes and why).

#include <QStringList>

namespace ServerSchema {

// The statements that bring the schema from version `to` - 1 to `to`.
QStringList Step(int to);

// The key of the advisory lock that puts uploads in a row.
constexpr qint64 UploadLock = 0x56454c4f; // "VELO"

} // namespace ServerSchema

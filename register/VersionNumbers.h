#pragma once
// A site's version numbers once the team's server has given some of them.
//
// The server numbers a site's versions in the order they reach it (1, 2, 3
// … without gaps); every register takes the server's number for each
// version the server has told it of, so after a full sync every laptop
// shows the same numbers. A version still waiting in the outbox keeps the
// register's own number, after the highest number the server gave: it
// changes only when versions of the same site recorded elsewhere arrive
// first.

#include "RegisterError.h"

#include <QHash>
#include <QString>

class RegisterDatabase;

namespace VersionNumbers {

// Gives the site's versions named in `known` (by UUID) the server's
// numbers, and the site's waiting versions the numbers after them, in the
// order they were recorded; a version whose number the server gave to
// another is numbered after them too. Only rows whose number changes are
// written, in two steps, so that no two rows ever hold one number.
RegisterStatus Settle(RegisterDatabase& db, qint64 site, const QHash<QString, int>& known);

// A number for a version copied from the server before Settle numbers it:
// below every number a row of the register holds, one per copy of a round.
int Placeholder(int index);

} // namespace VersionNumbers

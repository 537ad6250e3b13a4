#pragma once
// The word index of the register: for every site the words by which it is
// found (SearchWords.h) — of its latest details and the phone numbers in its
// latest version's configuration, the users' numbers and the SMS centre. It
// is derived from the records and rebuilt for a site, in the same write
// transaction, whenever either of them changes.

#include "RegisterError.h"

class RegisterDatabase;

namespace SiteWordsIndex {

RegisterStatus Rebuild(RegisterDatabase& db, qint64 site);
RegisterStatus RebuildAll(RegisterDatabase& db);

} // namespace SiteWordsIndex

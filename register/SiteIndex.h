#pragma once
// What the register derives from its records for each site, so that the
// list and the search read one small table instead of the history:
// - site_state: the site's latest details and its latest version (number,
//   what happened, when), as the list shows them;
// - site_words: the words by which the site is found (SearchWords.h), of its
//   latest details and of the phone numbers in its latest version's
//   configuration, the users' numbers and the SMS centre.
// Both are rebuilt for a site, in the same write transaction, whenever a
// revision or a version of it is added; unlike the history they change, and
// they can always be made again from it.

#include "RegisterError.h"

class RegisterDatabase;

namespace SiteIndex {

RegisterStatus Rebuild(RegisterDatabase& db, qint64 site);
RegisterStatus RebuildAll(RegisterDatabase& db);

} // namespace SiteIndex

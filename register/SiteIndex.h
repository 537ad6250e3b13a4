#pragma once
// What the register derives from its records for each site, so that the
// list and the search read one small table instead of the history:
// - site_state: the site's latest details and its latest version (number,
//   what happened, when), as the list shows them, and whether its details
//   conflict;
// - site_words: the words by which the site is found (SearchWords.h), of its
//   latest details and of the phone numbers in its latest version's
//   configuration, the users' numbers and the SMS centre.
// Both are rebuilt for a site, in the same write transaction, whenever a
// revision or a version of it is added; unlike the history they change, and
// they can always be made again from it.

#include "RegisterError.h"

#include <vector>

class RegisterDatabase;

namespace SiteIndex {

// The revisions of a site's details that no later revision builds on: one
// while the site's details were changed in one line, more when two
// registers changed them apart and both revisions met here. Newest first
// (by recording time, then UUID: every register orders them alike).
struct Head {
    qint64 id = 0;
    SiteRevision revision;
};
RegisterResult<std::vector<Head>> Heads(RegisterDatabase& db, qint64 site);

// Heads that disagree on the details: the site's details conflict until an
// installer keeps one of them. Heads that agree (two registers made the
// same change) do not.
bool Conflicting(const std::vector<Head>& heads);

RegisterStatus Rebuild(RegisterDatabase& db, qint64 site);
RegisterStatus RebuildAll(RegisterDatabase& db);

} // namespace SiteIndex

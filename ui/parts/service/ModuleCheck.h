#pragma once
// The configuration check of a visit: the module read on the spot against
// the site's latest version, as the log's recognition after a read compares
// them (what the module gives back of the version's settings), put as the
// visit keeps it: "moduł zawiera wersję N" or "różni się od wersji N w K
// polach" with the fields. A module that holds an earlier version differs
// from the latest, as `velotar-cli visit add --port` says.

#include "LocalRegister.h"

namespace ModuleCheck {

// A site without a version yet: the read becomes its version 1, which the
// module then holds. A failure is the register's.
RegisterResult<ConfigurationCheck> AgainstSite(LocalRegister& reg, int site,
                                               const TDeviceImage& moduleImage);

} // namespace ModuleCheck

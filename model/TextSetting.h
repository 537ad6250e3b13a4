#pragma once
// One field set from a key and a text value, as the command line takes it:
//   users[2].phone=+48601000310         a text (UTF-8)
//   inputs[3].reaction_time=5           a number 0..255
//   inputs[3].reactions[1].outputs=on1,siren   exactly these flags on
//   options.sms_programming=true        one flag (true/false, tak/nie, 1/0)
//   outputs[1].on_code=Z1               a code of two characters, empty for none

#include "Configuration.h"
#include "Expected.h"

#include <string_view>

namespace Catalogue {

// Changes nothing when it refuses; the message names the key and what the
// field takes.
Status SetFromText(Configuration& config, std::string_view key, std::string_view value);

// "KEY=VALUE" split at the first '='.
Status SetFromAssignment(Configuration& config, std::string_view assignment);

} // namespace Catalogue

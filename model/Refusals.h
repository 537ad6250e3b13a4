#pragma once
// What programming refuses, before anything is sent: user numbers of 1 or 2
// characters, and a PIN of 1 to 3 characters or such an SMS access code
// while programming by SMS is allowed. The module tries its PIN on the SIM
// card, and a wrong PIN tried often enough locks the card. The window's
// "programuj" and velotar-cli program both ask here.

#include "Catalogue.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Catalogue {

// The installer's messages, as the window has always said them.
inline constexpr std::string_view UserNumbersTooShort =
    "numery użytkowników muszą mieć przynajmniej 3 znaki";
inline constexpr std::string_view CodeTooShort = "Kod pin musi mieć 4 znaki.";

std::string_view MessageOf(TooShort rule);

// True when a text of this many characters is refused in this field: it is
// not empty and shorter than its rule asks. Also the rule of leaving the
// PIN's and the access code's boxes.
bool RefusedAsTooShort(const Field& field, std::size_t characters);

struct Refusal {
    TooShort rule = TooShort::Never;
    std::string key;     // "users[4].phone", "pin", "sms_access_code"
    std::string message; // MessageOf(rule)
};

// The user numbers first, then the codes, as the window checks them; empty
// when the configuration may be programmed. A code that the window empties
// while its option is off is not refused.
std::vector<Refusal> RefusalsBeforeProgramming(const Configuration& config);

} // namespace Catalogue

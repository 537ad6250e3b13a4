#pragma once
// Configurations the tests and the benchmarks share, made through the same
// key=value setting that the command line offers.

#include "Configuration.h"

#include <string>
#include <string_view>

namespace Samples {

// Sets one field by key=value; a refusal is a fault of the test (throws).
void Set(Configuration& c, const std::string& assignment);

// The first n characters of text repeated as needed (UTF-8, counted in characters).
std::string Exactly(std::string_view text, std::size_t n);

// Every field set as an installer would set it through the window, with
// texts as long as the window lets them be, every reaction in use; and the
// special slots 4 and 6, which the window never shows, in use too.
Configuration FullConfiguration();

} // namespace Samples

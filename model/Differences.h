#pragma once
// Two configurations compared field by field through the catalogue: each
// difference names the field as the installer knows it and gives both
// values in words. Used by the command line, the window's compare and the
// check after programming.

#include "Catalogue.h"

#include <string>
#include <string_view>
#include <vector>

namespace Catalogue {

struct Difference {
    std::string path; // "Wejścia › Wejście 3 (-) › zanik masy › Reakcja wyjść"
    std::string key;  // "inputs[3].reactions[2].outputs"
    std::string a;    // the value in the first configuration, in words
    std::string b;    // the value in the second
    const Entry* entry = nullptr;
};

// In the window's order; empty when the two are the same byte for byte.
std::vector<Difference> DifferencesOf(const Configuration& a, const Configuration& b);

// One difference after another:
//   Podstawowe › podstawowe › Pin karty (pin)
//     nameA: „1234”
//     nameB: „4321”
std::string DifferencesText(const std::vector<Difference>& differences, std::string_view nameA,
                            std::string_view nameB);

} // namespace Catalogue

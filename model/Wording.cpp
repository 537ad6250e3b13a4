// Plural forms, quotation marks and places of differences in Polish words.

#include "Wording.h"

namespace Wording {

std::string Quoted(std::string_view text) {
    return "„" + std::string(text) + "”";
}

bool TakesFewForm(std::size_t n) {
    // The tens check keeps 12–14 out: 22 has last 2 and tens 22, so it takes the few form; 112 has
    // tens 12, so it does not; 0 has last 0, so it does not.
    const std::size_t last = n % 10, tens = n % 100;
    return last >= 2 && last <= 4 && (tens < 12 || tens > 14);
}

std::string CountOf(std::size_t n, std::string_view one, std::string_view few,
                    std::string_view many) {
    // n == 1 is tested first; 21 ends in 1 but is not 1, so it takes the many form: "21 plików".
    return std::to_string(n) + " " + std::string(n == 1 ? one : TakesFewForm(n) ? few : many);
}

std::string InCountOf(std::size_t n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

std::string InFieldsAndBytes(std::size_t fields, std::size_t bytes) {
    // With both counts zero the result is empty. Fields 2 and bytes 1 give "2 polach i 1 bajcie
    // obrazu poza polami".
    std::string where;
    if (fields > 0)
        where = InCountOf(fields, "polu", "polach");
    if (bytes > 0)
        where += (where.empty() ? "" : " i ") + InCountOf(bytes, "bajcie", "bajtach") +
                 " obrazu poza polami";
    return where;
}

} // namespace Wording

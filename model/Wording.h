#pragma once
// The small pieces every sentence of the program is built from, so that the
// window, velotar-cli, the register, the team's sync and the printed report
// say a count, a quoted name and a list of places the same way: Polish
// plural forms and the „…” quotation marks live here and nowhere else.

#include <cstddef>
#include <string>
#include <string_view>

namespace Wording {

// Text the installer typed or named (a site, a file, an address) inside a
// sentence: "„Kowalscy”".
std::string Quoted(std::string_view text);

// True when a count n takes the "few" form of a Polish noun: 2–4, 22–24,
// 102–104…, but not 12–14.
bool TakesFewForm(std::size_t n);

// A count with the Polish form of its noun for n: "1 plik", "4 pliki",
// "5 plików", "12 plików", "22 pliki".
std::string CountOf(std::size_t n, std::string_view one, std::string_view few,
                    std::string_view many);

// A count in the locative, after "w": "1 polu", "3 polach", "22 polach".
// Polish has one plural locative for every count above one.
std::string InCountOf(std::size_t n, std::string_view one, std::string_view many);

// Where two configurations differ, after "w": "3 polach", "1 bajcie obrazu
// poza polami", "2 polach i 1 bajcie obrazu poza polami".
std::string InFieldsAndBytes(std::size_t fields, std::size_t bytes);

} // namespace Wording

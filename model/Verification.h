#pragma once
// The check after programming: the module is read back and compared with
// what was sent. Both images are unpacked over the programmed settings, so
// a field whose trip through the module is not the identity (a PIN of two
// characters, a number of 14) shows no difference as long as the module
// gave back what it was given; and every sent image byte that came back
// otherwise without any field showing it is named by its place in the image.

#include "Differences.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Catalogue {

struct ImageByteDifference {
    std::size_t offset = 0;
    Byte sent = 0;
    Byte read = 0;
    std::string what; // "suma kontrolna", or empty for a byte with no name
};

struct Verification {
    // What the module should have given back (a) against what it gave back (b).
    std::vector<Difference> fields;
    // Sent bytes (0..1194) that came back changed and that no field explains.
    std::vector<ImageByteDifference> bytes;

    bool Passed() const { return fields.empty() && bytes.empty(); }
};

// The image bytes that programming writes into the module.
inline constexpr std::size_t ProgrammedImageBytes = 1195;

Verification VerifyProgramming(const TSettings& programmed, const TDeviceImage& sent,
                               const TDeviceImage& readBack);

// The verdict in one line, as the window's log and velotar-cli say it:
// "Weryfikacja: moduł zawiera wysłane ustawienia." or "Weryfikacja: moduł
// różni się od wysłanych ustawień w 2 polach i 1 bajcie obrazu poza polami."
std::string VerificationVerdict(const Verification& verification);

// The report in words, for the log and the command line.
std::string VerificationText(const Verification& verification);
// The differences alone, with the two sides named otherwise ("wersja 7",
// "moduł"): a module compared with a configuration it was not sent just now.
std::string VerificationText(const Verification& verification, std::string_view nameA,
                             std::string_view nameB);

} // namespace Catalogue

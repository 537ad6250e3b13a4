// Verification after programming, entirely through the image conversion and
// the catalogue: a byte is explained when putting it alone into the other
// image changes a field that the comparison reports.

#include "Verification.h"

#include "FieldValue.h"
#include "Wording.h"

#include <cstdio>

namespace Catalogue {
namespace {

// Unpacking starts from the programmed settings, so anything ImageToSettings leaves unwritten
// keeps its programmed value on both sides. Only what the image carries can therefore differ.
Configuration Unpacked(const TSettings& programmed, const TDeviceImage& image) {
    Configuration c;
    c.settings = programmed;
    ImageToSettings(image, c.settings);
    return c;
}

// Does one byte of `to`, put into `from`, change an entry that differs?
bool ChangesAReportedEntry(const TSettings& programmed, TDeviceImage& from, const TDeviceImage& to,
                           std::size_t offset, const Configuration& unchanged,
                           const std::vector<bool>& reported) {
    // The byte is swapped in, unpacked and then put back, so `from` is as it was on return.
    // VerifyProgramming relies on this to reuse forward and backward for every offset.
    const Byte kept = from.Bytes[offset];
    from.Bytes[offset] = to.Bytes[offset];
    const Configuration changed = Unpacked(programmed, from);
    from.Bytes[offset] = kept;
    // reported is indexed like Entries(). Only entries already listed as differences count, so a
    // byte that changes some other entry explains nothing.
    const std::vector<Entry>& entries = Entries();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (reported[i] && !SameEntry(unchanged, changed, entries[i]))
            return true;
    return false;
}

// Only the two marker bytes, the first copy of the SMS attempts and the checksum have names. Every
// other byte gets an empty name, and TextOf then prints no parentheses.
std::string ByteName(std::size_t offset) {
    namespace O = ImageOffset;
    if (offset == O::Marker || offset == O::Marker + 1)
        return "znacznik początku";
    if (offset == O::SmsSendAttempts)
        return "pierwsza kopia ilości prób wysłania SMS";
    if (offset == O::Checksum)
        return "suma kontrolna";
    return {};
}

std::string Hex(Byte b) {
    char s[4];
    // Two hex digits plus the null fit in four characters: 10 gives "0A".
    std::snprintf(s, sizeof s, "%02X", b);
    return s;
}

} // namespace

Verification VerifyProgramming(const TSettings& programmed, const TDeviceImage& sent,
                               const TDeviceImage& readBack) {
    Verification v;
    const Configuration expected = Unpacked(programmed, sent);
    const Configuration actual = Unpacked(programmed, readBack);
    v.fields = DifferencesOf(expected, actual);

    const std::vector<Entry>& entries = Entries();
    std::vector<bool> reported(entries.size(), false);
    // Each difference points into Entries(), so subtracting the array's start gives the entry's
    // index.
    for (const Difference& d : v.fields)
        reported[static_cast<std::size_t>(d.entry - entries.data())] = true;

    TDeviceImage forward = sent;
    TDeviceImage backward = readBack;
    // Only the first ProgrammedImageBytes bytes are compared; bytes after them are not checked.
    for (std::size_t i = 0; i < ProgrammedImageBytes; ++i) {
        if (sent.Bytes[i] == readBack.Bytes[i])
            continue;
        // When no field differs, no entry is reported and no byte could be explained, so the
        // unpacking is skipped. Otherwise the read byte is tried in the sent image, then the sent
        // byte in the read image; either one explains it, and || skips the second trial once the
        // first succeeds.
        if (!v.fields.empty() &&
            (ChangesAReportedEntry(programmed, forward, readBack, i, expected, reported) ||
             ChangesAReportedEntry(programmed, backward, sent, i, actual, reported)))
            continue;
        // An unexplained byte is recorded with both of its values and its name, if it has one.
        v.bytes.push_back({i, sent.Bytes[i], readBack.Bytes[i], ByteName(i)});
    }
    return v;
}

namespace {

std::string TextOf(const Verification& verification, std::string_view fieldsA,
                   std::string_view fieldsB, std::string_view bytesA, std::string_view bytesB) {
    // The field differences come first, then one line per byte, e.g. "bajt obrazu 40: wysłano 0A,
    // odczytano 0B".
    std::string out = DifferencesText(verification.fields, fieldsA, fieldsB);
    for (const ImageByteDifference& b : verification.bytes)
        out += "bajt obrazu " + std::to_string(b.offset) +
               (b.what.empty() ? "" : " (" + b.what + ")") + ": " + std::string(bytesA) + ' ' +
               Hex(b.sent) + ", " + std::string(bytesB) + ' ' + Hex(b.read) + "\n";
    return out;
}

} // namespace

std::string VerificationVerdict(const Verification& verification) {
    if (verification.Passed())
        return "Weryfikacja: moduł zawiera wysłane ustawienia.";
    return "Weryfikacja: moduł różni się od wysłanych ustawień w " +
           Wording::InFieldsAndBytes(verification.fields.size(), verification.bytes.size()) + ".";
}

std::string VerificationText(const Verification& verification) {
    if (verification.Passed())
        return "Moduł oddał wszystko, co zaprogramowano.\n";
    // The fields are labelled as programmed against read; the bytes as sent against read.
    return TextOf(verification, "zaprogramowano", "odczytano", "wysłano", "odczytano");
}

std::string VerificationText(const Verification& verification, std::string_view nameA,
                             std::string_view nameB) {
    // The same two names label both the fields and the bytes.
    return TextOf(verification, nameA, nameB, nameA, nameB);
}

} // namespace Catalogue

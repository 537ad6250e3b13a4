// Interim: whole records only, until the catalogue's field-by-field
// differences are on this branch.

#include "DifferenceRows.h"

#include "Udecl.h"

#include <cstring>

namespace {
// Byte-for-byte over the whole record: the records count as the same only when every byte matches.
template <class Record>
bool Same(const Record& a, const Record& b) {
    return std::memcmp(&a, &b, sizeof(Record)) == 0;
}
// No rows when the records agree, otherwise one row marking the whole configuration as different
// on both sides.
QList<TDifferenceRow> Whole(bool same) {
    if (same)
        return {};
    return {{QStringLiteral("(cała konfiguracja)"), QStringLiteral("inna"), QStringLiteral("inna")}};
}
} // namespace

QList<TDifferenceRow> ModuleDifferenceRows(const TSettings& screen, const TDeviceImage& module) {
    // Both sides are unpacked over copies of the screen, the expected one from the screen's own
    // packed image, so fields the image does not carry match and only what it carries is compared.
    TSettings expected = screen;
    TDeviceImage sent{};
    SettingsToImage(screen, sent);
    ImageToSettings(sent, expected);
    TSettings actual = screen;
    ImageToSettings(module, actual);
    return Whole(Same(expected, actual));
}

QList<TDifferenceRow> FileDifferenceRows(const TSettings& screen, const TUserNotes& screenNotes,
                                         const TSettings& file, const TUserNotes& fileNotes) {
    return Whole(Same(screen, file) && Same(screenNotes, fileNotes));
}

TVerificationRows VerificationRows(const TSettings& programmed, const TDeviceImage& sent,
                                   const TDeviceImage& readBack) {
    TVerificationRows v;
    v.Rows = ModuleDifferenceRows(programmed, readBack);
    v.Fields = int(v.Rows.size());
    // Bytes is set only when the images themselves differ in the compared bytes but the records
    // gave no row.
    if (std::memcmp(sent.Bytes, readBack.Bytes, 1195) != 0 && v.Fields == 0)
        v.Bytes = 1;
    (void)sent;
    return v;
}

#pragma once
// The rows of the differences dialog, from the catalogue's comparisons: the
// field's place and label as the window shows them, both values in words.

#include "DifferencesDialog.h"

#include <QList>

#include <vector>

namespace Catalogue {
struct Difference;
struct Verification;
} // namespace Catalogue
struct TDeviceImage;
struct TSettings;
struct TUserNotes;

// The catalogue's differences as they are (two versions of the register).
QList<TDifferenceRow> DifferenceRowsOf(const std::vector<Catalogue::Difference>& differences);

// What programming the screen would leave in the module against what the
// module holds: both go through the module's image, so a field whose trip
// through the module is not the identity (a PIN of two characters) shows no
// difference of its own.
QList<TDifferenceRow> ModuleDifferenceRows(const TSettings& screen, const TDeviceImage& module);

// The screen (settings and user notes) against a settings file.
QList<TDifferenceRow> FileDifferenceRows(const TSettings& screen, const TUserNotes& screenNotes,
                                         const TSettings& file, const TUserNotes& fileNotes);

// The check after programming: the fields the module did not keep, then the
// image bytes it did not keep that no field explains.
struct TVerificationRows {
    QList<TDifferenceRow> Rows;
    int Fields = 0;
    int Bytes = 0;
    bool Passed() const { return Fields == 0 && Bytes == 0; }
};
// The rows of a check already made: after programming, or a module against a
// version of the register.
TVerificationRows VerificationRowsOf(const Catalogue::Verification& check);

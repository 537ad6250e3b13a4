#pragma once
// What the "Moduł" menu remembers between runs: whether programming is
// checked by reading the module back, and whether the module is backed up
// before it is programmed; and the folder the backups go to, inside the
// program's data folder. Both options are off unless the store says plainly
// that they are on, so a missing or damaged store gives the programming the
// installer knows. Nothing here is read until a command needs it.

#include <QString>

namespace ModuleOptions {

enum class Option {
    VerifyAfterProgramming,  // "Sprawdzaj po programowaniu"
    BackupBeforeProgramming, // "Kopia z modułu przed programowaniem"
};

// True only when the store holds "on" for this option.
bool IsOn(Option option);
// False when the store could not be written.
bool Remember(Option option, bool on);

// The folder of the module backups inside the program's data folder; not
// created until a backup is written.
QString BackupFolder();

} // namespace ModuleOptions

#pragma once
// Where the program keeps what it remembers between runs, apart from the
// installer's own files: a data folder (the configuration on screen at the
// last close) and a small store of remembered choices (the files opened
// last). Both follow the desktop's rules through QStandardPaths (XDG folders
// under the user's home on Linux, %LOCALAPPDATA%\Velotar on Windows), so the
// tests move them by moving those folders, and no other system needs code
// of its own here.
//
// Nothing here is touched at start-up: the folders are looked up and the
// store is read only when a command needs them.

#include <QString>
#include <QVariant>

namespace ProgramPlaces {

// The program's own data folder (~/.local/share/Velotar on a desktop);
// not created until something is written there.
QString DataFolder();

// The configuration on screen when the window last closed, as a ".zmk" file.
QString RecoveryFile();

// The store of remembered choices (~/.config/Velotar/velotar.conf).
QString StoreFile();

// The value remembered under key; an invalid value when the store is
// missing, cannot be read or is damaged, or holds nothing under key.
QVariant Remembered(const QString& key);

// Remembers value under key. A damaged store is started afresh rather than
// mended. False when the store could not be written; what was remembered
// before is then unchanged.
bool Remember(const QString& key, const QVariant& value);

} // namespace ProgramPlaces

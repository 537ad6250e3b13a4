#pragma once
// The module's configuration kept before programming overwrites it, written
// alike by the window ("Kopia z modułu przed programowaniem") and by
// velotar-cli program --backup, so that the same module gives the same file
// from both: the image unpacked over an all-zero record
// (Configuration::FromModule), with the notes the caller gives (the window:
// the names and notes on screen; the command line: none), saved as an
// ordinary ".zmk" under a name that says when. An installer opens it with
// "Odczytaj ..." and programs it back should the new configuration not
// work on site.

#include "Expected.h"

#include <ctime>
#include <string>

struct TDeviceImage;
struct TUserNotes;

// "modul-2025-03-07_14-05-09.zmk" for that local time: sorts by time in any
// file manager.
std::string BackupFileName(std::time_t when);

// Writes the backup into folder (made when missing) and gives its path. A
// second backup within the same second gets "-2", "-3" ...: an existing
// backup is never replaced. Written atomically: a failure leaves no
// half-written backup behind; the message names the folder or the file.
Expected<std::string> WriteModuleBackup(const std::string& folder, const TDeviceImage& image,
                                        const TUserNotes& notes, std::time_t when);

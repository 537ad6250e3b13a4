#pragma once
// What happened when a version of a site's configuration was recorded: the
// installer reads it in words, the register keeps it as a stable code (the
// command line's JSON shows the same code), and one table below states both.

#include <QString>

#include <string_view>

enum class VersionEvent {
    Programmed,         // written into the module, not read back
    ProgrammedVerified, // written and read back: the module holds what was sent
    VerifyFailed,       // written, read back, and the module holds something else
    ProgramFailed,      // the line failed during programming: the module holds who knows what
    ReadFromModule,     // read from the module
    SavedFromScreen,    // the window's configuration recorded by hand
    ImportedFromFile,   // a .zmk file taken into the register
    // Read from a register of a newer Velotar that knows more events; never
    // recorded by this one.
    Unknown,
};

// "zaprogramowano", "sprawdzenie nieudane", ...
QString EventWords(VersionEvent event);

// "programmed", "verify_failed", ...: what the register stores.
std::string_view EventCode(VersionEvent event);
// Unknown for a code this Velotar does not know.
VersionEvent EventFromCode(std::string_view code);

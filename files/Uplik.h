#pragma once
// Settings files (".zmk"): one zlib stream holding the settings record and
// then the user notes, 2356 bytes decompressed, nothing else. Both functions
// raise VelotarError with the text the installer will see.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct TSettings;
struct TUserNotes;

// Writes settings and notes to fileName. The file is written beside the
// target under a temporary name and renamed over it only when complete, so a
// failure (a full disk, a missing folder) leaves the previous file whole.
void SaveSettingsFile(const TSettings& settings, const TUserNotes& notes,
                      const std::string& fileName);

// The bytes SaveSettingsFile writes, for a store that keeps settings files
// inside it (the register of sites); empty only when compression failed.
std::vector<std::uint8_t> SettingsFileBytes(const TSettings& settings, const TUserNotes& notes);

// Reads fileName into settings and notes. Both are written only when the whole
// file was read and checked; on any error neither changes.
void LoadSettingsFile(const std::string& fileName, TSettings& settings, TUserNotes& notes);

// Reads the bytes of a settings file held in memory, with the checks and the
// messages of LoadSettingsFile; `name` says in them where the bytes are kept.
void LoadSettingsBytes(const std::uint8_t* data, std::size_t size, const std::string& name,
                       TSettings& settings, TUserNotes& notes);

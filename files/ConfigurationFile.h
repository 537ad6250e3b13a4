#pragma once
// A configuration from a path and to a path: a settings file (".zmk") or a
// document (".json"). A path with another extension is read as a document
// when it starts with "{", otherwise as a settings file; it is written as a
// settings file. Every message names the file.

#include "Configuration.h"
#include "Expected.h"
#include "WindowLimits.h"

#include <cstdint>
#include <string>
#include <vector>

enum class ConfigurationFormat { SettingsFile, Document };

ConfigurationFormat FormatForWriting(const std::string& path);

// A document is read over base (what it omits comes from there: without
// one, what the window programs right after start-up); a settings file holds
// both records whole and needs none.
Expected<Configuration>
LoadConfiguration(const std::string& path,
                  const Configuration& base = Catalogue::WindowStartConfiguration());

// Saved atomically: a failure leaves the previous file whole.
Status SaveConfiguration(const Configuration& config, const std::string& path);

// A configuration as the bytes of a settings file and back, for a store that
// keeps settings files inside it (the register of sites). `name` says in the
// messages where the bytes are kept.
std::vector<std::uint8_t> SettingsFileBytes(const Configuration& config);
Expected<Configuration> ConfigurationFromSettingsFileBytes(const std::vector<std::uint8_t>& bytes,
                                                           const std::string& name);

#pragma once
// Configurations as velotar-cli reads and writes them: a settings record with
// the users' names and notes, from and to files, and from the module's image.
// Results as values: a file that cannot be used gives the reason, naming it.

#include "Udecl.h"

#include <QString>

#include <optional>

struct TConfiguration {
    TSettings Settings{};
    TUserNotes Notes{};
};

struct TConfigurationLoad {
    std::optional<TConfiguration> Configuration;
    QString Error; // set when Configuration is not
};

// Reads a configuration file (.zmk).
TConfigurationLoad LoadConfiguration(const QString& path);

// Writes a configuration file in full or not at all; returns the reason it
// could not, or an empty text.
QString SaveConfiguration(const QString& path, const TConfiguration& configuration);

// Whether a configuration can be written to path, checked before the module
// is asked for anything: a known kind of file in a folder that exists.
QString CheckOutputPath(const QString& path);

// The configuration a module's image holds, on the record a freshly started
// window has (defaults, no notes).
TConfiguration ConfigurationFromImage(const TDeviceImage& image);

// The user numbers as the window checks them before programming.
QStringList UserNumbers(const TSettings& settings);

#pragma once
// Configurations as velotar-cli reads and writes them: settings files
// (.zmk) and documents (.json) through the file layer, and the module's image
// unpacked into a configuration. Results as values; every message names the
// file.

#include "Configuration.h"
#include "Expected.h"

#include <QString>

// A configuration file; a document is read over base.
Expected<Configuration> LoadConfigurationFile(const QString& path, const Configuration& base);

// Written whole or not at all, as .zmk or .json by the extension.
Status SaveConfigurationFile(const QString& path, const Configuration& configuration);

// Whether a configuration can be written to path, checked before the module
// is asked for anything: a .zmk or .json in a folder that exists.
QString CheckOutputPath(const QString& path);

// The configuration a module's image holds, unpacked over another: what the
// image does not carry (the users' names and notes, the reserved bytes, the
// characters after a text's end) stays as over has it. For the module alone:
// Configuration::FromModule.
Configuration ConfigurationFromImage(const TDeviceImage& image, const Configuration& over);

QString FromUtf8(const std::string& text);

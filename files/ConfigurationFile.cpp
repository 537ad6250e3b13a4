// Loading and saving configurations by path.

#include "ConfigurationFile.h"

#include "AtomicFile.h"
#include "ConfigurationJson.h"
#include "InputFile.h"
#include "Uplik.h"
#include "VelotarError.h"
#include "Wording.h"

#include <algorithm>

namespace {

// Configuration documents are tens of kilobytes; anything near this is not one.
constexpr std::size_t DocumentLimit = 4 * 1024 * 1024;

using Wording::Quoted;

// Case-insensitive suffix test that compares from the end and lowers only the path's ASCII
// capitals, so `extension` must be given in lower case. "Site.JSON" matches ".json"; a path
// shorter than the extension never matches.
bool HasExtension(const std::string& path, const std::string& extension) {
    if (path.size() < extension.size())
        return false;
    return std::equal(extension.rbegin(), extension.rend(), path.rbegin(), [](char a, char b) {
        return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b);
    });
}

// Reads the whole file in 64 KiB chunks. A negative Read is an error and 0 is the end of the file.
Expected<std::string> ReadDocument(const std::string& path) {
    InputFile in(path);
    if (!in.IsOpen())
        return Fail("Nie można otworzyć pliku " + Quoted(path) + ": " + in.Reason());
    std::string text;
    std::uint8_t buffer[64 * 1024];
    for (;;) {
        const long long got = in.Read(buffer, sizeof buffer);
        if (got < 0)
            return Fail("Nie można odczytać pliku " + Quoted(path) + ": " + in.Reason());
        if (got == 0)
            return text;
        text.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(got));
        // The limit is checked after each append, so an oversized file is refused having read at
        // most one chunk past DocumentLimit.
        if (text.size() > DocumentLimit)
            return Fail("Plik " + Quoted(path) + " jest za duży na konfigurację.");
    }
}

// Skips spaces, tabs, CR and LF and answers whether the first other byte is '{'. If the reads
// yield no such byte (an empty or all-blank file, or a Read returning 0 or less), the answer is
// false and the path goes to the settings-file loader.
bool LooksLikeDocument(const std::string& path) {
    InputFile in(path);
    std::uint8_t buffer[256];
    long long got = 0;
    while ((got = in.Read(buffer, sizeof buffer)) > 0)
        for (const std::uint8_t* c = buffer; c < buffer + got; ++c)
            if (*c != ' ' && *c != '\t' && *c != '\r' && *c != '\n')
                return *c == '{';
    return false;
}

// The window's own message for a damaged settings file does not name it.
Failure SettingsFileFailure(const VelotarError& e, const std::string& name) {
    // The loader's own message is kept when it already contains the name. Otherwise it is replaced
    // by a message that names the file, and the original wording is lost.
    const std::string message = e.what();
    if (message.find(name) == std::string::npos)
        return Fail("Plik " + Quoted(name) + " jest uszkodzony albo nie jest plikiem ustawień.");
    return Fail(message);
}

} // namespace

// Only ".json", in any case, selects a document. Every other extension, or none, is written as a
// settings file.
ConfigurationFormat FormatForWriting(const std::string& path) {
    return HasExtension(path, ".json") ? ConfigurationFormat::Document
                                       : ConfigurationFormat::SettingsFile;
}

// ".json" is treated as a document and ".zmk" as a settings file without opening them. Any other
// path is sniffed, so "site.txt" starting with "{" is read as a document.
Expected<Configuration> LoadConfiguration(const std::string& path, const Configuration& base) {
    const bool document =
        HasExtension(path, ".json") || (!HasExtension(path, ".zmk") && LooksLikeDocument(path));
    if (document) {
        Expected<std::string> text = ReadDocument(path);
        if (!text)
            return Fail(text.error());
        Expected<Configuration> config = ConfigurationFromJson(*text, base);
        // ReadDocument's messages already name the file; the parser's messages do not, so the path
        // is put in front of them here.
        if (!config)
            return Fail("Plik " + Quoted(path) + ": " + config.error());
        return config;
    }
    // A settings file loads into a fresh Configuration, so `base` plays no part on this path.
    Configuration config;
    try {
        LoadSettingsFile(path, config.settings, config.notes);
    } catch (const VelotarError& e) {
        return SettingsFileFailure(e, path);
    }
    return config;
}

std::vector<std::uint8_t> SettingsFileBytes(const Configuration& config) {
    return SettingsFileBytes(config.settings, config.notes);
}

// `name` stands in for a path in every message, because these bytes come from no file.
Expected<Configuration> ConfigurationFromSettingsFileBytes(const std::vector<std::uint8_t>& bytes,
                                                           const std::string& name) {
    Configuration config;
    try {
        LoadSettingsBytes(bytes.data(), bytes.size(), name, config.settings, config.notes);
    } catch (const VelotarError& e) {
        return SettingsFileFailure(e, name);
    }
    return config;
}

// A VelotarError from either writer becomes the returned Status, so no exception leaves this
// function.
Status SaveConfiguration(const Configuration& config, const std::string& path) {
    try {
        if (FormatForWriting(path) == ConfigurationFormat::Document) {
            const std::string text = ConfigurationToJson(config);
            WriteFileAtomically(path, std::vector<std::uint8_t>(text.begin(), text.end()));
        } else {
            SaveSettingsFile(config.settings, config.notes, path);
        }
    } catch (const VelotarError& e) {
        return Fail(e.what());
    }
    return {};
}

// Writing a backup of the module's configuration.

#include "ModuleBackupFile.h"

#include "Configuration.h"
#include "Uplik.h"
#include "VelotarError.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Paths are UTF-8 inside Velotar; std::filesystem takes them as such only
// through char8_t (a plain string is the ANSI code page on Windows).
fs::path PathOf(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

// Returns to UTF-8 through u8string, the reverse of PathOf, so the path given back matches the one
// the caller uses.
std::string Utf8Of(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace

std::string BackupFileName(std::time_t when) {
    std::tm local{};
#ifdef _WIN32
    // localtime_s and localtime_r take their arguments in opposite orders.
    localtime_s(&local, &when);
#else
    localtime_r(&when, &local);
#endif
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    return std::string("modul-") + stamp + ".zmk";
}

Expected<std::string> WriteModuleBackup(const std::string& folder, const TDeviceImage& image,
                                        const TUserNotes& notes, std::time_t when) {
    std::error_code error;
    const fs::path place = PathOf(folder);
    // create_directories sets no error when the folder already exists. is_directory then catches a
    // path that exists as a plain file.
    fs::create_directories(place, error);
    if (error || !fs::is_directory(place))
        return Fail("Nie można utworzyć folderu kopii " + folder + ".");
    const std::string name = BackupFileName(when);
    // Drops the four characters ".zmk". If "modul-…-09.zmk" is taken, the loop tries
    // "modul-…-09-2.zmk", then "-3", and so on.
    const std::string stem = name.substr(0, name.size() - 4);
    fs::path path = place / name;
    for (int n = 2; fs::exists(path, error); ++n)
        path = place / (stem + "-" + std::to_string(n) + ".zmk");
    // The record is saved through SaveSettingsFile, whose VelotarError text becomes the failure
    // message.
    const Configuration backup = Configuration::FromModule(image, notes);
    try {
        SaveSettingsFile(backup.settings, backup.notes, Utf8Of(path));
    } catch (const VelotarError& e) {
        return Fail(e.what());
    }
    return Utf8Of(path);
}

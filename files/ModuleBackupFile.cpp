// Writing a backup of the module's configuration.

#include "ModuleBackupFile.h"

#include "Configuration.h"
#include "Uplik.h"
#include "VelotarError.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string BackupFileName(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    return std::string("modul-") + stamp + ".zmk";
}

Expected<std::string> WriteModuleBackup(const std::string& folder, const TDeviceImage& image,
                                        const TUserNotes& notes, std::time_t when) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder))
        return Fail("Nie można utworzyć folderu kopii " + folder + ".");
    const std::string name = BackupFileName(when);
    const std::string stem = name.substr(0, name.size() - 4);
    fs::path path = fs::path(folder) / name;
    for (int n = 2; fs::exists(path, error); ++n)
        path = fs::path(folder) / (stem + "-" + std::to_string(n) + ".zmk");
    const Configuration backup = Configuration::FromModule(image, notes);
    try {
        SaveSettingsFile(backup.settings, backup.notes, path.string());
    } catch (const VelotarError& e) {
        return Fail(e.what());
    }
    return path.string();
}

// The window's backup through the file layer's writer.

#include "ModuleBackup.h"
#include "LocalPath.h"

#include "Expected.h"
#include "ModuleBackupFile.h"

#include <QDir>

TModuleBackup SaveModuleBackup(const QString& folder, const TDeviceImage& image,
                               const TUserNotes& notes, const QDateTime& when) {
    TModuleBackup backup;
    // The time is passed as whole seconds since the epoch, so fractions of a second are dropped.
    // On failure the writer's message becomes Error; on success its path is converted back for
    // display.
    const Expected<std::string> written =
        WriteModuleBackup(LocalPath(QDir::toNativeSeparators(folder)), image,
                          notes, std::time_t(when.toSecsSinceEpoch()));
    if (!written)
        backup.Error = QString::fromStdString(written.error());
    else
        backup.Path = FromLocalPath(*written);
    return backup;
}

// Writing a backup of the module's configuration.

#include "ModuleBackup.h"

#include "Udecl.h"
#include "Uplik.h"

#include <QDir>
#include <QFile>

#include <exception>

namespace {

// "modul-2025-03-07_14-05-09.zmk": sorts by time in any file manager; a
// second backup within the same second gets "-2", "-3" ...
QString FreeName(const QDir& folder, const QDateTime& when) {
    const QString stem =
        QStringLiteral("modul-") + when.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    QString name = stem + QStringLiteral(".zmk");
    // With the plain name and "-2" already taken, the loop stops at "-3"; numbering starts at 2 so
    // a first backup has no suffix.
    for (int n = 2; folder.exists(name); ++n)
        name = stem + QStringLiteral("-%1.zmk").arg(n);
    return folder.filePath(name);
}

} // namespace

TModuleBackup SaveModuleBackup(const QString& folder, const TDeviceImage& image,
                               const TUserNotes& notes, const QDateTime& when) {
    TModuleBackup backup;
    // mkpath also succeeds when the folder already exists, so only a folder that cannot be made
    // stops the backup.
    if (!QDir().mkpath(folder)) {
        backup.Error = QStringLiteral("Nie można utworzyć folderu kopii %1.")
                           .arg(QDir::toNativeSeparators(folder));
        return backup;
    }
    TSettings settings{};
    ImageToSettings(image, settings);
    const QString path = FreeName(QDir(folder), when);
    try {
        // The path is turned into the local file-name encoding for the std::string the writer
        // takes; its failures arrive as exceptions.
        SaveSettingsFile(settings, notes, QFile::encodeName(path).toStdString());
    } catch (const std::exception& e) {
        // The exception's text becomes the error, and Path stays empty.
        backup.Error = QString::fromUtf8(e.what());
        return backup;
    }
    backup.Path = path;
    return backup;
}

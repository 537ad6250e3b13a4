// The remembered options of the "Moduł" menu and the backups' folder.

#include "ModuleOptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QVariant>

namespace ModuleOptions {

namespace {

// The program's data folder and its store of remembered choices, by the
// desktop's rules (XDG folders under the user's home), named after the
// program whatever the process is called. Every use goes through these two.
const QString Folder = QStringLiteral("Velotar");

QString DataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u'/' + Folder;
}

QString StoreFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' + Folder
           + QStringLiteral("/velotar.conf");
}

QString KeyOf(Option option) {
    switch (option) {
    case Option::VerifyAfterProgramming:
        return QStringLiteral("module/verifyAfterProgramming");
    case Option::BackupBeforeProgramming:
        return QStringLiteral("module/backupBeforeProgramming");
    }
    return {};
}

} // namespace

bool IsOn(Option option) {
    const QSettings store(StoreFile(), QSettings::IniFormat);
    // A store QSettings cannot make sense of counts as empty, never half-read;
    // and only a plain "true" switches an option on (QVariant would take any
    // other text as true as well).
    if (store.status() != QSettings::NoError)
        return false;
    return store.value(KeyOf(option)).toString() == QLatin1String("true");
}

bool Remember(Option option, bool on) {
    const QString file = StoreFile();
    {
        const QSettings existing(file, QSettings::IniFormat);
        if (existing.status() == QSettings::FormatError)
            QFile::remove(file); // started afresh rather than mended
    }
    QDir().mkpath(QFileInfo(file).path());
    QSettings store(file, QSettings::IniFormat);
    store.setValue(KeyOf(option), on);
    store.sync();
    return store.status() == QSettings::NoError;
}

QString BackupFolder() { return DataFolder() + QStringLiteral("/kopie"); }

} // namespace ModuleOptions

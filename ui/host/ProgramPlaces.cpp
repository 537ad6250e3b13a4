// The program's folders and its store of remembered choices.

#include "ProgramPlaces.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace ProgramPlaces {

namespace {

// Named after the program itself, whatever the process is called (the tests
// are programs of their own).
const QString Folder = QStringLiteral("Velotar");

// QSettings reads a store whose text it cannot make sense of as far as it
// can and says so; such a store counts as empty, never half-read.
bool Readable(const QSettings& store) { return store.status() == QSettings::NoError; }

} // namespace

QString DataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u'/' + Folder;
}

QString RecoveryFile() { return DataFolder() + QStringLiteral("/przed-zamknieciem.zmk"); }

QString StoreFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' + Folder
           + QStringLiteral("/velotar.conf");
}

QVariant Remembered(const QString& key) {
    const QSettings store(StoreFile(), QSettings::IniFormat);
    if (!Readable(store))
        return {};
    return store.value(key);
}

bool Remember(const QString& key, const QVariant& value) {
    const QString file = StoreFile();
    {
        const QSettings existing(file, QSettings::IniFormat);
        if (existing.status() == QSettings::FormatError)
            QFile::remove(file);
    }
    QDir().mkpath(QFileInfo(file).path());
    QSettings store(file, QSettings::IniFormat);
    store.setValue(key, value);
    store.sync(); // written through a temporary file, renamed over the store
    return store.status() == QSettings::NoError;
}

} // namespace ProgramPlaces

// Reading and writing configurations for velotar-cli.

#include "ConfigFile.h"

#include "Uplik.h"
#include "VelotarError.h"

#include <QDir>
#include <QFileInfo>

namespace {

// QFileInfo::suffix takes what follows the last dot, compared without case: "a.ZMK" passes and
// "a.zmk.bak" does not.
bool IsSettingsFile(const QString& path) {
    return QFileInfo(path).suffix().compare(u"zmk", Qt::CaseInsensitive) == 0;
}

QString UnknownKind(const QString& path) {
    return QStringLiteral("Plik \"%1\": nieznany rodzaj pliku, oczekiwano pliku ustawień .zmk.")
        .arg(path);
}

} // namespace

// The kind is checked before the file is touched, so a wrong extension is reported without reading
// anything. Configuration is set only after LoadSettingsFile returns without throwing. A failed
// read therefore leaves it empty, with Error holding the reason.
TConfigurationLoad LoadConfiguration(const QString& path) {
    TConfigurationLoad load;
    if (!IsSettingsFile(path)) {
        load.Error = UnknownKind(path);
        return load;
    }
    try {
        TConfiguration configuration;
        LoadSettingsFile(QFile::encodeName(path).toStdString(), configuration.Settings,
                         configuration.Notes);
        load.Configuration = configuration;
    } catch (const VelotarError& e) {
        // The file layer's own word for a stream that is not zlib is "Error":
        // on a command line the file must be named.
        const QString reason = QString::fromUtf8(e.what());
        load.Error =
            reason == u"Error"
                ? QStringLiteral("Plik \"%1\" jest uszkodzony albo nie jest plikiem ustawień.")
                      .arg(path)
                : reason;
    }
    return load;
}

// Returns an empty text on success. A VelotarError from the file layer becomes its message and is
// not rethrown.
QString SaveConfiguration(const QString& path, const TConfiguration& configuration) {
    try {
        SaveSettingsFile(configuration.Settings, configuration.Notes,
                         QFile::encodeName(path).toStdString());
    } catch (const VelotarError& e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

// The checks run in order: kind, then parent folder, then whether the path is itself a folder. The
// first one that fails gives the message. An existing file at path is accepted and will be
// overwritten.
QString CheckOutputPath(const QString& path) {
    if (!IsSettingsFile(path))
        return UnknownKind(path);
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        return QStringLiteral("Nie można zapisać pliku \"%1\": folder %2 nie istnieje.")
            .arg(path, info.absolutePath());
    if (info.isDir())
        return QStringLiteral("Nie można zapisać pliku \"%1\": to jest folder.").arg(path);
    return QString();
}

// Defaults are set first, so any setting ImageToSettings leaves alone keeps the value a new window
// starts with. Notes stay empty.
TConfiguration ConfigurationFromImage(const TDeviceImage& image) {
    TConfiguration configuration;
    SetDefaultSettings(configuration.Settings);
    ImageToSettings(image, configuration.Settings);
    return configuration;
}

// Gives one entry per UserPhone element, in order, empty numbers included.
QStringList UserNumbers(const TSettings& settings) {
    QStringList numbers;
    // Windows-1250 has one byte per character: Latin-1 keeps every length.
    for (const auto& phone : settings.UserPhone)
        numbers << QString::fromLatin1(phone.view().data(), qsizetype(phone.view().size()));
    return numbers;
}

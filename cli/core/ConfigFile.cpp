// Reading and writing configurations for velotar-cli.

#include "ConfigFile.h"
#include "LocalPath.h"

#include "ConfigurationFile.h"
#include "RegisterSentences.h"

#include <QDir>
#include <QFileInfo>

using RegisterSentences::Quoted;

QString FromUtf8(const std::string& text) {
    // The length is passed, so the whole std::string is converted rather than stopping at a first
    // zero byte.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

Expected<Configuration> LoadConfigurationFile(const QString& path, const Configuration& base) {
    return LoadConfiguration(LocalPath(path), base);
}

Status SaveConfigurationFile(const QString& path, const Configuration& configuration) {
    return SaveConfiguration(configuration, LocalPath(path));
}

// Returns an empty string when the path can be written, otherwise the reason. The checks run in
// order: the suffix (case does not matter, so "A.ZMK" passes), then that the folder exists, then
// that the path is not a folder itself. So "brak/x.txt" is refused for its suffix before its
// folder is looked at.
QString CheckOutputPath(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != u"zmk" && suffix != u"json")
        return QStringLiteral("Plik %1: nieznany rodzaj pliku, oczekiwano pliku ustawień .zmk "
                              "albo dokumentu .json.")
            .arg(Quoted(path));
    const QFileInfo info(path);
    if (!info.absoluteDir().exists())
        return QStringLiteral("Nie można zapisać pliku %1: folder %2 nie istnieje.")
            .arg(Quoted(path), info.absolutePath());
    if (info.isDir())
        return QStringLiteral("Nie można zapisać pliku %1: to jest folder.").arg(Quoted(path));
    return QString();
}

// Only settings is passed to ImageToSettings, so every other field of the result stays as over
// holds it.
Configuration ConfigurationFromImage(const TDeviceImage& image, const Configuration& over) {
    Configuration configuration = over;
    ImageToSettings(image, configuration.settings);
    return configuration;
}

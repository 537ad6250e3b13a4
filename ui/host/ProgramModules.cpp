// Finding and loading the program's modules.

#include "ProgramModules.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <map>
#include <memory>

namespace ProgramModules {

namespace {

QStringList& ChosenFolders() {
    static QStringList folders;
    return folders;
}

// The modules loaded so far, by where they were looked for; none is ever
// unloaded: what they gave out (jobs, callbacks) may outlive any one call.
std::map<QString, std::unique_ptr<QLibrary>>& Loaded() {
    static std::map<QString, std::unique_ptr<QLibrary>> loaded;
    return loaded;
}

QLibrary* Load(const QString& module) {
    for (const QString& folder : Folders()) {
        // QLibrary adds the platform's suffix (.so, .dll).
        const QString path = QDir(folder).filePath(module);
        if (const auto it = Loaded().find(path); it != Loaded().end())
            return it->second.get();
        auto library = std::make_unique<QLibrary>(path);
        if (library->load())
            return Loaded().emplace(path, std::move(library)).first->second.get();
    }
    return nullptr;
}

} // namespace

QStringList Folders() {
    if (!ChosenFolders().isEmpty())
        return ChosenFolders();
    const QString program = QCoreApplication::applicationDirPath();
    return {program, QDir::cleanPath(program + QStringLiteral("/" VELOTAR_MODULES_FROM_BIN)),
            QStringLiteral(VELOTAR_MODULES_BUILD_FOLDER)};
}

void SetFolders(const QStringList& folders) {
    ChosenFolders() = folders;
}

QFunctionPointer Entry(const QString& module, const char* entry, QString* why) {
    QLibrary* library = Load(module);
    if (!library) {
        if (why)
            *why = QStringLiteral("brak modułu %1 przy programie; zainstaluj Velotar ponownie")
                       .arg(module);
        return nullptr;
    }
    const QFunctionPointer found = library->resolve(entry);
    if (!found && why)
        *why = QStringLiteral("moduł %1 jest z innej wersji programu; zainstaluj Velotar ponownie")
                   .arg(module);
    return found;
}

} // namespace ProgramModules

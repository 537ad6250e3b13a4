// The remembered options of the "Moduł" menu and the backups' folder, kept
// where the program keeps everything it remembers.

#include "ModuleOptions.h"

#include "ProgramPlaces.h"

#include <QVariant>

namespace ModuleOptions {

namespace {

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
    // Only a plain "true" switches an option on: QVariant would take any
    // other text of a damaged entry as true as well.
    return ProgramPlaces::Remembered(KeyOf(option)).toString() == QLatin1String("true");
}

bool Remember(Option option, bool on) {
    return ProgramPlaces::Remember(KeyOf(option), on);
}

QString BackupFolder() {
    return ProgramPlaces::DataFolder() + QStringLiteral("/kopie");
}

} // namespace ModuleOptions

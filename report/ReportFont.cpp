// DejaVu Sans, regular and bold, registered with Qt once per program.

#include "ReportFont.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QStringList>

#include <utility>

namespace Report {
namespace {

// Debian's package on Linux; on Windows the copy installed with the program.
// The second part names, for the message, where the files come from.
std::pair<QString, QString> FontFolder() {
#ifdef Q_OS_WIN
    return {QCoreApplication::applicationDirPath() + QStringLiteral("/fonts/"),
            QStringLiteral("folder fonts programu")};
#else
    return {QStringLiteral("/usr/share/fonts/truetype/dejavu/"),
            QStringLiteral("pakiet fonts-dejavu-core")};
#endif
}

const QStringList FontFiles = {QStringLiteral("DejaVuSans.ttf"),
                               QStringLiteral("DejaVuSans-Bold.ttf")};

Expected<QString> LoadFamily() {
    QString family;
    const auto [folder, source] = FontFolder();
    for (const QString& file : FontFiles) {
        const QString path = folder + file;
        const int id = QFontDatabase::addApplicationFont(path);
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (id < 0 || families.isEmpty())
            return Fail(QStringLiteral("Nie można wczytać czcionki raportu %1 (%2).")
                            .arg(path, source)
                            .toStdString());
        family = families.front();
    }
    return family;
}

} // namespace

Expected<QString> ReportFontFamily() {
    static const Expected<QString> family = LoadFamily();
    return family;
}

} // namespace Report

// DejaVu Sans, regular and bold, registered with Qt once per program.

#include "ReportFont.h"

#include <QFontDatabase>
#include <QStringList>

namespace Report {
namespace {

constexpr char FontFolder[] = "/usr/share/fonts/truetype/dejavu/";
const QStringList FontFiles = {QStringLiteral("DejaVuSans.ttf"),
                               QStringLiteral("DejaVuSans-Bold.ttf")};

Expected<QString> LoadFamily() {
    QString family;
    for (const QString& file : FontFiles) {
        const QString path = QString::fromLatin1(FontFolder) + file;
        const int id = QFontDatabase::addApplicationFont(path);
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (id < 0 || families.isEmpty())
            return Fail(QStringLiteral("Nie można wczytać czcionki raportu %1 (pakiet "
                                       "fonts-dejavu-core).")
                            .arg(path)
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

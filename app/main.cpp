// Start of Velotar: the main window and its dialogs, shown centred with the
// tab "Podstawowe" in front. The one argument the program takes is a
// settings file to open at once, as the file manager passes it when the
// installer double-clicks a ".zmk" file.

#include "ProgramStart.h"
#include "Uformagl.h"
#include "Version.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QUrl>

namespace {

// The file manager hands over a path; a "file:" address is taken too.
QString SettingsFileArgument(const QStringList& arguments) {
    const QString given = arguments.value(0);
    const QUrl url(given);
    return url.isLocalFile() ? url.toLocalFile() : given;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velotar"));
    QApplication::setApplicationVersion(QStringLiteral(VELOTAR_VERSION));
    InstallPolishQtTexts();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Konfiguracja modułu alarmowego GSM."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("plik.zmk"),
                                 QStringLiteral("Plik ustawień otwierany od razu, jak przez „Odczytaj ...”."),
                                 QStringLiteral("[plik.zmk]"));
    parser.process(app);

    const auto window = StartProgram(SettingsFileArgument(parser.positionalArguments()));
    return QApplication::exec();
}

// velotar-cli: the installer's command line. Reads, programs and verifies the
// module on the window's transfer engine; Qt Core and Serial Port only, so it
// starts without a display.

#include "CliArguments.h"
#include "CliExit.h"
#include "CliOutput.h"
#include "Version.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    // Nothing here needs the GLib main loop that Qt joins by default; Qt's
    // own event dispatcher starts a few milliseconds sooner, and start-up
    // counts against every module of a batch and every call from a script.
    qputenv("QT_NO_GLIB", "1");
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velotar-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELOTAR_VERSION));

    const CliParse parse = ParseCommandLine(QCoreApplication::arguments().mid(1));
    switch (parse.What) {
    case CliParse::Kind::Help:
        CliOutput(false).Result(parse.Text.chopped(parse.Text.endsWith(u'\n') ? 1 : 0));
        return ExitDone;
    case CliParse::Kind::Version:
        CliOutput(false).Result(QStringLiteral("velotar-cli " VELOTAR_VERSION));
        return ExitDone;
    case CliParse::Kind::Error:
        CliOutput(false).Error(
            QStringLiteral("velotar-cli: %1\nPomoc: velotar-cli --help").arg(parse.Text));
        return ExitBadInput;
    case CliParse::Kind::Run:
        break;
    }

    CliOutput output(parse.Request.Has(QStringLiteral("--quiet")));
    return parse.Command->Run(parse.Request, output);
}

// velotar-report: writes the report of one configuration file (.zmk or
// .json) as a PDF. Run by "velotar-cli report", which checks the request
// and documents it:
//   velotar-report [--mask] --output REPORT.pdf [--] FILE
// Prints the result on stdout and errors on stderr; exits as velotar-cli
// does (0 done, 2 a bad file or a report that cannot be written). Needs no
// display: paper is drawn with the offscreen platform.

#include "CliExit.h"
#include "LocalPath.h"
#include "ConfigurationFile.h"
#include "ReportContent.h"
#include "ReportPrint.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

namespace {

struct Request {
    QString file;
    QString output;
    bool masked = false;
};

bool Parse(const QStringList& args, Request& request) {
    bool optionsEnd = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (!optionsEnd && arg == u"--")
            optionsEnd = true;
        else if (!optionsEnd && arg == u"--mask")
            request.masked = true;
        else if (!optionsEnd && (arg == u"--output" || arg == u"-o") && i + 1 < args.size())
            request.output = args[++i];
        else if ((optionsEnd || !arg.startsWith(u'-')) && request.file.isEmpty())
            request.file = arg;
        else
            return false;
    }
    return !request.file.isEmpty() && !request.output.isEmpty();
}

void Print(std::FILE* stream, const QString& line) {
    std::fputs(qPrintable(line + u'\n'), stream);
    std::fflush(stream);
}

// Qt's remarks on the session (no runtime folder, no display) mean nothing
// to an installer running a command; failures reach stderr as they are.
void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        Print(stderr, qFormatLogMessage(type, context, message));
}

} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(QuietMessages);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_NO_GLIB", "1");
    QGuiApplication app(argc, argv);

    Request request;
    if (!Parse(QCoreApplication::arguments().mid(1), request)) {
        Print(stderr, QStringLiteral("Użycie: velotar-report [--mask] --output RAPORT.pdf PLIK\n"
                                     "(uruchamiany przez: velotar-cli report)"));
        return ExitBadInput;
    }
    const Expected<Configuration> config = LoadConfiguration(LocalPath(request.file));
    if (!config) {
        Print(stderr, QString::fromStdString(config.error()));
        return ExitBadInput;
    }
    const Report::Source source{QFileInfo(request.file).fileName(), QDateTime::currentDateTime(),
                                request.masked};
    const Expected<int> pages =
        Report::SavePdf(Report::ContentOf(*config, source), LocalPath(request.output));
    if (!pages) {
        Print(stderr, QString::fromStdString(pages.error()));
        return ExitBadInput;
    }
    Print(stdout,
          QStringLiteral("Raport zapisany w pliku %1 (stron: %2)")
              .arg(request.output, QString::number(*pages)));
    return ExitDone;
}

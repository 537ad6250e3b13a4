// velotar-report: writes the report of one configuration file (.zmk or
// .json), or the protocol of one service visit, as a PDF. Run by
// "velotar-cli report" and "velotar-cli visit protocol", which check the
// request and document it:
//   velotar-report [--mask] --output REPORT.pdf [--] FILE
//   velotar-report --visit REGISTER SITE N [--company NAME] --output PROTOCOL.pdf
// Prints the result on stdout and errors on stderr; exits as velotar-cli
// does (0 done, 2 a bad file or a report that cannot be written). Needs no
// display: paper is drawn with the offscreen platform.

#include "CliExit.h"
#include "ConfigurationFile.h"
#include "LocalPath.h"
#include "LocalRegister.h"
#include "ReportContent.h"
#include "ReportPrint.h"
#include "ServiceProtocol.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

namespace {

struct Request {
    QString file;
    QString output;
    bool masked = false;
    // A visit's protocol: the register, the site's number and the visit's.
    QStringList visit;
    QString company;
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
        else if (!optionsEnd && arg == u"--visit" && i + 3 < args.size())
            request.visit = args.mid(i + 1, 3), i += 3;
        else if (!optionsEnd && arg == u"--company" && i + 1 < args.size())
            request.company = args[++i];
        else if ((optionsEnd || !arg.startsWith(u'-')) && request.file.isEmpty())
            request.file = arg;
        else
            return false;
    }
    return request.file.isEmpty() != request.visit.isEmpty() && !request.output.isEmpty();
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

// The protocol's facts from the register; the failure in its words.
Expected<Report::ProtocolFacts> ProtocolFactsOf(const Request& request) {
    RegisterResult<std::unique_ptr<LocalRegister>> reg = LocalRegister::Open(request.visit[0]);
    if (!reg)
        return Fail(reg.failure().message);
    const int site = request.visit[1].toInt();
    RegisterResult<SiteRecord> record = (*reg)->Site(site);
    if (!record)
        return Fail(record.failure().message);
    RegisterResult<VisitEntry> visit = (*reg)->Visit(site, request.visit[2].toInt());
    if (!visit)
        return Fail(visit.failure().message);
    RegisterResult<ServiceDue> due = (*reg)->SiteService(site, QDate::currentDate());
    if (!due)
        return Fail(due.failure().message);
    Report::ProtocolFacts facts;
    facts.company = request.company;
    facts.site = record->summary.details;
    facts.visit = *visit;
    facts.nextService = Report::NextServiceAfter(visit->visit, due->months, due->next);
    facts.printed = QDateTime::currentDateTime();
    return facts;
}

int SaveProtocol(const Request& request) {
    const Expected<Report::ProtocolFacts> facts = ProtocolFactsOf(request);
    if (!facts) {
        Print(stderr, QString::fromStdString(facts.error()));
        return ExitBadInput;
    }
    const Expected<int> pages = Report::SaveProtocolPdf(*facts, LocalPath(request.output));
    if (!pages) {
        Print(stderr, QString::fromStdString(pages.error()));
        return ExitBadInput;
    }
    Print(stdout, QStringLiteral("Protokół przeglądu zapisany w pliku %1 (stron: %2)")
                      .arg(request.output, QString::number(*pages)));
    return ExitDone;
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
                                     "       velotar-report --visit REJESTR OBIEKT N "
                                     "--output PROTOKÓŁ.pdf\n"
                                     "(uruchamiany przez: velotar-cli report, velotar-cli visit "
                                     "protocol)"));
        return ExitBadInput;
    }
    if (!request.visit.isEmpty())
        return SaveProtocol(request);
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

// velotar-cli report: the customer's report of a configuration as a PDF.
// The report needs Qt Gui (fonts, painting, PDF), which would slow the start
// of every other command (a transfer is timed against the line, start-up
// included), so it is made by a program of its own, velotar-report,
// installed with velotar-cli; this command hands it the request.

#include "CliArguments.h"
#include "CliExit.h"
#include "CliOutput.h"
#include "Commands.h"
#include "ReportRunner.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

namespace {

// Beside velotar-cli in the build, in the private program folder when installed.
QString ReportProgram() {
    const QString here = QCoreApplication::applicationDirPath();
    for (const QString& candidate :
         {here + QStringLiteral("/" VELOTAR_REPORT_NAME),
          here + QStringLiteral("/" VELOTAR_REPORT_FROM_BIN "/" VELOTAR_REPORT_NAME)}) {
        const QFileInfo info(candidate);
        if (info.isFile() && info.isExecutable())
            return info.canonicalFilePath();
    }
    return QString();
}

} // namespace

int RunReport(const CliRequest& request, CliOutput& output) {
    QStringList arguments;
    if (request.Has(QStringLiteral("--mask")))
        arguments << QStringLiteral("--mask");
    arguments << QStringLiteral("--output") << request.Value(QStringLiteral("--output"))
              << QStringLiteral("--") << request.Arguments.front();
    return RunReportProgram(arguments, output);
}

int RunReportProgram(const QStringList& arguments, CliOutput& output) {
    const QString program = ReportProgram();
    if (program.isEmpty()) {
        output.Error(QStringLiteral("Nie znaleziono programu velotar-report, który tworzy raporty: "
                                    "zainstaluj Velotar ponownie."));
        return ExitBadInput;
    }
    // Its results and errors go straight to this command's own streams.
    const int status = QProcess::execute(program, arguments);
    if (status < 0) {
        output.Error(QStringLiteral("Program %1 nie zakończył pracy poprawnie.").arg(program));
        return ExitBadInput;
    }
    return status;
}

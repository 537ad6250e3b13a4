// How long the report of a full configuration takes to become a PDF file:
// content from the catalogue, layout on A4, painting, and the atomic save.
// The first report of a program also loads the font; it is timed apart.
// Then the whole command as the installer runs it, a fresh process each
// time, start-up included: velotar-cli report FILE -o REPORT.pdf.
// Target: the PDF in under 0.3 s. Medians of several runs.
//
//   report_bench [runs]

#include "ConfigurationFile.h"
#include "ReportContent.h"
#include "ReportPrint.h"
#include "SampleConfigurations.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr double Target = 0.3;

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void Print(const char* name, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    std::printf("%-34s median %7.1f ms  best %7.1f ms  target %.0f ms: %s\n", name, median * 1e3,
                times.front() * 1e3, Target * 1e3, median <= Target ? "met" : "MISSED");
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    QTemporaryDir dir;
    const std::string pdf = dir.filePath(QStringLiteral("raport.pdf")).toStdString();
    const Configuration full = Samples::FullConfiguration();

    int pages = 0;
    const auto once = [&] {
        const auto start = Clock::now();
        const Report::Content content =
            Report::ContentOf(full, {QStringLiteral("osiedle.zmk"), QDateTime::currentDateTime(), false});
        const Expected<int> written = Report::SavePdf(content, pdf);
        if (!written) {
            std::fprintf(stderr, "%s\n", written.error().c_str());
            std::exit(1);
        }
        pages = *written;
        return Since(start);
    };
    Print("first PDF of a program (font)", {once()});
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(once());
    Print("PDF of a full configuration", times);
    std::printf("%-34s %d\n", "pages", pages);

    const QString zmk = dir.filePath(QStringLiteral("osiedle.zmk"));
    if (!SaveConfiguration(full, zmk.toStdString()))
        return 1;
    std::vector<double> commands;
    for (int i = 0; i < std::max(3, runs / 3); ++i) {
        const auto start = Clock::now();
        QProcess cli;
        cli.start(QStringLiteral(VELOTAR_CLI_PATH),
                  {QStringLiteral("report"), zmk, QStringLiteral("-o"), QString::fromStdString(pdf)});
        if (!cli.waitForFinished(30000) || cli.exitCode() != 0) {
            std::fprintf(stderr, "velotar-cli report failed\n");
            return 1;
        }
        commands.push_back(Since(start));
    }
    Print("velotar-cli report (a process)", commands);
    return 0;
}

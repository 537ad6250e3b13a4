// How close velotar-cli comes to the line's own limit, start-up of the
// command included: each run is a fresh process, timed from its start to
// its exit, against the emulator pacing every byte at 115200 baud 8N1.
//   program (with its read-back) against 123.2 ms + 148.2 ms = 271.4 ms
//   read                          against 148.2 ms
// Target: both ratios at most 1.10. Medians of several runs. The start-up
// of the command alone (velotar-cli --version: loading Qt Core and Serial
// Port, the application object) is printed beside them, since it is a fixed
// part of every call that no transfer can win back.
//
//   cli_bench [runs]

#include "BenchSupport.h"
#include "EmulatorProcess.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using Bench::Median;
using Bench::ProgrammingBound;
using Bench::ReadingBound;
using Bench::TimedRun;

constexpr double Target = 1.10;

void Report(const char* name, std::vector<double> times, double bound) {
    if (std::count(times.begin(), times.end(), -1.0) > 0) {
        std::printf("%-20s failed\n", name);
        return;
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    std::printf("%-20s bound %.1f ms  median %.1f ms  best %.1f ms  ratio %.3f (best %.3f)  target "
                "%.2f: %s\n",
                name, bound * 1e3, median * 1e3, times.front() * 1e3, median / bound,
                times.front() / bound, Target, median / bound <= Target ? "met" : "MISSED");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;

    EmulatorProcess module({"--pace"});
    if (module.Path().isEmpty()) {
        std::fprintf(stderr, "the module emulator did not start\n");
        return 1;
    }
    QTemporaryDir dir;
    const std::string file =
        Bench::DefaultSettingsFile(QFile::encodeName(dir.path()).toStdString());
    const std::string output = QFile::encodeName(dir.filePath("odczyt.zmk")).toStdString();
    const std::string cli = VELOTAR_CLI_PATH;
    const std::string port = module.Path().toStdString();

    std::vector<double> programming, reading, startup;
    for (int i = 0; i < runs; ++i) {
        programming.push_back(TimedRun({cli, "program", "--port", port, file}));
        reading.push_back(TimedRun({cli, "read", "--port", port, "-o", output}));
        startup.push_back(TimedRun({cli, "--version"}));
    }
    std::printf("velotar-cli, %d runs each, at 115200 baud 8N1 through a pseudo-terminal\n", runs);
    Report("program (verified)", programming, ProgrammingBound + ReadingBound);
    Report("read", reading, ReadingBound);
    if (std::count(startup.begin(), startup.end(), -1.0) == 0)
        std::printf("%-20s median %.1f ms (part of both; the read's whole margin is %.1f ms)\n",
                    "start-up alone", Median(startup) * 1e3, ReadingBound * (Target - 1) * 1e3);
    return 0;
}

// A workshop bench: velotar-cli program (with its verification) on eight
// ports at once, each with a module emulator of its own pacing every byte at
// 115200 baud 8N1, against the same command on one port alone. Each run is a
// fresh process timed from its start to its exit; the two kinds of run take
// turns, so both see the same machine. Target: the eight modules in at most
// 1.15 times the time of the one (medians). The load average is printed
// beside the figures, and the spread of the runs, since the emulators and
// the command share the machine's cores with whatever else runs.
//
//   workshop_bench [runs] [ports]

#include "BenchSupport.h"
#include "EmulatorProcess.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

constexpr double Target = 1.15;

bool Failed(const std::vector<double>& times) {
    return std::count(times.begin(), times.end(), -1.0) > 0;
}

void Report(const char* name, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    std::printf("%-16s median %.1f ms  best %.1f ms  worst %.1f ms  (line alone %.1f ms)\n", name,
                Bench::Median(times) * 1e3, times.front() * 1e3, times.back() * 1e3,
                (Bench::ProgrammingBound + Bench::ReadingBound) * 1e3);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const int portCount = argc > 2 ? std::max(2, std::atoi(argv[2])) : 8;

    std::vector<std::unique_ptr<EmulatorProcess>> modules;
    for (int i = 0; i < portCount; ++i) {
        modules.push_back(std::make_unique<EmulatorProcess>(QStringList{"--pace"}));
        if (modules.back()->Path().isEmpty()) {
            std::fprintf(stderr, "the module emulator did not start\n");
            return 1;
        }
    }
    QTemporaryDir dir;
    const std::string file =
        Bench::DefaultSettingsFile(QFile::encodeName(dir.path()).toStdString());
    const std::string cli = VELOTAR_CLI_PATH;

    std::vector<std::string> one = {cli, "program", "--port", modules[0]->Path().toStdString()};
    std::vector<std::string> all = {cli, "program"};
    for (const auto& module : modules) {
        all.push_back("--port");
        all.push_back(module->Path().toStdString());
    }
    one.push_back(file);
    all.push_back(file);

    const double loadBefore = Bench::LoadAverage();
    std::vector<double> alone, together;
    for (int i = 0; i < runs; ++i) {
        alone.push_back(Bench::TimedRun(one));
        together.push_back(Bench::TimedRun(all));
        // The emulators tell what they did on a pipe; a full pipe would
        // stop them in the middle of a later run.
        QCoreApplication::processEvents();
        for (const auto& module : modules)
            module->Lines();
    }
    const double loadAfter = Bench::LoadAverage();

    std::printf(
        "velotar-cli program (verified), %d runs each, paced emulators at 115200 baud 8N1\n", runs);
    std::printf("load average (1 min): %.2f before, %.2f after, on %ld cores\n", loadBefore,
                loadAfter, sysconf(_SC_NPROCESSORS_ONLN));
    if (Failed(alone) || Failed(together)) {
        std::printf("a run failed: %s\n", Failed(alone) ? "one port" : "all ports");
        return 1;
    }
    Report("one port", alone);
    const std::string name = std::to_string(portCount) + " ports";
    Report(name.c_str(), together);
    std::vector<double> ratios;
    for (int i = 0; i < runs; ++i)
        ratios.push_back(together[std::size_t(i)] / alone[std::size_t(i)]);
    const double ratio = Bench::Median(together) / Bench::Median(alone);
    const double best = *std::min_element(together.begin(), together.end()) /
                        *std::min_element(alone.begin(), alone.end());
    std::printf("ratio %d ports / one: median %.3f  best %.3f  (pairwise %.3f .. %.3f)  "
                "target %.2f: %s\n",
                portCount, ratio, best, *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()), Target,
                ratio <= Target ? "met" : "MISSED");
    return 0;
}

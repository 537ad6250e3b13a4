// How long Velotar takes to start and how much memory it needs doing so,
// each as a ratio to the smallest Qt Widgets program: a window with one
// label, built by this project with the same compiler and options and
// linked with Qt Widgets alone (startup_minimal), so that the yardstick
// pays for none of Velotar's libraries. Both are started offscreen as fresh
// processes until their window is shown, painted and the event loop has run
// dry, then they quit. Medians of several runs, wall-clock and processor
// time; targets: time at most 1.4 times, peak memory at most 1.25 times the
// minimal window. The best run is printed beside the median: on a shared
// machine the spread says how far to trust a ratio.
//
//   startup_bench [runs]        runs both, alternating, and prints the ratios

#include "ProgramStart.h"
#include "StartupChild.h"
#include "Uformagl.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr double TimeTarget = 1.40;
constexpr double MemoryTarget = 1.25;

// The child: Velotar started as the program's main starts it, Qt's Polish
// texts included; shown, painted, idle, gone.
[[noreturn]] void RunVelotar(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallPolishQtTexts();
    const auto window = StartProgram();
    RunUntilPaintedAndIdle(*window);
}

struct Sample {
    double seconds;    // wall-clock, from fork to exit
    double cpuSeconds; // user and system time of the child
    long peakKiB;
};

double Seconds(const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; }

// Runs a program once (the minimal window takes no argument) and measures it.
Sample Measure(const char* program, const char* argument, const QTemporaryDir& home) {
    const QByteArray data = QFile::encodeName(home.filePath(QStringLiteral("data")));
    const QByteArray config = QFile::encodeName(home.filePath(QStringLiteral("config")));
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // What the program keeps between runs goes to a folder of the
        // benchmark's, never over the installer's own.
        ::setenv("XDG_DATA_HOME", data.constData(), 1);
        ::setenv("XDG_CONFIG_HOME", config.constData(), 1);
        ::execl(program, program, argument, static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not start cleanly\n", program);
        std::exit(1);
    }
    return {took.count(), Seconds(usage.ru_utime) + Seconds(usage.ru_stime), usage.ru_maxrss};
}

template <typename T>
T Median(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <typename T>
T Best(const std::vector<T>& v) {
    return *std::min_element(v.begin(), v.end());
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--velotar") == 0)
        RunVelotar(argc, argv);
    const char* minimal = VELOTAR_STARTUP_MINIMAL;

    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const QTemporaryDir home;
    if (!home.isValid())
        return 1;
    Measure(minimal, nullptr, home); // let the file cache settle first
    Measure(argv[0], "--velotar", home);
    std::vector<double> velotarTime, minimalTime, velotarCpu, minimalCpu;
    std::vector<long> velotarMemory, minimalMemory;
    for (int i = 0; i < runs; ++i) {
        const Sample m = Measure(minimal, nullptr, home);
        const Sample v = Measure(argv[0], "--velotar", home);
        minimalTime.push_back(m.seconds);
        minimalCpu.push_back(m.cpuSeconds);
        velotarCpu.push_back(v.cpuSeconds);
        minimalMemory.push_back(m.peakKiB);
        velotarTime.push_back(v.seconds);
        velotarMemory.push_back(v.peakKiB);
    }
    std::printf("start-up, %d runs each (offscreen, until the window is painted and idle)\n", runs);
    std::printf("                  wall clock   processor    peak memory\n");
    const auto row = [](const char* what, double t, double c, long m) {
        std::printf("  %-16s%7.1f ms  %7.1f ms  %8ld KiB\n", what, t * 1000, c * 1000, m);
    };
    row("minimal, median", Median(minimalTime), Median(minimalCpu), Median(minimalMemory));
    row("Velotar, median", Median(velotarTime), Median(velotarCpu), Median(velotarMemory));
    row("minimal, best", Best(minimalTime), Best(minimalCpu), Best(minimalMemory));
    row("Velotar, best", Best(velotarTime), Best(velotarCpu), Best(velotarMemory));
    std::printf("  time ratio, median %5.2f     %5.2f     (target <= %.2f)\n",
                Median(velotarTime) / Median(minimalTime), Median(velotarCpu) / Median(minimalCpu),
                TimeTarget);
    std::printf("  time ratio, best   %5.2f     %5.2f\n", Best(velotarTime) / Best(minimalTime),
                Best(velotarCpu) / Best(minimalCpu));
    std::printf("  memory ratio, median                  %5.2f (target <= %.2f)\n",
                double(Median(velotarMemory)) / double(Median(minimalMemory)), MemoryTarget);
    std::printf("  memory ratio, best                    %5.2f\n",
                double(Best(velotarMemory)) / double(Best(minimalMemory)));
    return 0;
}

#pragma once
// What the command-line benchmarks share: the line's own time for a
// transfer at 115200 baud 8N1, a command timed as a fresh process from its
// start to its exit, medians, and the machine's load, since the figures mean
// little without it.

#include <string>
#include <vector>

namespace Bench {

constexpr double BitsPerByte = 10.0;
constexpr double Baud = 115200.0;

constexpr double LineSeconds(int bytes) {
    return bytes * BitsPerByte / Baud;
}

// Programming: "*2*1", frame 1 (29 bytes) and 26 frames of 49 bytes out, 28
// answers "OK*1" back. Reading: "*3*1" out, 1703 bytes back.
constexpr double ProgrammingBound = LineSeconds(4 + 29 + 26 * 49 + 28 * 4);
constexpr double ReadingBound = LineSeconds(4 + 1703);

// Runs the command once, its streams on /dev/null (where an installer's
// script would send its course); the seconds from start to exit, or -1 when
// it failed.
double TimedRun(const std::vector<std::string>& args);

double Median(std::vector<double> times);

// A settings file of the default configuration, ustawienia.zmk in folder:
// what the benchmarks program. Its path.
std::string DefaultSettingsFile(const std::string& folder);

// The load average over the last minute.
double LoadAverage();

} // namespace Bench

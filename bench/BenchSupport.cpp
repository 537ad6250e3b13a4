// Timing commands for the benchmarks.

#include "BenchSupport.h"

#include "Udecl.h"
#include "Uplik.h"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Handed to posix_spawn, so the timed command inherits this process's environment.
extern char** environ;

namespace Bench {

// The clock runs from before the spawn to after waitpid, so the command's own start-up and exit
// are part of the figure.
double TimedRun(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    // posix_spawn does no PATH search: args[0] must be the program's path.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    // A non-zero exit or a death by signal gives -1, the same as a failed spawn.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? elapsed.count() : -1;
}

// Sorts its own copy; with an even count it takes the upper middle value, e.g. index 2 of 4 times.
// Needs at least one time.
double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

std::string DefaultSettingsFile(const std::string& folder) {
    TSettings settings{};
    SetDefaultSettings(settings);
    const std::string path = folder + "/ustawienia.zmk";
    SaveSettingsFile(settings, TUserNotes{}, path);
    return path;
}

// Reads the first field of /proc/loadavg; stays -1 when the file cannot be read.
double LoadAverage() {
    std::ifstream loadavg("/proc/loadavg");
    double load = -1;
    loadavg >> load;
    return load;
}

} // namespace Bench

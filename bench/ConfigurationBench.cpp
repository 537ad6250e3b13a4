// How long the catalogue's work on one full configuration takes: export to
// a document, import from it, the differences between two configurations,
// the listing and the check after programming. Each should stay well under
// a millisecond; the figures are printed, nothing is asserted.

#include "ConfigurationJson.h"
#include "Differences.h"
#include "Listing.h"
#include "SampleConfigurations.h"
#include "Verification.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

// Processor time of this thread: other programs running beside the
// benchmark stretch the time on the clock, much less this.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Figures {
    double wall = 0; // microseconds per run, on the clock
    double cpu = 0;  // microseconds per run, processor time
};

// Runs work until a quarter of a second has passed.
Figures PerRun(const std::function<void()>& work) {
    using Clock = std::chrono::steady_clock;
    work(); // the catalogue is built on first use; that is not what is measured
    long runs = 0;
    const double cpuStart = ThreadSeconds();
    const auto start = Clock::now();
    auto now = start;
    do {
        for (int i = 0; i < 16; ++i)
            work();
        runs += 16;
        now = Clock::now();
    } while (now - start < std::chrono::milliseconds(250));
    const double n = static_cast<double>(runs);
    return {std::chrono::duration<double, std::micro>(now - start).count() / n,
            (ThreadSeconds() - cpuStart) * 1e6 / n};
}

volatile std::size_t sink = 0;

} // namespace

int main() {
    const Configuration full = Samples::FullConfiguration();
    const std::string document = ConfigurationToJson(full);
    Configuration other = full;
    for (const char* a : {"options.sms_programming=false", "users[2].name=Anna Nowak-Kos",
                          "inputs[3].reaction_time=7", "special[3].reactions[1].outputs=inactive"})
        Samples::Set(other, a);
    TDeviceImage sent{};
    SettingsToImage(full.settings, sent);
    TDeviceImage readBack = sent;
    readBack.Bytes[ImageOffset::Checksum] ^= 1;

    struct Row {
        const char* name;
        std::function<void()> work;
    };
    const Row rows[] = {
        {"export to JSON", [&] { sink = sink + ConfigurationToJson(full).size(); }},
        {"import from JSON",
         [&] { sink = sink + ConfigurationFromJson(document, Configuration::Defaults()).ok(); }},
        {"differences (4 fields)",
         [&] { sink = sink + Catalogue::DifferencesOf(full, other).size(); }},
        {"differences (none)", [&] { sink = sink + Catalogue::DifferencesOf(full, full).size(); }},
        {"listing", [&] { sink = sink + Catalogue::ListingText(full).size(); }},
        {"verification (1 byte off)",
         [&] {
             sink = sink + Catalogue::VerifyProgramming(full.settings, sent, readBack).bytes.size();
         }},
    };
    std::printf("full configuration: document of %zu bytes\n", document.size());
    std::printf("%-28s %12s %16s\n", "", "clock µs/run", "processor µs/run");
    for (const Row& row : rows) {
        const Figures f = PerRun(row.work);
        std::printf("%-28s %12.1f %16.1f\n", row.name, f.wall, f.cpu);
    }
    return 0;
}

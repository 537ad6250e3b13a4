// The team's server at the size of a company: LAPTOPS laptops' registers of
// VERSIONS versions each (20 x 5,000 by default) uploaded into one server;
// then a new laptop pulling all of them, a sync with nothing new (median
// of runs) and the server's size per version. Each figure is printed beside
// its target; nothing is asserted.
//
//   build/bench/team_bench [--server CONN] [--laptops N] [--versions N] [--pulls N]
// CONN: an empty database, as its owner. Without it the benchmark starts a
// PostgreSQL cluster of its own in a temporary folder (as the tests do).
// --pulls: new laptops pulling everything, one after another (median and
// best of them).

#include "LocalRegister.h"
#include "PostgresServer.h"
#include "SampleConfigurations.h"
#include "TeamServer.h"
#include "TeamSync.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int VersionsPerSite = 100;

// The targets: a new laptop's pull, a laptop's upload of 5,000 versions (the
// first laptop's sync, which has nothing of the others' to fetch), and a
// sync with nothing new.
constexpr double PullTargetS = 5;
constexpr double UploadTargetS = 10;
constexpr double IdleTargetMs = 30;

struct Spread {
    double median = 0;
    double best = 0;
};

Spread SpreadOf(std::vector<double> runs) {
    std::sort(runs.begin(), runs.end());
    return {runs[runs.size() / 2], runs.front()};
}

QString Option(const QStringList& args, const QString& name, const QString& fallback) {
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args[at + 1] : fallback;
}

std::unique_ptr<LocalRegister> OpenFast(const QString& path) {
    auto opened = LocalRegister::Open(path, RegisterOptions{.durable = false});
    if (!opened) {
        std::fprintf(stderr, "%s\n", opened.error().c_str());
        std::exit(1);
    }
    return std::move(opened).value();
}

// A laptop's register: its sites with VersionsPerSite versions each.
void Fill(LocalRegister& reg, int laptop, int versions) {
    reg.SetInstaller(QStringLiteral("Instalator %1").arg(laptop));
    int site = 0;
    for (int v = 0; v < versions; ++v) {
        if (v % VersionsPerSite == 0)
            site = reg.AddSite({QStringLiteral("Obiekt %1-%2").arg(laptop).arg(v / VersionsPerSite),
                                QStringLiteral("ul. Polna %1").arg(v),
                                {},
                                {}})
                       ->number;
        VersionInput input;
        input.configuration = Samples::FullConfiguration();
        Samples::Set(input.configuration, "siren_time=" + std::to_string(v % 200 + 1));
        Samples::Set(input.configuration,
                     "users[1].phone=+486" + std::to_string(10000000 + laptop * 100000 + v));
        if (!reg.RecordVersion(site, input)) {
            std::fprintf(stderr, "recording failed\n");
            std::exit(1);
        }
    }
}

ServerResult<SyncReport> Sync(LocalRegister& reg, const QString& server,
                              KeptServer* kept = nullptr) {
    SyncOptions options;
    options.server = server;
    options.kept = kept;
    return SyncWithServer(reg, options);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int laptops = Option(args, QStringLiteral("--laptops"), QStringLiteral("20")).toInt();
    const int versions = Option(args, QStringLiteral("--versions"), QStringLiteral("5000")).toInt();
    const int pulls =
        std::max(1, Option(args, QStringLiteral("--pulls"), QStringLiteral("1")).toInt());
    QString server = Option(args, QStringLiteral("--server"), {});
    PostgresServer cluster;
    if (server.isEmpty()) {
        if (const QString missing = cluster.Start(); !missing.isEmpty()) {
            std::fprintf(stderr, "no server: %s\n", qPrintable(missing));
            return 1;
        }
        cluster.CreateDatabase(QStringLiteral("bench"));
        server = cluster.Socket(QStringLiteral("bench"));
    }
    if (auto init = TeamServer::Init(server); !init) {
        std::fprintf(stderr, "%s\n", init.error().c_str());
        return 1;
    }

    QTemporaryDir dir;
    QElapsedTimer timer;
    std::printf("team_bench: %d laptops x %d versions (%d per site)\n", laptops, versions,
                VersionsPerSite);
    timer.start();
    std::vector<QString> paths;
    for (int laptop = 0; laptop < laptops; ++laptop) {
        paths.push_back(dir.filePath(QStringLiteral("laptop-%1.sqlite").arg(laptop)));
        Fill(*OpenFast(paths.back()), laptop, versions);
    }
    std::printf("  registers built                 %8.1f s\n", timer.elapsed() / 1000.0);

    // Each laptop syncs once, one after another, as they come back to the
    // office: its own versions go up, the others' come down.
    double upload = 0;
    double first = 0;
    for (const QString& path : paths) {
        auto reg = OpenFast(path);
        timer.restart();
        auto report = Sync(*reg, server);
        if (!report) {
            std::fprintf(stderr, "%s\n", report.error().c_str());
            return 1;
        }
        const double took = timer.elapsed() / 1000.0;
        if (path == paths.front())
            first = took;
        upload += took;
    }
    std::printf("  %d laptops synced in turn       %8.1f s (%.0f versions/s, pulls included)\n",
                laptops, upload, laptops * versions / upload);
    // The target is a laptop's 5,000 versions.
    const double perFiveThousand = first * 5000 / versions;
    std::printf("  the first uploads %6d versions %7.2f s, %.2f s per 5,000 (target < %.0f s: "
                "%.2fx of it)\n",
                versions, first, perFiveThousand, UploadTargetS, perFiveThousand / UploadTargetS);

    std::vector<double> pulled;
    int received = 0;
    std::unique_ptr<LocalRegister> fresh;
    for (int run = 0; run < pulls; ++run) {
        fresh = OpenFast(dir.filePath(QStringLiteral("new-%1.sqlite").arg(run)));
        timer.restart();
        auto report = Sync(*fresh, server);
        if (!report) {
            std::fprintf(stderr, "%s\n", report.error().c_str());
            return 1;
        }
        pulled.push_back(timer.elapsed() / 1000.0);
        received = report->received;
    }
    const Spread pull = SpreadOf(pulled);
    std::printf("  a new laptop pulls %6d rows   %8.2f s median, %.2f s best of %d (target < "
                "%.0f s: %.2fx of it)\n",
                received, pull.median, pull.best, pulls, PullTargetS, pull.median / PullTargetS);

    // As the window syncs: its connection kept from one sync to the next.
    KeptServer kept;
    std::vector<double> idle;
    for (int run = 0; run < 21; ++run) {
        QElapsedTimer one;
        one.start();
        auto nothing = Sync(*fresh, server, &kept);
        if (run == 0)
            continue; // the one that logs in
        idle.push_back(one.nsecsElapsed() / 1e6);
        if (!nothing || nothing->received + nothing->sent != 0)
            std::fprintf(stderr, "an idle sync moved rows\n");
    }
    const Spread still = SpreadOf(idle);
    std::printf("  a sync with nothing new         %8.1f ms median, %.1f ms best, connection "
                "kept (target < %.0f ms: %.2fx)\n",
                still.median, still.best, IdleTargetMs, still.median / IdleTargetMs);
    // As velotar-cli syncs: a new login each time.
    std::vector<double> loggingIn;
    for (int run = 0; run < 10; ++run) {
        QElapsedTimer one;
        one.start();
        if (!Sync(*fresh, server))
            std::fprintf(stderr, "an idle sync failed\n");
        loggingIn.push_back(one.nsecsElapsed() / 1e6);
    }
    const Spread login = SpreadOf(loggingIn);
    std::printf("  the same, logging in each time  %8.1f ms median, %.1f ms best\n", login.median,
                login.best);

    auto connected = TeamServer::Connect(server);
    if (connected)
        if (auto size = (*connected)->Measure(); size && size->versions > 0)
            std::printf("  server: %lld versions, %.1f MB, %.0f bytes per version\n",
                        static_cast<long long>(size->versions), size->bytes / 1e6,
                        static_cast<double>(size->bytes) / size->versions);
    return 0;
}

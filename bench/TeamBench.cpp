// The team's server at the size of a company: LAPTOPS laptops' registers of
// VERSIONS versions each (20 x 5,000 by default) uploaded into one server;
// then a new laptop pulling all of them (target < 30 s), a sync with
// nothing new (target < 100 ms, median of runs) and the server's size per
// version. Figures are printed; nothing is asserted.
//
//   build/bench/team_bench [--server CONN] [--laptops N] [--versions N]
// CONN: an empty database, as its owner. Without it the benchmark starts a
// PostgreSQL cluster of its own in a temporary folder (as the tests do).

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

ServerResult<SyncReport> Sync(LocalRegister& reg, const QString& server) {
    SyncOptions options;
    options.server = server;
    return SyncWithServer(reg, options);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int laptops = Option(args, QStringLiteral("--laptops"), QStringLiteral("20")).toInt();
    const int versions = Option(args, QStringLiteral("--versions"), QStringLiteral("5000")).toInt();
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
    for (const QString& path : paths) {
        auto reg = OpenFast(path);
        timer.restart();
        auto report = Sync(*reg, server);
        if (!report) {
            std::fprintf(stderr, "%s\n", report.error().c_str());
            return 1;
        }
        upload += timer.elapsed() / 1000.0;
    }
    std::printf("  %d laptops synced in turn       %8.1f s (%.0f versions/s, pulls included)\n",
                laptops, upload, laptops * versions / upload);

    auto fresh = OpenFast(dir.filePath(QStringLiteral("new.sqlite")));
    timer.restart();
    auto pulled = Sync(*fresh, server);
    if (!pulled) {
        std::fprintf(stderr, "%s\n", pulled.error().c_str());
        return 1;
    }
    const double pull = timer.elapsed() / 1000.0;
    std::printf("  a new laptop pulls %6d rows   %8.2f s (target < 30 s: %.2fx of it)\n",
                pulled->received, pull, pull / 30.0);

    std::vector<double> idle;
    for (int run = 0; run < 20; ++run) {
        QElapsedTimer one;
        one.start();
        auto nothing = Sync(*fresh, server);
        idle.push_back(one.nsecsElapsed() / 1e6);
        if (!nothing || nothing->received + nothing->sent != 0)
            std::fprintf(stderr, "an idle sync moved rows\n");
    }
    std::sort(idle.begin(), idle.end());
    std::printf("  a sync with nothing new         %8.1f ms median, %.1f ms best (target < 100 "
                "ms: %.2fx)\n",
                idle[idle.size() / 2], idle.front(), idle[idle.size() / 2] / 100.0);

    auto connected = TeamServer::Connect(server);
    if (connected)
        if (auto size = (*connected)->Measure(); size && size->versions > 0)
            std::printf("  server: %lld versions, %.1f MB, %.0f bytes per version\n",
                        static_cast<long long>(size->versions), size->bytes / 1e6,
                        static_cast<double>(size->bytes) / size->versions);
    return 0;
}

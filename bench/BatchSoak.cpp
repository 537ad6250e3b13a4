// A thousand modules in a row through velotar-cli program --repeat, each a
// new module: a fresh emulator behind the port's name for every module (the
// name is a link, as /dev/serial/by-id gives one, pointed at the new
// emulator's terminal), then Enter. The command's resident memory (VmRSS in
// /proc/PID/status) and its open file descriptors (/proc/PID/fd) after
// module 10 and after the last must agree within 5 %: a batch that grows
// with every module would end a long delivery day out of memory or
// descriptors. Printed every hundred modules on the way, so a slow growth
// shows its slope.
//
//   batch_soak [modules] [ports]    (default 1000 modules on one port; with
//                                    several ports each round programs one
//                                    module on every port)
//   VELOTAR_SOAK_PREFIX="heaptrack -o soak" batch_soak 200 2

#include "BenchSupport.h"
#include "EmulatorProcess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr double Tolerance = 0.05;
// Bounds that only a broken program reaches.
constexpr int BoundMs = 30000;

struct Sample {
    int modules = 0;
    long rssKb = 0;
    long anonKb = 0; // of it the heap and the stacks; the rest is mostly code paged in
    int fds = 0;
};

Sample Measure(qint64 pid, int modules) {
    Sample sample;
    sample.modules = modules;
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    const auto kilobytes = [](const QByteArray& line) {
        return line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toLong();
    };
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                sample.rssKb = kilobytes(line);
            else if (line.startsWith("RssAnon:"))
                sample.anonKb = kilobytes(line);
        }
    }
    sample.fds = int(QDir(QStringLiteral("/proc/%1/fd").arg(pid))
                         .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                         .size());
    return sample;
}

// The lines a process has printed, taken as they come.
class Lines {
public:
    void Add(const QByteArray& bytes) {
        m_partial += bytes;
        qsizetype end;
        while ((end = m_partial.indexOf('\n')) >= 0) {
            m_lines.append(QString::fromUtf8(m_partial.left(end)));
            m_partial.remove(0, end + 1);
        }
    }
    QStringList Take() { return std::exchange(m_lines, {}); }

private:
    QByteArray m_partial;
    QStringList m_lines;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int modules = argc > 1 ? std::max(11, std::atoi(argv[1])) : 1000;
    const int ports = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    const int rounds = (modules + ports - 1) / ports;

    QTemporaryDir dir;
    const QString file = QFile::decodeName(
        Bench::DefaultSettingsFile(QFile::encodeName(dir.path()).toStdString()).c_str());

    // Every port's name is a link to the emulator of its current module.
    std::vector<std::unique_ptr<EmulatorProcess>> emulators(static_cast<std::size_t>(ports));
    QStringList links;
    const auto newModule = [&](int port) -> bool {
        auto& emulator = emulators[std::size_t(port)];
        emulator.reset(); // the last module taken off the bench
        emulator = std::make_unique<EmulatorProcess>();
        if (emulator->Path().isEmpty())
            return false;
        const QString staged = links[port] + QStringLiteral(".neu");
        QFile::remove(staged);
        return QFile::link(emulator->Path(), staged) &&
               std::rename(QFile::encodeName(staged).constData(),
                           QFile::encodeName(links[port]).constData()) == 0;
    };
    QStringList args = {"program", "--repeat", "--log", dir.filePath("dziennik.csv")};
    for (int port = 0; port < ports; ++port) {
        links << dir.filePath(QStringLiteral("adapter%1").arg(port));
        args << "--port" << links.back();
    }
    args << file;
    for (int port = 0; port < ports; ++port)
        if (!newModule(port)) {
            std::fprintf(stderr, "the module emulator did not start\n");
            return 1;
        }

    QProcess cli;
    cli.setProgram(QStringLiteral(VELOTAR_CLI_PATH));
    // A leak hunter in front of the command, e.g. VELOTAR_SOAK_PREFIX=heaptrack
    // (the figures are then the hunter's).
    if (const QString prefix = qEnvironmentVariable("VELOTAR_SOAK_PREFIX"); !prefix.isEmpty()) {
        args.prepend(cli.program());
        QStringList words = prefix.split(u' ', Qt::SkipEmptyParts);
        cli.setProgram(words.takeFirst());
        args = words + args;
    }
    cli.setArguments(args);
    cli.start();
    if (!cli.waitForStarted(BoundMs)) {
        std::fprintf(stderr, "velotar-cli did not start\n");
        return 1;
    }
    const qint64 pid = cli.processId();
    Lines out, err;
    int done = 0;
    int failed = 0;
    int prompts = 0;
    std::vector<Sample> samples;
    std::printf("velotar-cli program --repeat: %d modules, %d port(s), a new emulator for each\n",
                rounds * ports, ports);
    for (int round = 1; round <= rounds; ++round) {
        // Until every port has told its module and the batch waits again:
        // the command then holds only what it keeps between modules.
        QDeadlineTimer deadline(BoundMs);
        while (done < round * ports || prompts < round) {
            if (deadline.hasExpired() || cli.state() == QProcess::NotRunning) {
                std::fprintf(stderr, "velotar-cli stopped answering after %d modules\n", done);
                return 1;
            }
            cli.waitForReadyRead(100);
            out.Add(cli.readAllStandardOutput());
            err.Add(cli.readAllStandardError());
            for (const QString& line : out.Take())
                if (line.contains(QStringLiteral("Moduł "))) {
                    ++done;
                    if (!line.endsWith(QStringLiteral(": zweryfikowano")) && ++failed <= 5)
                        std::printf("not verified: %s\n", qUtf8Printable(line));
                }
            for (const QString& line : err.Take())
                if (line.contains(QStringLiteral("i naciśnij Enter")))
                    ++prompts;
        }
        if (done == 10 || (done >= 10 && samples.empty()) || done % 100 == 0 || round == rounds) {
            samples.push_back(Measure(pid, done));
            std::printf("after module %4d: VmRSS %6ld kB (RssAnon %6ld kB), open descriptors %d\n",
                        done, samples.back().rssKb, samples.back().anonKb, samples.back().fds);
            std::fflush(stdout);
        }
        if (round == rounds)
            break;
        for (int port = 0; port < ports; ++port)
            if (!newModule(port)) {
                std::fprintf(stderr, "the module emulator did not start\n");
                return 1;
            }
        cli.write("\n");
    }
    cli.closeWriteChannel();
    cli.waitForFinished(BoundMs);

    const Sample& first = samples.front();
    const Sample& last = samples.back();
    const double rssGrowth = double(last.rssKb - first.rssKb) / double(first.rssKb);
    const double fdGrowth = double(last.fds - first.fds) / double(first.fds);
    std::printf("modules that did not end verified: %d\n", failed);
    std::printf("VmRSS after module %d: %ld kB, after module %d: %ld kB (%+.1f %%; RssAnon %ld → "
                "%ld kB)\n",
                first.modules, first.rssKb, last.modules, last.rssKb, rssGrowth * 100, first.anonKb,
                last.anonKb);
    std::printf("descriptors after module %d: %d, after module %d: %d (%+.1f %%)\n", first.modules,
                first.fds, last.modules, last.fds, fdGrowth * 100);
    const bool met = failed == 0 && rssGrowth <= Tolerance && fdGrowth <= Tolerance;
    std::printf("target: both within %.0f %%: %s\n", Tolerance * 100, met ? "met" : "MISSED");
    return 0;
}

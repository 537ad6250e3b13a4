// The second process of the register's tests: opens a register as a face of
// the program would and records versions into it.
//
//   register-driver REGISTER [--sites 1,2] [--count N] [--wait]
//                   [--file-size-limit BYTES] [--as-nobody]
//
// --sites     the sites to record into, in turn (default 1)
// --count     how many versions to record (default 1)
// --wait      print "gotowy" once the register is open, and record only
//             after a line arrives on stdin (so that two drivers start together)
// --file-size-limit   once the register is open, no file may grow beyond
//             BYTES: the writes fail as on a full disk
// --as-nobody when run by root, run as the unprivileged user "nobody", so
//             that the permissions of files and folders apply
//
// Prints "tylko do odczytu: REASON" for a register opened read-only and
// "wersja SITE NUMBER" for each version recorded. Exit status: 0 all
// recorded, 1 a recording failed (its message on stderr), 2 the register
// did not open (its message on stderr).

#include "LocalRegister.h"
#include "SampleConfigurations.h"

#include <QCoreApplication>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr uid_t Nobody = 65534;

QString Option(const QStringList& args, const QString& name, const QString& fallback) {
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args[at + 1] : fallback;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2)
        return 2;
    if (args.contains(QStringLiteral("--as-nobody")) && ::geteuid() == 0 &&
        (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)) {
        std::perror("setuid");
        return 2;
    }

    RegisterResult<std::unique_ptr<LocalRegister>> opened = LocalRegister::Open(args[1]);
    if (!opened) {
        std::cerr << opened.error() << std::endl;
        return 2;
    }
    LocalRegister& reg = **opened;
    if (reg.ReadOnly())
        std::cout << "tylko do odczytu: " << reg.ReadOnlyReason().toStdString() << std::endl;
    std::vector<int> sites;
    for (const QString& site :
         Option(args, QStringLiteral("--sites"), QStringLiteral("1")).split(u','))
        sites.push_back(site.toInt());
    const int count = Option(args, QStringLiteral("--count"), QStringLiteral("1")).toInt();

    // Reading once sets up the write-ahead log's files before any limit.
    if (RegisterResult<std::vector<SiteSummary>> listed = reg.Sites(); !listed) {
        std::cerr << listed.error() << std::endl;
        return 2;
    }
    const QString limit = Option(args, QStringLiteral("--file-size-limit"), QString());
    if (!limit.isEmpty()) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit size{};
        ::getrlimit(RLIMIT_FSIZE, &size);
        size.rlim_cur = static_cast<rlim_t>(limit.toLongLong());
        ::setrlimit(RLIMIT_FSIZE, &size);
    }
    if (args.contains(QStringLiteral("--wait"))) {
        std::cout << "gotowy" << std::endl;
        std::string line;
        std::getline(std::cin, line);
    }

    Configuration config = Samples::FullConfiguration();
    for (int i = 0; i < count; ++i) {
        VersionInput input;
        input.event = VersionEvent::ProgrammedVerified;
        Samples::Set(config, "siren_time=" + std::to_string(i % 256));
        input.configuration = config;
        input.port = QStringLiteral("/dev/ttyUSB0");
        const int site = sites[static_cast<std::size_t>(i) % sites.size()];
        RegisterResult<VersionEntry> recorded = reg.RecordVersion(site, input);
        if (!recorded) {
            std::cerr << recorded.error() << std::endl;
            return 1;
        }
        std::cout << "wersja " << site << ' ' << recorded->number << '\n';
    }
    std::cout.flush();
    return 0;
}

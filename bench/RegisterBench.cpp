// The register of sites at the size of a busy installation company: 5,000
// sites with 20 versions each (100,000 versions) and 3 service visits each,
// built once into a temporary folder. Then, on the register opened as the
// program opens it (each write synced to the disk): a search by one word, a
// site's history, recording a version, recognising a module, the service
// calendar (what `visit due` and the window's "Przeglądy…" read), and the
// file's size per version. Each figure is measured over many runs and printed as the median
// and the best run beside its target; nothing is asserted.
//
//   build/bench/register_bench [FOLDER]
// With FOLDER, the register is built there (or reused when one is there
// already) and kept, for measuring again without building.

#include "LocalRegister.h"
#include "SampleConfigurations.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <random>

namespace {

// 5,000 sites at 20 versions make 100,000 versions, and at 3 visits 15,000 visits; the size per
// version at the end divides by that version count.
constexpr int Sites = 5000;
constexpr int VersionsPerSite = 20;
constexpr int VisitsPerSite = 3;
// Runs of each measured task; with 60 the printed median is the 31st fastest, index 30 of the
// sorted times.
constexpr int Runs = 60;

// Chosen by site % 20; the name also carries the site's number, so it can be told from the others
// of its surname.
const char* const Surnames[] = {"Kowalscy",    "Nowakowie",   "Wiśniewscy",   "Wójcikowie",
                                "Kamińscy",    "Lewandowscy", "Zielińscy",    "Szymańscy",
                                "Woźniakowie", "Dąbrowscy",   "Kozłowscy",    "Jankowscy",
                                "Mazurowie",   "Kwiatkowscy", "Krawczykowie", "Piotrowscy",
                                "Grabowscy",   "Nowakowscy",  "Pawłowscy",    "Michalscy"};
// Chosen by site % 12, so each street is shared by about 417 of the 5,000 sites, which the street
// search counts.
const char* const Streets[] = {"Polna",  "Leśna",  "Słoneczna", "Krótka",   "Szkolna",   "Ogrodowa",
                               "Lipowa", "Łąkowa", "Brzozowa",  "Kwiatowa", "Kościelna", "Sosnowa"};
// Chosen by site % 10.
const char* const Towns[] = {"Gdańsk", "Sopot", "Gdynia",  "Wejherowo",       "Rumia",
                             "Reda",   "Puck",  "Kartuzy", "Pruszcz Gdański", "Tczew"};

// A phone number of its own for every site and user.
std::string Phone(int site, int user) {
    // Site times ten plus user keeps numbers apart while the user stays below ten: site 123, user
    // 4 gives 10001234, so "+48610001234".
    return "+486" + std::to_string(10000000 + site * 10 + user);
}

// Fixed by site and version alone, so the image of any recorded version can be built again later
// and the register asked which site it is. Site 7, version 10: siren time 11 and inputs[3] with
// reaction time 8 (10 % 8 + 1 and 7 % 200 + 1); the users' phones set the sites apart.
Configuration SiteConfiguration(int site, int version) {
    Configuration c = Samples::FullConfiguration();
    for (int user = 1; user <= 4; ++user)
        Samples::Set(c, "users[" + std::to_string(user) + "].phone=" + Phone(site, user));
    Samples::Set(c, "siren_time=" + std::to_string(version + 1));
    Samples::Set(c, "inputs[" + std::to_string(version % 8 + 1) +
                        "].reaction_time=" + std::to_string(site % 200 + 1));
    return c;
}

// Name, address, phone and notes; every site's notes begin with "Klucz", which the search for a
// word of every site looks for.
SiteDetails DetailsOf(int site) {
    return {
        QStringLiteral("%1 %2").arg(QString::fromUtf8(Surnames[site % 20])).arg(site),
        QStringLiteral("ul. %1 %2, %3")
            .arg(QString::fromUtf8(Streets[site % 12]))
            .arg(site % 97 + 1)
            .arg(QString::fromUtf8(Towns[site % 10])),
        QStringLiteral("+48 7%1").arg(10000000 + site),
        QStringLiteral("Klucz u sąsiada, kod bramy %1#; obiekt nr %2").arg(site % 1000).arg(site)};
}

// Two periodic visits and a service call, spread over the last two years so
// that the calendar holds overdue sites, due ones and the rest; intervals of
// 12, 6 and 3 months, and a few sites with no periodic service.
bool AddVisits(LocalRegister& reg) {
    // Taken once, so every site's visits count back from the same day.
    const QDate today = QDate::currentDate();
    for (int site = 1; site <= Sites; ++site) {
        // Every 50th site gets 0 months, no periodic service; the others take 12, 6 or 3 by site %
        // 3, e.g. site 4 gets 6.
        const int months = site % 50 == 0 ? 0 : std::array{12, 6, 3}[site % 3];
        if (!reg.EditSite(site, {.serviceMonths = months}))
            return false;
        for (int v = 0; v < VisitsPerSite; ++v) {
            VisitInput visit;
            // Site 4's three visits fall 94, 64 and 34 days back; site % 700 spreads the sites up
            // to 789 days back.
            visit.date = today.addDays(-(site % 700) - 30 * (VisitsPerSite - v));
            // The middle visit of each site is a service call, the first and last periodic.
            visit.kind = v == 1 ? VisitKind::Service : VisitKind::Periodic;
            visit.items = {{{"supply", "Zasilanie", ""}, ItemResult::Working, {}},
                           {{"battery", "Akumulator", ""}, ItemResult::Working, {}}};
            visit.supplyVolts = 13.8;
            visit.batteryVolts = 12.9;
            RegisterResult<VisitEntry> recorded = reg.RecordVisit(site, visit);
            if (!recorded) {
                std::fprintf(stderr, "%s\n", recorded.error().c_str());
                return false;
            }
        }
    }
    return true;
}

bool Build(const QString& path) {
    // The build opens with durable off, while the measured opening in main takes the default
    // options; building is not what is timed.
    RegisterResult<std::unique_ptr<LocalRegister>> opened =
        LocalRegister::Open(path, RegisterOptions{.durable = false});
    if (!opened) {
        std::fprintf(stderr, "%s\n", opened.error().c_str());
        return false;
    }
    LocalRegister& reg = **opened;
    QElapsedTimer clock;
    clock.start();
    for (int site = 1; site <= Sites; ++site) {
        if (!reg.AddSite(DetailsOf(site)))
            return false;
        for (int v = 0; v < VersionsPerSite; ++v) {
            VersionInput input;
            // Every third version is read from a module, the rest programmed and verified.
            input.event =
                v % 3 == 0 ? VersionEvent::ReadFromModule : VersionEvent::ProgrammedVerified;
            input.configuration = SiteConfiguration(site, v);
            input.port = QStringLiteral("/dev/ttyUSB0");
            RegisterResult<VersionEntry> recorded = reg.RecordVersion(site, input);
            if (!recorded) {
                std::fprintf(stderr, "%s\n", recorded.error().c_str());
                return false;
            }
        }
        // Progress every 500 sites; the \r rewrites the same line of stderr.
        if (site % 500 == 0)
            std::fprintf(stderr, "\r  %d of %d sites (%.0f s)", site, Sites,
                         clock.elapsed() / 1000.0);
    }
    std::fprintf(stderr, "\n");
    return AddVisits(reg);
}

// A register kept from before there were visits gets its visits now.
bool WithVisits(const QString& path) {
    RegisterResult<std::unique_ptr<LocalRegister>> opened =
        LocalRegister::Open(path, RegisterOptions{.durable = false});
    if (!opened)
        return false;
    // Only site 1 is asked: visits there are taken to mean every site has them. A failed query
    // leads to adding them too.
    RegisterResult<std::vector<VisitEntry>> visits = (*opened)->Visits(1);
    if (visits && !visits->empty())
        return true;
    std::fprintf(stderr, "Adding %d visits to each site\n", VisitsPerSite);
    return AddVisits(**opened);
}

// Milliseconds of each run, sorted.
std::vector<double> Measure(const std::function<bool(int run)>& work) {
    std::vector<double> ms;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer clock;
        clock.start();
        // The first failing run ends the measurement and returns no times, which Print shows as
        // failed.
        if (!work(run))
            return {};
        ms.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms;
}

void Print(const char* what, const std::vector<double>& ms, double target) {
    if (ms.empty()) {
        std::printf("%-52s failed\n", what);
        return;
    }
    // The median is the value at size / 2 of the sorted times, the best the first.
    std::printf("%-52s median %7.2f ms   best %7.2f ms   target < %.0f ms\n", what,
                ms[ms.size() / 2], ms.front(), target);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir temp;
    // With FOLDER the temporary folder is still made but unused; without it the register is
    // removed with the QTemporaryDir when main returns.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temp.path();
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/rejestr.sqlite");
    // An existing register is used as it stands, so its figures can include versions recorded by
    // earlier runs.
    if (!QFileInfo::exists(path)) {
        std::fprintf(stderr, "Building a register of %d sites x %d versions in %s\n", Sites,
                     VersionsPerSite, qPrintable(path));
        if (!Build(path))
            return 1;
    }

    if (!WithVisits(path))
        return 1;

    QElapsedTimer opening;
    opening.start();
    // Timed with the default options, as the program opens the register.
    RegisterResult<std::unique_ptr<LocalRegister>> opened = LocalRegister::Open(path);
    if (!opened) {
        std::fprintf(stderr, "%s\n", opened.error().c_str());
        return 1;
    }
    const double openMs = static_cast<double>(opening.nsecsElapsed()) / 1e6;
    LocalRegister& reg = **opened;
    // A fixed seed picks the same sequence of sites on every run of the benchmark, so figures can
    // be compared.
    std::mt19937 random(7);
    // Sites numbered 1 to Sites, as AddSite gave them.
    const auto anySite = [&random] { return static_cast<int>(random() % Sites) + 1; };

    std::printf("Register of %d sites x %d versions, %d visits each\n", Sites, VersionsPerSite,
                VisitsPerSite);
    std::printf("%-52s %7.2f ms\n", "opening it", openMs);
    std::size_t matched = 0;
    // matched keeps the count of the last run only, read for the label after Measure returns; a
    // run that finds nothing counts as failed.
    const auto search = [&](const std::function<QString()>& words) {
        return Measure([&](int) {
            RegisterResult<std::vector<SiteSummary>> found = reg.Sites(words());
            matched = found ? found->size() : 0;
            return found.ok() && matched > 0;
        });
    };
    std::vector<double> ms = search([&] { return DetailsOf(anySite()).name; });
    Print(qPrintable(QStringLiteral("search: a site's name (%1 site)").arg(matched)), ms, 30);
    // The last nine characters of the number: site 123, user 3 gives "610001233".
    ms = search([&] { return QString::fromStdString(Phone(anySite(), 3)).right(9); });
    Print(qPrintable(QStringLiteral("search: a user's phone number (%1 site)").arg(matched)), ms,
          30);
    ms = search([&] { return QString::fromUtf8(Streets[random() % 12]); });
    Print(qPrintable(QStringLiteral("search: a street (%1 sites)").arg(matched)), ms, 30);
    ms = search([] { return QStringLiteral("klucz"); });
    Print(qPrintable(QStringLiteral("search: a word of every site (%1 sites)").arg(matched)), ms,
          30);

    Print("a site's history (20 versions, changes in words)", Measure([&](int) {
              RegisterResult<std::vector<HistoryEntry>> history = reg.History(anySite());
              // At least, not exactly: a register kept in FOLDER also holds versions added by the
              // recording step of earlier runs.
              return history.ok() && history->size() >= VersionsPerSite;
          }),
          20);

    Print("which site is this module (by its image)", Measure([&](int) {
              const int site = anySite();
              TDeviceImage image{};
              SettingsToImage(
                  SiteConfiguration(site, static_cast<int>(random() % VersionsPerSite)).settings,
                  image);
              RegisterResult<std::vector<ModuleMatch>> matches = reg.Identify(image);
              // The first match must be the very site whose version was built again.
              return matches.ok() && !matches->empty() && matches->front().site.number == site;
          }),
          10);

    std::size_t dueSites = 0;
    ms = Measure([&](int) {
        RegisterResult<std::vector<ServiceDue>> calendar =
            reg.ServiceCalendar(QDate::currentDate());
        // Counts the sites due within the default window for the label; a run fails only on an
        // error or an empty calendar.
        dueSites = calendar ? std::count_if(calendar->begin(), calendar->end(),
                                            [](const ServiceDue& due) {
                                                return due.DueWithin(DefaultDueWithinDays);
                                            })
                            : 0;
        return calendar.ok() && !calendar->empty();
    });
    Print(qPrintable(QStringLiteral("service calendar, visit due (%1 sites due)").arg(dueSites)),
          ms, 50);

    // Version 99 gives siren time 100 and inputs[4]; the same configuration is recorded at a
    // random site in each run.
    const Configuration recorded = SiteConfiguration(1, 99);
    Print("recording a version (synced to the disk)", Measure([&](int) {
              VersionInput input;
              input.event = VersionEvent::ProgrammedVerified;
              input.configuration = recorded;
              return reg.RecordVersion(anySite(), input).ok();
          }),
          20);

    opened.value().reset(); // closing folds the write-ahead log into the file
    // The 100,000 built versions plus the 60 recorded by this run.
    const double versions = double(Sites) * VersionsPerSite + Runs;
    // The -wal file's size is added in case any log is still beside the file.
    const qint64 size = QFileInfo(path).size() + QFileInfo(path + QStringLiteral("-wal")).size();
    std::printf("%-52s %7.0f bytes (%.1f MB in all)\n", "file size per version", size / versions,
                size / 1e6);
    return 0;
}

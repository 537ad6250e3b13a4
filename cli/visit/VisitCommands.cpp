// velotar-cli visit checklist, add, list, protocol and due: service visits
// of the register's sites.

#include "VisitCommands.h"
#include "CliArguments.h"
#include "CliExit.h"
#include "CliOutput.h"
#include "ConfigFile.h"
#include "ModuleSession.h"
#include "PortChoice.h"
#include "RegisterJson.h"
#include "RegisterOpening.h"
#include "RegisterSentences.h"
#include "ReportRunner.h"
#include "SiteRecording.h"
#include "TextTable.h"
#include "VisitArguments.h"
#include "VisitCalendar.h"
#include "VisitJson.h"
#include "Wording.h"

using RegisterSentences::Quoted;

namespace {

// Day format of the tables: day, month and four-digit year separated by dots.
const QString Dated = QStringLiteral("dd.MM.yyyy");

// "3 (Kowalscy)"
QString SiteName(const SiteSummary& site) {
    return QStringLiteral("%1 (%2)").arg(QString::number(site.number), site.details.name);
}

// The configuration the checklist is made from: the site's latest version.
// Nothing with ok set when the site has none yet; ok false when the
// register failed (said).
std::optional<Configuration> LatestConfiguration(const SiteTarget& at, CliOutput& output,
                                                 bool& ok) {
    // ok is set true first because the early no-version return must not look like a register
    // failure.
    ok = true;
    // latestVersion 0 is a site with no stored version yet.
    if (at.site.latestVersion == 0)
        return std::nullopt;
    RegisterResult<StoredVersion> latest = at.reg->Version(at.site.number, at.site.latestVersion);
    if (!latest) {
        SayRegisterFailure(output, latest.failure());
        ok = false;
        return std::nullopt;
    }
    return latest->configuration;
}

// Nothing means the register failed and ChecklistAt has already said why. A site without versions
// still gets a list, from ChecklistOf given a null configuration.
std::optional<std::vector<Service::ChecklistItem>> ChecklistAt(const SiteTarget& at,
                                                               CliOutput& output) {
    bool ok = true;
    const std::optional<Configuration> latest = LatestConfiguration(at, output, ok);
    if (!ok)
        return std::nullopt;
    return Service::ChecklistOf(latest ? &*latest : nullptr);
}

// "za 12 dni", "dziś", "po terminie od 3 dni"
QString DueWords(const ServiceDue& due) {
    // Counts go to Wording::CountOf for the Polish plural forms. A negative daysLeft such as -3 is
    // negated to 3 before the cast, so size_t never receives a negative number.
    const auto days = [](int n) {
        return FromUtf8(Wording::CountOf(static_cast<std::size_t>(n), "dzień", "dni", "dni"));
    };
    if (due.daysLeft == 0)
        return QStringLiteral("dziś");
    if (due.daysLeft < 0)
        return QStringLiteral("po terminie od %1").arg(days(-due.daysLeft));
    return QStringLiteral("za %1").arg(days(due.daysLeft));
}

// The module read during the visit against the site's version: the check
// the visit keeps, and the read to record as the site's next version. The
// module's sentence and differences are said as read --site says them.
struct VisitRead {
    // The defaults describe a visit with no module read: exit ExitDone, an empty check and no read
    // to record.
    int exit = ExitDone;
    ConfigurationCheck check;
    std::optional<VersionInput> read;
};

// Reads the module on port, builds a configuration from the image and hands it to RecogniseRead.
// After a successful read, result.read always carries the read, so RecordVisit can store it as the
// site's next version. A failed read returns ExitLineFailed with nothing to record. A failed check
// returns the code from SayRegisterFailure. A differing module returns ExitDifferences.
VisitRead ReadForVisit(SiteTarget& at, CliOutput& output, const QString& port) {
    VisitRead result;
    ModuleSession session(output);
    const std::optional<TDeviceImage> image = session.ReadImage(port);
    if (!image) {
        output.Error(QStringLiteral("Nie odczytano modułu: przegląd zapisuje się z wynikiem "
                                    "„nie odczytano”."));
        result.exit = ExitLineFailed;
        return result;
    }
    Configuration read = Configuration::FromModule(*image);
    const RecognisedRead recognised = RecogniseRead(at, output, port, read, false, *image);
    result.read = recognised.input;
    if (!recognised.recognition) // the register could not tell; the read is kept all the same
        return result;
    RegisterResult<ConfigurationCheck> check =
        VisitCheckOf(*at.reg, *recognised.recognition, *image);
    if (!check) {
        result.exit = SayRegisterFailure(output, check.failure());
        return result;
    }
    result.check = std::move(*check);
    // Any outcome other than Differs leaves exit at ExitDone.
    if (result.check.outcome == ConfigurationCheck::Outcome::Differs)
        result.exit = ExitDifferences;
    return result;
}

} // namespace

// Prints the checklist of the site named by the first argument, with the register opened
// read-only. Text output gives each key with its label and indents the expected lines by four
// spaces; --json gives a JSON array.
int RunVisitChecklist(const CliRequest& request, CliOutput& output) {
    std::optional<SiteTarget> at =
        OpenAtSite(request, output, RegisterUse::Read, request.Arguments.front());
    if (!at)
        return ExitBadInput;
    // A register failure while loading the configuration ends with ExitBadInput, after ChecklistAt
    // has reported it.
    const auto checklist = ChecklistAt(*at, output);
    if (!checklist)
        return ExitBadInput;
    if (request.Has(QStringLiteral("--json"))) {
        QJsonArray items;
        for (const Service::ChecklistItem& item : *checklist)
            items.append(ChecklistItemJson(item));
        output.Result(JsonText(items));
        return ExitDone;
    }
    // The warning about a site without versions is given only for text output; --json prints the
    // shorter list alone.
    if (at->site.latestVersion == 0)
        output.Warning(RegisterSentences::SiteWithoutVersions(at->site) +
                       QStringLiteral(" Lista kontrolna ma tylko punkty każdego przeglądu."));
    QStringList lines;
    for (const Service::ChecklistItem& item : *checklist) {
        lines << QStringLiteral("%1  %2").arg(QString::fromStdString(item.key),
                                              QString::fromStdString(item.label));
        if (!item.expected.empty())
            for (const QString& line : QString::fromStdString(item.expected).split(u'\n'))
                lines << QStringLiteral("    ") + line;
    }
    output.Result(lines.join(u'\n'));
    return ExitDone;
}

// The register is opened for writing and the checklist built first. Every option is then checked
// before any module is touched, so a bad option ends with nothing read and nothing recorded.
int RunVisitAdd(const CliRequest& request, CliOutput& output) {
    std::optional<SiteTarget> at =
        OpenAtSite(request, output, RegisterUse::Write, request.Arguments.front());
    if (!at)
        return ExitBadInput;
    const auto checklist = ChecklistAt(*at, output);
    if (!checklist)
        return ExitBadInput;
    VisitArguments arguments = VisitArgumentsOf(request, *checklist, QDate::currentDate());
    if (!arguments.refusal.isEmpty()) {
        output.Error(QStringLiteral("velotar-cli: visit add: ") + arguments.refusal +
                     QStringLiteral(" Nic nie zapisano."));
        return ExitBadInput;
    }
    VisitRead read;
    // Without --port, read keeps its defaults: no check, nothing to record and exit ExitDone.
    if (request.Has(QStringLiteral("--port"))) {
        // A visit covers one module, so several ports are refused before ChoosePorts runs.
        if (SeveralPorts(request)) {
            output.Error(QStringLiteral("velotar-cli: visit add: przegląd to jeden obiekt i jeden "
                                        "moduł: podaj jeden --port. Nic nie zapisano."));
            return ExitBadInput;
        }
        const PortChoice ports = ChoosePorts(request, output);
        // A refusal from ChoosePorts is itself the exit code and is returned as is.
        if (ports.Refused)
            return ports.Refused;
        read = ReadForVisit(*at, output, ports.Ports.front());
    }
    // The module check is copied in here because VisitArgumentsOf never sees the port.
    arguments.visit.check = read.check;
    // The visit is recorded even when the read failed, the check failed or the module differed.
    // Those cases change only the exit code returned below.
    RegisterResult<VisitEntry> recorded =
        at->reg->RecordVisit(at->site.number, arguments.visit, read.read);
    if (!recorded)
        return SayRegisterFailure(output, recorded.failure());
    output.Result(RegisterSentences::VisitRecorded(at->site.details.name, *recorded));
    return read.exit;
}

// Lists the site's visits in the order Visits returns them, as a table or as JSON carrying the
// site number.
int RunVisitList(const CliRequest& request, CliOutput& output) {
    std::optional<SiteTarget> at =
        OpenAtSite(request, output, RegisterUse::Read, request.Arguments.front());
    if (!at)
        return ExitBadInput;
    RegisterResult<std::vector<VisitEntry>> visits = at->reg->Visits(at->site.number);
    if (!visits)
        return SayRegisterFailure(output, visits.failure());
    if (request.Has(QStringLiteral("--json"))) {
        QJsonArray list;
        for (const VisitEntry& visit : *visits)
            list.append(VisitJson(visit));
        output.Result(JsonText(QJsonObject{{QStringLiteral("site"), at->site.number},
                                           {QStringLiteral("visits"), list}}));
        return ExitDone;
    }
    // An empty history is reported on the error channel but is not a failure. With --json the
    // empty list is printed instead.
    if (visits->empty()) {
        output.Error(
            QStringLiteral("Obiekt %1 nie ma jeszcze przeglądów.").arg(SiteName(at->site)));
        return ExitDone;
    }
    QList<QStringList> rows{{QStringLiteral("nr"), QStringLiteral("data"), QStringLiteral("rodzaj"),
                             QStringLiteral("instalator"), QStringLiteral("wynik"),
                             QStringLiteral("konfiguracja")}};
    for (const VisitEntry& visit : *visits)
        rows << QStringList{QString::number(visit.number), visit.visit.date.toString(Dated),
                            KindWords(visit.visit.kind),   visit.installer,
                            OverallWords(visit.visit),     CheckWords(visit.visit.check)};
    output.Result(TextTable(rows));
    return ExitDone;
}

// Checks the visit number and that the visit exists, then hands the PDF to the report program. It
// passes the register path, the site and visit numbers, and the output path.
int RunVisitProtocol(const CliRequest& request, CliOutput& output) {
    std::optional<SiteTarget> at =
        OpenAtSite(request, output, RegisterUse::Read, request.Arguments.front());
    if (!at)
        return ExitBadInput;
    bool numbered = false;
    // toInt fails on anything that is not a whole number. Zero and negatives are refused as well,
    // so only numbers from 1 up reach the register.
    const int number = request.Arguments.at(1).toInt(&numbered);
    if (!numbered || number < 1) {
        output.Error(QStringLiteral("velotar-cli: visit protocol: %1 nie jest numerem przeglądu.")
                         .arg(Quoted(request.Arguments.at(1))));
        return ExitBadInput;
    }
    // Looking the visit up here means a missing visit is reported by this command rather than by
    // the report program.
    if (RegisterResult<VisitEntry> visit = at->reg->Visit(at->site.number, number); !visit)
        return SayRegisterFailure(output, visit.failure());
    QStringList arguments{
        QStringLiteral("--visit"),        at->reg->Path(),
        QString::number(at->site.number), QString::number(number),
        QStringLiteral("--output"),       request.Value(QStringLiteral("--output"))};
    if (request.Has(QStringLiteral("--company")))
        arguments << QStringLiteral("--company") << request.Value(QStringLiteral("--company"));
    // The register is read there as here; this command lets it go first.
    at.reset();
    return RunReportProgram(arguments, output);
}

// Lists sites whose service is overdue or due within the chosen number of days. With --ics it
// first saves the same selection as an iCalendar file.
int RunVisitDue(const CliRequest& request, CliOutput& output) {
    int within = DefaultDueWithinDays;
    if (request.Has(QStringLiteral("--within"))) {
        bool ok = false;
        within = request.Value(QStringLiteral("--within")).toInt(&ok);
        // --within must be a whole number from 0 to 3660 inclusive; anything else ends the command
        // before the register is opened.
        if (!ok || within < 0 || within > 3660) {
            output.Error(QStringLiteral("velotar-cli: visit due: --within %1: podaj liczbę dni "
                                        "od 0 do 3660.")
                             .arg(Quoted(request.Value(QStringLiteral("--within")))));
            return ExitBadInput;
        }
    }
    const std::unique_ptr<LocalRegister> reg = OpenRegister(request, output, RegisterUse::Read);
    if (!reg)
        return ExitBadInput;
    // The calendar is worked out against today's date, the same date the JSON reports as today.
    RegisterResult<std::vector<ServiceDue>> calendar = reg->ServiceCalendar(QDate::currentDate());
    if (!calendar)
        return SayRegisterFailure(output, calendar.failure());
    std::vector<ServiceDue> due;
    for (const ServiceDue& site : *calendar)
        if (site.DueWithin(within))
            due.push_back(site);
    // The file is written before any listing, so a failed save ends with ExitBadInput and nothing
    // listed. An empty selection still writes a calendar with no events.
    if (request.Has(QStringLiteral("--ics"))) {
        const QString path = request.Value(QStringLiteral("--ics"));
        if (const QString problem = SaveCalendar(due, path); !problem.isEmpty()) {
            output.Error(problem);
            return ExitBadInput;
        }
        // The confirmation goes out through Warning, leaving Result for the table or JSON.
        output.Warning(QStringLiteral("Kalendarz przeglądów zapisany w pliku %1 (%2).")
                           .arg(path, FromUtf8(Wording::CountOf(due.size(), "wydarzenie",
                                                                "wydarzenia", "wydarzeń"))));
    }
    if (request.Has(QStringLiteral("--json"))) {
        QJsonArray list;
        for (const ServiceDue& site : due)
            list.append(ServiceDueJson(site, within));
        output.Result(JsonText(
            QJsonObject{{QStringLiteral("today"), QDate::currentDate().toString(Qt::ISODate)},
                        {QStringLiteral("within"), within},
                        {QStringLiteral("sites"), list}}));
        return ExitDone;
    }
    // Having no due site is reported on the error channel but is not a failure.
    if (due.empty()) {
        output.Error(QStringLiteral("Żaden obiekt nie czeka na przegląd w ciągu %1.")
                         .arg(FromUtf8(Wording::CountOf(static_cast<std::size_t>(within), "dnia",
                                                        "dni", "dni"))));
        return ExitDone;
    }
    QList<QStringList> rows{{QStringLiteral("nr"), QStringLiteral("obiekt"),
                             QStringLiteral("adres"), QStringLiteral("przegląd"),
                             QStringLiteral("termin"), QStringLiteral("ostatni przegląd")}};
    // A site with no past visit shows "brak" in the last column.
    for (const ServiceDue& site : due)
        rows << QStringList{QString::number(site.site),
                            site.name,
                            site.address,
                            site.next.toString(Dated),
                            DueWords(site),
                            site.lastVisit.isValid() ? site.lastVisit.toString(Dated)
                                                     : QStringLiteral("brak")};
    output.Result(TextTable(rows));
    return ExitDone;
}

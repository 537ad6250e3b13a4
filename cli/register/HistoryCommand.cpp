// velotar-cli history: a site's versions, the differences between two of
// them (or one and a module), and one version into a file.

#include "CliArguments.h"
#include "LocalPath.h"
#include "CliExit.h"
#include "CliOutput.h"
#include "Commands.h"
#include "CompareSides.h"
#include "ConfigFile.h"
#include "RegisterOpening.h"
#include "RegisterJson.h"
#include "RegisterSentences.h"
#include "TextTable.h"

#include "AtomicFile.h"
#include "VelotarError.h"

#include <QFileInfo>

using RegisterSentences::Quoted;

namespace {

// The keys of a list of differences, the first few: "pin, users[1].phone, …".
QString KeysOf(const std::vector<Catalogue::Difference>& differences) {
    // Five differences give "a, b, c, …"; three or fewer are all shown, with no ellipsis.
    constexpr std::size_t Shown = 3;
    QStringList keys;
    for (std::size_t i = 0; i < std::min(Shown, differences.size()); ++i)
        keys << FromUtf8(differences[i].key);
    if (differences.size() > Shown)
        keys << QStringLiteral("…");
    return keys.join(QStringLiteral(", "));
}

// What changed since the version before, and what a failed check found.
QString ChangesText(const HistoryEntry& entry) {
    QStringList parts;
    // Version 1 has nothing before it, so it gets no change count. A later version with no changes
    // says "bez zmian"; otherwise it shows the count and the first keys, e.g. "2: pin,
    // users[1].phone".
    if (entry.version.number > 1)
        parts << (entry.changes.empty()
                      ? QStringLiteral("bez zmian")
                      : QStringLiteral("%1: %2").arg(QString::number(entry.changes.size()),
                                                     KeysOf(entry.changes)));
    // When the version carries a check, its field and byte differences are counted together.
    if (const auto& check = entry.version.check)
        parts << QStringLiteral("różnice przy sprawdzeniu: %1")
                     .arg(check->fields.size() + check->bytes.size());
    return parts.join(QStringLiteral("; "));
}

QString PortText(const VersionEntry& version) {
    // Without an adapter serial, only the port is shown.
    if (version.adapterSerial.isEmpty())
        return version.port;
    return QStringLiteral("%1 (adapter %2)").arg(version.port, version.adapterSerial);
}

int PrintHistory(const CliRequest& request, CliOutput& output, LocalRegister& reg,
                 const SiteSummary& site) {
    // A register failure is reported and its exit returned before anything is printed.
    RegisterResult<std::vector<HistoryEntry>> history = reg.History(site.number);
    if (!history)
        return SayRegisterFailure(output, history.failure());
    // --json prints one document with the site and every version, instead of the table.
    if (request.Has(QStringLiteral("--json"))) {
        QJsonArray versions;
        for (const HistoryEntry& entry : *history)
            versions.append(HistoryEntryJson(entry));
        output.Result(JsonText(QJsonObject{{QStringLiteral("site"), SiteJson(site)},
                                           {QStringLiteral("versions"), versions}}));
        return ExitDone;
    }
    output.Result(
        QStringLiteral("Obiekt %1: %2").arg(QString::number(site.number), site.details.name));
    // A site with no versions still prints its heading line.
    if (history->empty()) {
        output.Result(QStringLiteral("Brak wersji."));
        return ExitDone;
    }
    // The first row holds the column titles, one for each field of the rows below.
    QList<QStringList> rows{{QStringLiteral("wersja"), QStringLiteral("czas"),
                             QStringLiteral("instalator"), QStringLiteral("zdarzenie"),
                             QStringLiteral("port"), QStringLiteral("zmiany")}};
    for (const HistoryEntry& entry : *history)
        rows << QStringList{QString::number(entry.version.number),
                            RegisterSentences::LocalTime(entry.version.time),
                            entry.version.installer,
                            EventWords(entry.version.event),
                            PortText(entry.version),
                            ChangesText(entry)};
    output.Result(TextTable(rows));
    return ExitDone;
}

// A version's number as typed; nothing when it is none (said).
std::optional<int> VersionNumber(CliOutput& output, const QString& text) {
    // toInt reports failure through number; "0", "-1" and "abc" are all refused and reported on
    // stderr.
    bool number = false;
    const int version = text.toInt(&number);
    if (!number || version < 1) {
        output.Error(
            QStringLiteral("velotar-cli: history: %1 nie jest numerem wersji.").arg(Quoted(text)));
        return std::nullopt;
    }
    return version;
}

// A version's configuration; nothing when there is none (said).
std::optional<StoredVersion> StoredOf(CliOutput& output, LocalRegister& reg, int site,
                                      const QString& text) {
    const std::optional<int> number = VersionNumber(output, text);
    if (!number)
        return std::nullopt;
    // A lookup the register cannot answer is reported here and yields nothing.
    RegisterResult<StoredVersion> stored = reg.Version(site, *number);
    if (!stored) {
        SayRegisterFailure(output, stored.failure());
        return std::nullopt;
    }
    return std::move(stored).value();
}

int Compare(const CliRequest& request, CliOutput& output, LocalRegister& reg,
            const SiteSummary& site) {
    // The callback turns each side's name, a version number as typed, into that version's
    // configuration, and renames the side "wersja N" for the output. A bad number or a failed
    // lookup yields nothing.
    const QStringList given = request.Values.value(QStringLiteral("--diff")).mid(-2);
    return CompareNamed(output, given, [&](CompareSide& side) -> std::optional<Configuration> {
        const std::optional<StoredVersion> stored = StoredOf(output, reg, site.number, side.name);
        if (!stored)
            return std::nullopt;
        side.name = QStringLiteral("wersja %1").arg(side.name);
        return stored->configuration;
    });
}

// A .zmk gets the very bytes the register keeps; a .json the document of them.
int Get(const CliRequest& request, CliOutput& output, LocalRegister& reg, const SiteSummary& site) {
    // The output path is checked before the register is read.
    const QString path = request.Value(QStringLiteral("--output"));
    if (const QString problem = CheckOutputPath(path); !problem.isEmpty()) {
        output.Error(problem);
        return ExitBadInput;
    }
    const std::optional<StoredVersion> stored =
        StoredOf(output, reg, site.number, request.Value(QStringLiteral("--get")));
    if (!stored)
        return ExitBadInput;
    // The suffix is compared case-insensitively, so "v3.ZMK" also gets the raw bytes; every other
    // suffix goes through SaveConfigurationFile.
    if (QFileInfo(path).suffix().toLower() == u"zmk") {
        try {
            // The atomic write reports failure by throwing VelotarError, which is turned here into
            // a message and ExitBadInput.
            WriteFileAtomically(LocalPath(path), stored->zmk);
        } catch (const VelotarError& e) {
            output.Error(QString::fromUtf8(e.what()));
            return ExitBadInput;
        }
    } else if (const Status saved = SaveConfigurationFile(path, stored->configuration); !saved) {
        output.Error(FromUtf8(saved.error()));
        return ExitBadInput;
    }
    output.Result(QStringLiteral("Wersja %1 obiektu %2 (%3) zapisana w pliku %4")
                      .arg(QString::number(stored->entry.number), QString::number(site.number),
                           site.details.name, path));
    return ExitDone;
}

} // namespace

int RunHistory(const CliRequest& request, CliOutput& output) {
    const bool diff = request.Has(QStringLiteral("--diff"));
    const bool get = request.Has(QStringLiteral("--get"));
    const bool file = request.Has(QStringLiteral("--output"));
    const bool json = request.Has(QStringLiteral("--json"));
    // The rules are checked in order, and only the first that holds is reported: --get 2 without
    // -o stops on the second rule.
    const struct {
        bool wrong;
        const char* why;
    } usage[] = {
        {diff && get, "--diff i --get to dwa osobne zadania, jedno naraz"},
        {get && !file, "--get N wymaga -o PLIK (.zmk albo .json)"},
        {file && !get, "-o PLIK tylko z --get N"},
        {json && (diff || get), "--json tylko dla listy wersji"},
    };
    for (const auto& rule : usage)
        if (rule.wrong) {
            output.Error(QStringLiteral("velotar-cli: history: ") + QString::fromUtf8(rule.why));
            return ExitBadInput;
        }
    // The register is opened for reading at the site named by the first argument; a failure there
    // ends with ExitBadInput.
    std::optional<SiteTarget> at =
        OpenAtSite(request, output, RegisterUse::Read, request.Arguments.front());
    if (!at)
        return ExitBadInput;
    // reg is owned by at and stays valid for the rest of this function.
    LocalRegister* const reg = at->reg.get();
    const SiteSummary& site = at->site;
    // The usage rules have already excluded --diff with --get, so at most one of these two
    // branches applies before the list.
    if (diff)
        return Compare(request, output, *reg, site);
    if (get)
        return Get(request, output, *reg, site);
    return PrintHistory(request, output, *reg, site);
}

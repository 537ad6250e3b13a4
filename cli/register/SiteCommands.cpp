// velotar-cli site add, list, show, edit and archive: the sites of the
// register and their details.

#include "CliArguments.h"
#include "CliExit.h"
#include "CliOutput.h"
#include "Commands.h"
#include "RegisterOpening.h"
#include "RegisterJson.h"
#include "RegisterSentences.h"
#include "SiteConflictWords.h"
#include "TextTable.h"

namespace {

using RegisterSentences::LocalTime;

using RegisterSentences::Quoted;

// "3 (Kowalscy)"
QString SiteName(const SiteSummary& site) {
    return QStringLiteral("%1 (%2)").arg(QString::number(site.number), site.details.name);
}

// What the list says of a site's latest version: "wersja 7: zaprogramowano".
QString LastResult(const SiteSummary& site) {
    // latestVersion 0 means no version is recorded; a version without an event leaves the words
    // empty, as "wersja 7: ".
    if (site.latestVersion == 0)
        return QStringLiteral("brak wersji");
    return QStringLiteral("wersja %1: %2")
        .arg(QString::number(site.latestVersion),
             site.lastEvent ? EventWords(*site.lastEvent) : QString());
}

// "12 mies.", or that the site has no periodic service.
QString ServiceMonthsWords(int months) {
    // 0 stands for no periodic service; 12 gives "co 12 mies.".
    return months == 0 ? QStringLiteral("bez przeglądów okresowych")
                       : QStringLiteral("co %1 mies.").arg(months);
}

// The details' labels, in the order the installer gives them.
struct DetailField {
    const char* label;
    // A pointer to member lets one table drive show's rows, edit's report and RevisionChange's
    // comparison; serviceMonths is not a QString and each of them handles it apart.
    QString SiteDetails::*member;
};
// This order is the order in which details are listed and changes are named.
constexpr DetailField DetailFields[] = {
    {"nazwa", &SiteDetails::name},
    {"adres", &SiteDetails::address},
    {"SIM", &SiteDetails::sim},
    {"notatki", &SiteDetails::notes},
};

// The revision a revision changed, among the site's; none for the first.
const SiteRevision* BaseOf(const SiteRevision& revision, const std::vector<SiteRevision>& all) {
    // A null base marks a first revision; a base uuid not among the given revisions also gives
    // none, and the revision then reads as a creation.
    if (revision.base.isNull())
        return nullptr;
    for (const SiteRevision& other : all)
        if (other.uuid == revision.base)
            return &other;
    return nullptr;
}

// What one revision changed against the revision it was made on, in words:
// two laptops that changed the details apart each changed that same base,
// whatever the order the revisions are numbered in here.
QString RevisionChange(const SiteRevision* before, const SiteRevision& after) {
    QStringList parts;
    for (const DetailField& field : DetailFields) {
        const QString& now = after.details.*field.member;
        const QString label = QString::fromUtf8(field.label);
        // With no base only non-empty details are named, so a new site with just a name gives
        // "nazwa" and the quoted name, and no empty address.
        if (!before) {
            if (!now.isEmpty())
                parts << label + u' ' + Quoted(now);
        } else if (before->details.*field.member != now) {
            parts << QStringLiteral("%1: %2 → %3")
                         .arg(label, Quoted(before->details.*field.member), Quoted(now));
        }
    }
    // At creation, the service interval is named only when it differs from SiteDetails' default.
    if (!before && after.details.serviceMonths != SiteDetails().serviceMonths)
        parts
            << QStringLiteral("przeglądy %1").arg(ServiceMonthsWords(after.details.serviceMonths));
    else if (before && before->details.serviceMonths != after.details.serviceMonths)
        parts << QStringLiteral("przeglądy: %1 → %2")
                     .arg(ServiceMonthsWords(before->details.serviceMonths),
                          ServiceMonthsWords(after.details.serviceMonths));
    // The archived flag is compared only against a base, so a first revision never reports
    // archiving.
    if (before && before->archived != after.archived)
        parts << (after.archived ? QStringLiteral("przeniesiono do archiwum")
                                 : QStringLiteral("przywrócono z archiwum"));
    const QString changes = parts.join(QStringLiteral("; "));
    // With no parts, a first revision still reads "założono: ", and a later one gives an empty
    // text.
    return before ? changes : QStringLiteral("założono: ") + changes;
}

// The longest service interval: ten years.
constexpr int LongestServiceMonths = 120;

// The site change that the options of add or edit ask for; a refusal
// (said) when a value is not one.
std::optional<SiteChange> ChangeOf(const CliRequest& request, CliOutput& output) {
    SiteChange change;
    // Tells an absent option (nullopt) from one given empty: for edit an empty --address clears
    // the address, while an absent one keeps it.
    const auto given = [&request](const char* option) -> std::optional<QString> {
        const QString name = QString::fromLatin1(option);
        if (!request.Has(name))
            return std::nullopt;
        return request.Value(name);
    };
    change.name = given("--name");
    change.address = given("--address");
    change.sim = given("--sim");
    change.notes = given("--notes");
    if (const std::optional<QString> months = given("--service-months")) {
        bool ok = false;
        // toInt fails on text such as "12m" or "", which is refused like -1 or 121; 0 and 120
        // pass.
        const int value = months->toInt(&ok);
        if (!ok || value < 0 || value > LongestServiceMonths) {
            output.Error(QStringLiteral("velotar-cli: --service-months %1: podaj liczbę miesięcy "
                                        "od 0 (bez przeglądów okresowych) do %2. Nic nie zapisano.")
                             .arg(Quoted(*months), QString::number(LongestServiceMonths)));
            // Refused before any register is opened, so nothing is written and no register file is
            // made.
            return std::nullopt;
        }
        change.serviceMonths = value;
    }
    return change;
}

} // namespace

int RunSiteAdd(const CliRequest& request, CliOutput& output) {
    // Options are checked before the Write open, since that open makes a missing register.
    const std::optional<SiteChange> change = ChangeOf(request, output);
    if (!change)
        return ExitBadInput;
    const std::unique_ptr<LocalRegister> reg = OpenRegister(request, output, RegisterUse::Write);
    if (!reg)
        return ExitBadInput;
    // The name is the one positional argument; change->name stays unused here, as add has no
    // --name option.
    SiteDetails details{request.Arguments.front(), change->address.value_or(QString()),
                        change->sim.value_or(QString()), change->notes.value_or(QString())};
    // Without --service-months the interval stays whatever SiteDetails starts with.
    details.serviceMonths = change->serviceMonths.value_or(details.serviceMonths);
    RegisterResult<SiteSummary> added = reg->AddSite(details);
    if (!added)
        return SayRegisterFailure(output, added.failure());
    // Only the number on stdout, for a script: site=$(velotar-cli site add …).
    output.Result(QString::number(added->number));
    return ExitDone;
}

int RunSiteList(const CliRequest& request, CliOutput& output) {
    const std::unique_ptr<LocalRegister> reg = OpenRegister(request, output, RegisterUse::Read);
    if (!reg)
        return ExitBadInput;
    // "site list Nowak Warszawa" becomes one search text "Nowak Warszawa"; Sites does the matching
    // on it.
    const QString words = request.Arguments.join(u' ');
    const SiteFilter filter =
        request.Has(QStringLiteral("--archived")) ? SiteFilter::Archived : SiteFilter::Active;
    RegisterResult<std::vector<SiteSummary>> sites = reg->Sites(words, filter);
    if (!sites)
        return SayRegisterFailure(output, sites.failure());
    // No match counts as ExitDifferences only when words were given; an empty register or archive
    // listed without words still ends with ExitDone.
    const int exit = sites->empty() && !words.trimmed().isEmpty() ? ExitDifferences : ExitDone;
    if (request.Has(QStringLiteral("--json"))) {
        QJsonArray list;
        for (const SiteSummary& site : *sites)
            list.append(SiteJson(site));
        output.Result(JsonText(list));
        // JSON mode prints [] for no sites, with the same exit status as text mode.
        return exit;
    }
    if (sites->empty()) {
        const QString where = filter == SiteFilter::Archived ? QStringLiteral("W archiwum rejestru")
                                                             : QStringLiteral("W rejestrze");
        // With no sites the message goes to stderr and stdout stays empty.
        output.Error(words.trimmed().isEmpty()
                         ? QStringLiteral("%1 %2 nie ma obiektów.").arg(where, reg->Path())
                         : QStringLiteral("%1 %2 żaden obiekt nie pasuje do %3.")
                               .arg(where, reg->Path(), Quoted(words)));
        return exit;
    }
    QList<QStringList> rows{{QStringLiteral("nr"), QStringLiteral("nazwa"), QStringLiteral("adres"),
                             QStringLiteral("SIM"), QStringLiteral("ostatnia zmiana"),
                             QStringLiteral("ostatni wynik")}};
    // Marked as the window's list marks it; what the laptops hold follows
    // the table.
    for (const SiteSummary& site : *sites)
        rows << QStringList{
            QString::number(site.number),
            site.conflicting ? site.details.name + QStringLiteral(" (sprzeczne dane)")
                             : site.details.name,
            site.details.address,
            site.details.sim,
            LocalTime(site.lastChange),
            LastResult(site)};
    output.Result(TextTable(rows));
    // Conflicts are said after the table, so the table prints whole first.
    for (const SiteSummary& site : *sites)
        if (site.conflicting)
            SayConflict(*reg, site.number, output);
    return exit;
}

int RunSiteShow(const CliRequest& request, CliOutput& output) {
    std::optional<SiteTarget> at =
        OpenAtSite(request, output, RegisterUse::Read, request.Arguments.front());
    if (!at)
        return ExitBadInput;
    LocalRegister* const reg = at->reg.get();
    const SiteSummary& site = at->site;
    // The full record is fetched by number, because the summary OpenAtSite gives has no creation
    // data or revisions.
    RegisterResult<SiteRecord> record = reg->Site(site.number);
    if (!record)
        return SayRegisterFailure(output, record.failure());
    if (request.Has(QStringLiteral("--json"))) {
        output.Result(JsonText(SiteRecordJson(*record)));
        return ExitDone;
    }
    QStringList lines{
        QStringLiteral("Obiekt %1: %2").arg(QString::number(site.number), site.details.name)};
    QList<QStringList> details;
    for (const DetailField& field : DetailFields)
        if (field.member != &SiteDetails::name)
            details << QStringList{QStringLiteral("  %1:").arg(QString::fromUtf8(field.label)),
                                   site.details.*field.member};
    details << QStringList{QStringLiteral("  przeglądy:"),
                           ServiceMonthsWords(site.details.serviceMonths)};
    details << QStringList{
        QStringLiteral("  założony:"),
        QStringLiteral("%1 (%2)").arg(LocalTime(record->created), record->createdBy)};
    details << QStringList{
        QStringLiteral("  ostatnia wersja:"),
        site.latestVersion == 0
            ? QStringLiteral("brak")
            : QStringLiteral("%1 z %2, %3")
                  .arg(QString::number(site.latestVersion), LocalTime(site.lastChange),
                       site.lastEvent ? EventWords(*site.lastEvent) : QString())};
    if (site.archived)
        details << QStringList{QStringLiteral("  w archiwum:"), QStringLiteral("tak")};
    lines << TextTable(details);
    output.Result(lines.join(u'\n'));
    // The details above are the newest revision's: while they conflict, the
    // installer reads every competing value before the history.
    if (site.conflicting)
        SayConflict(*reg, site.number, output);
    QList<QStringList> revisions;
    // Each revision is compared with its own base, not with the row above it, so revisions made
    // apart on the same base each show their own change.
    for (const SiteRevision& revision : record->revisions)
        revisions << QStringList{QStringLiteral("  %1").arg(revision.number),
                                 LocalTime(revision.time), revision.installer,
                                 RevisionChange(BaseOf(revision, record->revisions), revision)};
    output.Result(QStringLiteral("Zmiany danych:\n") + TextTable(revisions));
    return ExitDone;
}

int RunSiteEdit(const CliRequest& request, CliOutput& output) {
    const std::optional<SiteChange> given = ChangeOf(request, output);
    if (!given)
        return ExitBadInput;
    const SiteChange& change = *given;
    // Refused before the register is opened, so an edit with nothing to change writes nothing.
    if (!change.name && !change.address && !change.sim && !change.notes && !change.serviceMonths) {
        output.Error(QStringLiteral("velotar-cli: site edit: podaj, co zmienić: --name, "
                                    "--address, --sim, --notes albo --service-months."));
        return ExitBadInput;
    }
    std::optional<SiteTarget> at =
        OpenAtSite(request, output, RegisterUse::Write, request.Arguments.front());
    if (!at)
        return ExitBadInput;
    LocalRegister* const reg = at->reg.get();
    const SiteSummary& site = at->site;
    RegisterResult<SiteSummary> edited = reg->EditSite(site.number, change);
    if (!edited)
        return SayRegisterFailure(output, edited.failure());
    QStringList changed;
    for (const DetailField& field : DetailFields)
        if (site.details.*field.member != edited->details.*field.member)
            changed << QString::fromUtf8(field.label);
    if (site.details.serviceMonths != edited->details.serviceMonths)
        changed << QStringLiteral("okres przeglądów");
    output.Result(
        changed.isEmpty()
            ? QStringLiteral("Obiekt %1 ma już te dane: nic nie zmieniono.").arg(SiteName(*edited))
            : QStringLiteral("Obiekt %1: zmieniono %2.")
                  .arg(SiteName(*edited), changed.join(QStringLiteral(", "))));
    return ExitDone;
}

int RunSiteArchive(const CliRequest& request, CliOutput& output) {
    std::optional<SiteTarget> at =
        OpenAtSite(request, output, RegisterUse::Write, request.Arguments.front());
    if (!at)
        return ExitBadInput;
    LocalRegister* const reg = at->reg.get();
    const SiteSummary& site = at->site;
    // Archiving an already archived site is reported and ends with ExitDone without writing
    // anything.
    if (site.archived) {
        output.Result(QStringLiteral("Obiekt %1 jest już w archiwum.").arg(SiteName(site)));
        return ExitDone;
    }
    RegisterResult<SiteSummary> archived = reg->ArchiveSite(site.number);
    if (!archived)
        return SayRegisterFailure(output, archived.failure());
    output.Result(
        QStringLiteral("Obiekt %1 przeniesiono do archiwum; jego historia zostaje w rejestrze.")
            .arg(SiteName(*archived)));
    return ExitDone;
}

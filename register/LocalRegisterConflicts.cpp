// Details changed on two laptops apart: what each competing revision holds,
// in words, and the installer's choice, recorded as a revision on top of
// all of them. No laptop's clock decides which one stays.

#include "LocalRegister.h"

#include "HistoryRows.h"
#include "RegisterDatabase.h"
#include "RegisterRows.h"
#include "RegisterSentences.h"
#include "SiteIndex.h"

namespace {

using RegisterSentences::Quoted;

// What a revision holds where the competing revisions differ.
QString Holds(const SiteRevision& revision, const std::vector<SiteIndex::Head>& heads) {
    // A field differs when any head's value is unlike the first head's; with a single head it
    // never differs.
    const auto differs = [&heads](auto field) {
        for (const SiteIndex::Head& head : heads)
            if (field(head.revision) != field(heads.front().revision))
                return true;
        return false;
    };
    QStringList parts;
    // Each entry pairs a Polish label with a getter, and the order of the table sets the order of
    // the parts in the line.
    const std::pair<const char*, QString (*)(const SiteRevision&)> fields[] = {
        {"nazwa", [](const SiteRevision& r) { return r.details.name; }},
        {"adres", [](const SiteRevision& r) { return r.details.address; }},
        {"SIM", [](const SiteRevision& r) { return r.details.sim; }},
        {"notatki", [](const SiteRevision& r) { return r.details.notes; }},
        {"przeglądy co",
         [](const SiteRevision& r) {
             // The interval is compared as its formatted text, for example "6 mies." for 6 months.
             return QStringLiteral("%1 mies.").arg(r.details.serviceMonths);
         }},
    };
    // Only fields where the heads disagree are listed, so a line shows what this revision holds
    // for the disputed fields and nothing else.
    for (const auto& [label, field] : fields)
        if (differs(field))
            parts << QString::fromUtf8(label) + u' ' + Quoted(field(revision));
    // The archived flag is compared as a bool, apart from the text fields, and written as one of
    // two phrases.
    if (differs([](const SiteRevision& r) { return r.archived; }))
        parts << (revision.archived ? QStringLiteral("w archiwum")
                                    : QStringLiteral("nie w archiwum"));
    return parts.join(QStringLiteral(", "));
}

QString Line(const SiteRevision& revision, const std::vector<SiteIndex::Head>& heads) {
    return QStringLiteral("rewizja %1 (%2, %3): %4")
        .arg(QString::number(revision.number), revision.installer,
             revision.time.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")),
             Holds(revision, heads));
}

} // namespace

RegisterResult<SiteConflict> LocalRegister::Conflict(int site) {
    RegisterResult<SiteSummary> summary = Summary(site);
    if (!summary)
        return summary.failure();
    // A site whose details do not conflict gets empty revisions and lines; this read runs without
    // a write transaction.
    SiteConflict conflict{*summary, {}, {}};
    if (!summary->conflicting)
        return conflict;
    RegisterResult<std::vector<SiteIndex::Head>> heads = SiteIndex::Heads(*m_db, site);
    if (!heads)
        return heads.failure();
    for (const SiteIndex::Head& head : *heads) {
        conflict.revisions.push_back(head.revision);
        // Every line is built against all the heads, so each line names the same disputed fields.
        conflict.lines << Line(head.revision, *heads);
    }
    return conflict;
}

RegisterResult<SiteSummary> LocalRegister::ResolveSite(int site, int keepRevision) {
    if (RegisterStatus writable = Writable(); !writable)
        return writable.failure();
    // The installer's name is read once, before the write transaction begins.
    const QString installer = Installer();
    // The conflict check and the insert share one write transaction, so the heads read here are
    // still the heads when the new revision goes on top of them.
    RegisterStatus written = m_db->Write([&]() -> RegisterStatus {
        RegisterResult<SiteSummary> current = Summary(site);
        if (!current)
            return current.failure();
        RegisterResult<std::vector<SiteIndex::Head>> heads = SiteIndex::Heads(*m_db, site);
        if (!heads)
            return heads.failure();
        if (!SiteIndex::Conflicting(*heads))
            return RegisterFailure(RegisterFault::BadInput,
                                   RegisterSentences::NoConflict(*current));
        const SiteRevision* kept = nullptr;
        QStringList numbers;
        QStringList others;
        // kept points into the heads vector, which lives until the insert below returns.
        for (const SiteIndex::Head& head : *heads) {
            numbers << QString::number(head.revision.number);
            if (head.revision.number == keepRevision)
                kept = &head.revision;
            else
                others << RegisterRows::UuidText(head.revision.uuid);
        }
        if (!kept)
            return RegisterFailure(
                RegisterFault::BadInput,
                QStringLiteral("Rewizja %1 nie jest jedną ze sprzecznych rewizji obiektu %2 (%3): "
                               "wybierz spośród %4.")
                    .arg(QString::number(keepRevision), QString::number(site),
                         current->details.name, numbers.join(QStringLiteral(", "))));
        // The new revision copies the kept revision's details and archived flag, with the kept
        // revision as its parent; its time is the current UTC time, not that of any competing
        // revision.
        return HistoryRows::InsertRevision(*m_db, site, kept->details, kept->archived, installer,
                                           QDateTime::currentDateTimeUtc(),
                                           RegisterRows::UuidText(kept->uuid), others);
    });
    if (!written)
        return written.failure();
    // The summary is read after the transaction commits, so it shows the resolved state.
    return Summary(site);
}

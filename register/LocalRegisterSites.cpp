// Sites: adding, editing and archiving them (each a revision), listing and
// finding them by their words.

#include "LocalRegister.h"

#include "HistoryRows.h"
#include "RegisterDatabase.h"
#include "RegisterRows.h"
#include "RegisterSentences.h"
#include "SearchWords.h"
#include "SiteIndex.h"

#include <QRegularExpression>
#include <QSet>

namespace {

using RegisterSentences::Quoted;

// Only emptiness after trimming is refused, so a name of spaces fails. The name itself is stored
// as given.
RegisterStatus NamePresent(const QString& name) {
    if (name.trimmed().isEmpty())
        return RegisterFailure(RegisterFault::BadInput,
                               QStringLiteral("Nazwa obiektu nie może być pusta."));
    return {};
}

// Ten years is past any contract; a larger number is a typing slip.
constexpr int MostServiceMonths = 120;

// Zero is allowed and means no periodic service. For example, 120 passes and 121 or -1 is refused.
RegisterStatus MonthsFit(int months) {
    if (months < 0 || months > MostServiceMonths)
        return RegisterFailure(
            RegisterFault::BadInput,
            QStringLiteral("Okres przeglądów to liczba miesięcy od 0 (bez przeglądów okresowych) "
                           "do %1, a podano %2.")
                .arg(QString::number(MostServiceMonths), QString::number(months)));
    return {};
}

// The name is checked before the months, so a site with both wrong reports the name.
RegisterStatus DetailsFit(const SiteDetails& details) {
    if (RegisterStatus named = NamePresent(details.name); !named)
        return named;
    return MonthsFit(details.serviceMonths);
}

// "3 Kowalscy (ul. Polna 1)"
QString SiteLine(const SiteSummary& site) {
    // A site with no address gives just the number and name, e.g. "3 Kowalscy".
    QString line = QString::number(site.number) + u' ' + site.details.name;
    if (!site.details.address.isEmpty())
        line += QStringLiteral(" (") + site.details.address + u')';
    return line;
}

// The sites among `sites` that have each of `words` as a whole word.
RegisterResult<std::vector<SiteSummary>> WithWholeWords(RegisterDatabase& db,
                                                        const std::vector<SiteSummary>& sites,
                                                        const QStringList& words) {
    // IN matches each stored word once however often it is typed. So the count found is compared
    // with the distinct words: for "polna polna", distinct is 1, and a site with "polna" counts 1.
    const qsizetype distinct = QSet<QString>(words.begin(), words.end()).size();
    QStringList placeholders;
    // One placeholder per typed word, repeats included, so the bound values line up with them.
    for (qsizetype i = 0; i < words.size(); ++i)
        placeholders << QStringLiteral("?");
    const QString sql =
        QStringLiteral("SELECT COUNT(*) FROM site_words WHERE site_id = ? AND word IN (") +
        placeholders.join(QStringLiteral(", ")) + u')';
    std::vector<SiteSummary> whole;
    for (const SiteSummary& site : sites) {
        // The site number is bound first, then the words in their typed order, matching the
        // placeholders in the SQL.
        QVariantList values{site.number};
        for (const QString& word : words)
            values << word;
        RegisterResult<QVariant> found = db.Value(sql, values);
        if (!found)
            return found.failure();
        // One query per candidate site: a site qualifies only when every distinct word is stored
        // for it whole.
        if (found->toInt() == distinct)
            whole.push_back(site);
    }
    return whole;
}

// The matches listed in the message, the first few by name: the rest only
// counted, however common the word typed.
RegisterError Ambiguous(const QString& text, std::vector<SiteSummary> matches) {
    // For example, 13 matches list 10 sites by name followed by "i 3 innych".
    constexpr std::size_t Listed = 10;
    QStringList lines;
    for (std::size_t i = 0; i < std::min(Listed, matches.size()); ++i)
        lines << SiteLine(matches[i]);
    if (matches.size() > Listed)
        lines << QStringLiteral("i %1 innych").arg(matches.size() - Listed);
    RegisterError ambiguous = RegisterFailure(
        RegisterFault::AmbiguousSite,
        QStringLiteral("%1 pasuje do %2 obiektów: %3. Podaj numer obiektu albo więcej słów.")
            .arg(Quoted(text), QString::number(matches.size()),
                 lines.join(QStringLiteral("; "))));
    // The full list of matches is attached, not only the ones named in the message.
    ambiguous.matches = std::move(matches);
    return ambiguous;
}

// A condition that a site has a word beginning with each of `words`: the
// index range from the word to the word followed by the highest character.
QString WordsCondition(const QStringList& words, QVariantList& values) {
    // The range makes each word a prefix test. For example, "pol" matches "polna", since "polna"
    // is at least "pol" and below "pol" followed by U+10FFFF.
    QStringList parts;
    for (const QString& word : words) {
        parts << QStringLiteral("s.site_id IN (SELECT site_id FROM site_words "
                                "WHERE word >= ? AND word < ?)");
        // Each word adds exactly two values, lower bound then upper, in the order its placeholders
        // appear.
        values << word << word + QString::fromUcs4(U"\U0010FFFF");
    }
    // The parts are joined with AND, so every word must begin some stored word of the site, though
    // not necessarily the same one.
    return u'(' + parts.join(QStringLiteral(" AND ")) + u')';
}

// An edit refused while the site's details conflict.
RegisterError ConflictingDetails(const SiteSummary& site) {
    return RegisterFailure(
        RegisterFault::Conflicting,
        QStringLiteral("Obiekt %1 (%2) ma sprzeczne dane z dwóch komputerów: najpierw wybierz, "
                       "które zachować.")
            .arg(QString::number(site.number), site.details.name));
}

} // namespace

// Runs the shared summary query for one id. No row becomes UnknownSite, naming the number and the
// register's path.
RegisterResult<SiteSummary> LocalRegister::Summary(qint64 site) {
    std::optional<SiteSummary> found;
    RegisterStatus read =
        m_db->Run(RegisterRows::SiteSummarySql(QStringLiteral("WHERE s.site_id = ?")), {site},
                  [&found](const QSqlQuery& row) { found = RegisterRows::SiteSummaryOf(row); });
    if (!read)
        return read.failure();
    if (!found)
        return RegisterFailure(RegisterFault::UnknownSite,
                               QStringLiteral("Nie ma obiektu numer %1 w rejestrze %2.")
                                   .arg(QString::number(site), Quoted(m_path)));
    return *found;
}

RegisterResult<SiteSummary> LocalRegister::AddSite(const SiteDetails& details) {
    if (RegisterStatus writable = Writable(); !writable)
        return writable.failure();
    if (RegisterStatus fits = DetailsFit(details); !fits)
        return fits.failure();
    const QString installer = Installer();
    // The site is inserted inside a Write, and its summary is read afterwards, outside the
    // transaction.
    RegisterResult<qint64> site = m_db->Write([&]() {
        return HistoryRows::InsertSite(*m_db, details, installer, QDateTime::currentDateTimeUtc());
    });
    if (!site)
        return site.failure();
    return Summary(*site);
}

RegisterResult<SiteSummary> LocalRegister::AddSite(const SiteDetails& details,
                                                   const VersionInput& first) {
    if (RegisterStatus writable = Writable(); !writable)
        return writable.failure();
    if (RegisterStatus fits = DetailsFit(details); !fits)
        return fits.failure();
    // The same time dates both the new site and its first version.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The version is prepared before the transaction, so a version that cannot be prepared refuses
    // the whole addition before anything is written.
    RegisterResult<HistoryRows::PreparedVersion> version = HistoryRows::Prepare(first, now);
    if (!version)
        return version.failure();
    const QString installer = Installer();
    RegisterResult<qint64> site = m_db->Write([&]() -> RegisterResult<qint64> {
        RegisterResult<qint64> added = HistoryRows::InsertSite(*m_db, details, installer, now);
        if (!added)
            return added;
        if (RegisterResult<VersionEntry> recorded =
                HistoryRows::InsertVersion(*m_db, *added, *version, installer);
            !recorded)
            return recorded.failure();
        return added;
    });
    if (!site)
        return site.failure();
    return Summary(*site);
}

// Edit, archive and restore all come here. Only the fields the change sets are validated, and
// fields left unset keep their current values.
RegisterResult<SiteSummary> LocalRegister::WriteRevision(int site, const SiteChange& change,
                                                         std::optional<bool> archived) {
    if (RegisterStatus writable = Writable(); !writable)
        return writable.failure();
    if (change.name)
        if (RegisterStatus named = NamePresent(*change.name); !named)
            return named.failure();
    if (change.serviceMonths)
        if (RegisterStatus fits = MonthsFit(*change.serviceMonths); !fits)
            return fits.failure();
    const QString installer = Installer();
    RegisterStatus written = m_db->Write([&]() -> RegisterStatus {
        // Read inside the transaction: the revision builds on the latest one,
        // whoever recorded it.
        RegisterResult<SiteSummary> current = Summary(site);
        if (!current)
            return current.failure();
        SiteDetails details = current->details;
        details.name = change.name.value_or(details.name);
        details.address = change.address.value_or(details.address);
        details.sim = change.sim.value_or(details.sim);
        details.notes = change.notes.value_or(details.notes);
        details.serviceMonths = change.serviceMonths.value_or(details.serviceMonths);
        const bool nowArchived = archived.value_or(current->archived);
        // A change that alters nothing writes no revision and succeeds. Because this comes before
        // the conflict check, such a no-op succeeds even on a conflicting site.
        if (details == current->details && nowArchived == current->archived)
            return {};
        // Details that conflict are settled first: an edit on top of one of
        // them would hide the other without the installer choosing.
        if (current->conflicting)
            return ConflictingDetails(*current);
        // Heads that agree (two laptops made the same change) end here too.
        RegisterResult<std::vector<SiteIndex::Head>> heads = SiteIndex::Heads(*m_db, site);
        if (!heads)
            return heads.failure();
        QStringList others;
        // The revision is recorded on the first head, with the uuids of any other heads passed
        // beside it, so one revision follows all of them.
        for (std::size_t i = 1; i < heads->size(); ++i)
            others << RegisterRows::UuidText((*heads)[i].revision.uuid);
        return HistoryRows::InsertRevision(
            *m_db, site, details, nowArchived, installer, QDateTime::currentDateTimeUtc(),
            RegisterRows::UuidText(heads->front().revision.uuid), others);
    });
    if (!written)
        return written.failure();
    // The summary is read again after the transaction, so it shows the new revision.
    return Summary(site);
}

RegisterResult<SiteSummary> LocalRegister::EditSite(int site, const SiteChange& change) {
    return WriteRevision(site, change, std::nullopt);
}

RegisterResult<SiteSummary> LocalRegister::ArchiveSite(int site) {
    return WriteRevision(site, {}, true);
}

RegisterResult<SiteSummary> LocalRegister::RestoreSite(int site) {
    return WriteRevision(site, {}, false);
}

RegisterResult<std::vector<SiteSummary>> LocalRegister::Sites(const QString& words,
                                                              SiteFilter filter) {
    QStringList conditions;
    QVariantList values;
    // SiteFilter::All adds no condition. The other filters bind 1 for archived sites and 0 for
    // active ones.
    if (filter != SiteFilter::All) {
        conditions << QStringLiteral("s.archived = ?");
        values << (filter == SiteFilter::Archived ? 1 : 0);
    }
    // Each way is one reading of the query as a list of words. Its words must all match (AND),
    // while any one way may match (OR). A query that yields no ways leaves every site of the
    // filter.
    const QList<QStringList> ways = SearchWords::OfQuery(words);
    if (!ways.isEmpty()) {
        QStringList alternatives;
        for (const QStringList& way : ways)
            alternatives << WordsCondition(way, values);
        conditions << u'(' + alternatives.join(QStringLiteral(" OR ")) + u')';
    }
    // The filter's value was added to values before the word bounds, matching the order in which
    // the conditions are joined.
    const QString where = conditions.isEmpty()
                              ? QString()
                              : QStringLiteral("WHERE ") + conditions.join(QStringLiteral(" AND "));
    std::vector<SiteSummary> sites;
    // Results come in site-number order, so the first matches in an ambiguity message are the
    // lowest numbers.
    RegisterStatus read = m_db->Run(
        RegisterRows::SiteSummarySql(where + QStringLiteral(" ORDER BY s.site_id")), values,
        [&sites](const QSqlQuery& row) { sites.push_back(RegisterRows::SiteSummaryOf(row)); });
    if (!read)
        return read.failure();
    return sites;
}

RegisterResult<SiteSummary> LocalRegister::FindSite(const QString& numberOrWords) {
    const QString text = numberOrWords.trimmed();
    // Digits are a site's number first; when there is no such site, they
    // may still be a phone number of one.
    static const QRegularExpression number(QStringLiteral("^\\d+$"));
    std::optional<RegisterError> noSuchNumber;
    if (number.match(text).hasMatch()) {
        bool fits = false;
        // Digits too long for an int fail toInt. They are treated as an unknown number without
        // querying, and the search falls through to words.
        const int site = text.toInt(&fits);
        RegisterResult<SiteSummary> numbered =
            fits ? Summary(site)
                 : RegisterResult<SiteSummary>(
                       RegisterFailure(RegisterFault::UnknownSite,
                                       QStringLiteral("Nie ma obiektu numer %1 w rejestrze %2.")
                                           .arg(text, Quoted(m_path))));
        // Only an unknown number lets the text be tried as words; any other failure, such as a
        // database error, is returned at once.
        if (numbered || numbered.failure().fault != RegisterFault::UnknownSite)
            return numbered;
        noSuchNumber = numbered.failure();
    }
    const QStringList words = SearchWords::OfText(text);
    // Text yielding no words, such as only punctuation, is refused with a hint of what can be
    // typed.
    if (words.isEmpty())
        return RegisterFailure(RegisterFault::UnknownSite,
                               QStringLiteral("Podaj numer obiektu albo słowo z jego nazwy, "
                                              "adresu, numeru SIM lub notatek."));
    // Active sites are searched first. Archived ones are searched only when no active site
    // matches, so one active match wins over any number of archived ones.
    for (SiteFilter filter : {SiteFilter::Active, SiteFilter::Archived}) {
        RegisterResult<std::vector<SiteSummary>> matches = Sites(text, filter);
        if (!matches)
            return matches.failure();
        if (matches->size() == 1)
            return matches->front();
        if (matches->empty())
            continue;
        // Several sites have words that begin so; the one with the very words wins.
        RegisterResult<std::vector<SiteSummary>> whole = WithWholeWords(*m_db, *matches, words);
        if (!whole)
            return whole.failure();
        if (whole->size() == 1)
            return whole->front();
        // The message lists all prefix matches, not only those with whole words.
        return Ambiguous(text, std::move(matches).value());
    }
    // Digits that are no site's number and match no words report the missing number rather than
    // the failed word search.
    if (noSuchNumber)
        return *noSuchNumber;
    return RegisterFailure(RegisterFault::UnknownSite,
                           QStringLiteral("Żaden obiekt w rejestrze %1 nie pasuje do %2.")
                               .arg(Quoted(m_path), Quoted(text)));
}

RegisterResult<SiteRecord> LocalRegister::Site(int site) {
    // The summary comes first, so an unknown site fails here before the other queries run.
    RegisterResult<SiteSummary> summary = Summary(site);
    if (!summary)
        return summary.failure();
    SiteRecord record;
    record.summary = *summary;
    RegisterStatus read =
        m_db->Run(QStringLiteral("SELECT created_at, created_by FROM sites WHERE id = ?"), {site},
                  [&record](const QSqlQuery& row) {
                      record.created = RegisterRows::TimeOf(row.value(0));
                      record.createdBy = row.value(1).toString();
                  });
    // The revisions are read only when the creation row was read, in ascending revision number
    // order.
    if (read)
        read =
            m_db->Run(QStringLiteral("SELECT ") + RegisterRows::RevisionColumns() +
                          QStringLiteral(" FROM site_revisions r WHERE r.site_id = ? "
                                         "ORDER BY r.number"),
                      {site}, [&record](const QSqlQuery& row) {
                          record.revisions.push_back(RegisterRows::SiteRevisionOf(row));
                      });
    if (!read)
        return read.failure();
    return record;
}

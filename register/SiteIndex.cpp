// Rebuilding a site's state and words.

#include "SiteIndex.h"

#include "CodePage1250.h"
#include "ConfigurationFile.h"
#include "RegisterDatabase.h"
#include "RegisterRows.h"
#include "SearchWords.h"

#include <QSet>

namespace SiteIndex {

namespace {

// The phone numbers of a configuration kept as .zmk bytes; none when the
// bytes cannot be read (the version stays, it is just not found by them).
QStringList PhonesOf(const QByteArray& zmk) {
    const Expected<Configuration> config = ConfigurationFromSettingsFileBytes(
        std::vector<std::uint8_t>(zmk.begin(), zmk.end()), "rejestr");
    if (!config)
        return {};
    QStringList phones{
        QString::fromStdString(CodePage1250::ToUtf8(config->settings.SmsCentre.view()))};
    for (const auto& phone : config->settings.UserPhone)
        phones << QString::fromStdString(CodePage1250::ToUtf8(phone.view()));
    return phones;
}

RegisterStatus RebuildState(RegisterDatabase& db, qint64 site) {
    RegisterResult<std::vector<Head>> heads = Heads(db, site);
    if (!heads)
        return heads.failure();
    if (heads->empty())
        return {}; // a site arriving from the team's server gets its revision next
    // While the details conflict the list shows the newest head, marked.
    const SiteRevision& shown = heads->front().revision;
    return db.Run(
        QStringLiteral(
            "INSERT OR REPLACE INTO site_state (site_id, uuid, name, address, sim, notes, "
            "archived, last_change, latest_version, last_event, conflicting, service_months) "
            "SELECT s.id, s.uuid, ?, ?, ?, ?, ?, MAX(?, COALESCE(v.recorded_at, '')), "
            "COALESCE(v.number, 0), v.event, ?, ? "
            "FROM sites s "
            "LEFT JOIN versions v ON v.id = (SELECT id FROM versions "
            "  WHERE site_id = s.id ORDER BY number DESC LIMIT 1) "
            "WHERE s.id = ?"),
        {shown.details.name, shown.details.address, shown.details.sim, shown.details.notes,
         shown.archived ? 1 : 0, RegisterRows::TimeText(shown.time), Conflicting(*heads) ? 1 : 0,
         shown.details.serviceMonths, site});
}

// The words the site should have now.
RegisterResult<QSet<QString>> WordsOf(RegisterDatabase& db, qint64 site) {
    QSet<QString> words;
    RegisterStatus read =
        db.Run(QStringLiteral("SELECT name, address, sim, notes FROM site_state WHERE site_id = ?"),
               {site}, [&words](const QSqlQuery& row) {
                   for (int column : {0, 1, 2, 3})
                       for (const QString& word : SearchWords::OfText(row.value(column).toString()))
                           words.insert(word);
                   for (const QString& word : SearchWords::OfNumber(row.value(2).toString()))
                       words.insert(word);
               });
    if (read)
        read = db.Run(QStringLiteral("SELECT zmk FROM versions WHERE site_id = ? "
                                     "ORDER BY number DESC LIMIT 1"),
                      {site}, [&words](const QSqlQuery& row) {
                          for (const QString& phone : PhonesOf(row.value(0).toByteArray()))
                              for (const QString& word : SearchWords::OfNumber(phone))
                                  words.insert(word);
                      });
    if (!read)
        return read.failure();
    return words;
}

// Runs `sql` followed by one `row` (two placeholders: a word, the site) per
// word, joined by `joint`, a few hundred words a statement: that keeps within
// SQLite's limit on bound values however long the notes are.
RegisterStatus ForWords(RegisterDatabase& db, const QString& sql, const QString& row,
                        const QString& joint, const QList<QString>& words, qint64 site) {
    constexpr qsizetype WordsPerStatement = 500;
    for (qsizetype first = 0; first < words.size(); first += WordsPerStatement) {
        QStringList rows;
        QVariantList values;
        for (const QString& word : words.mid(first, WordsPerStatement)) {
            rows << row;
            values << word << site;
        }
        if (RegisterStatus done = db.Run(sql + rows.join(joint), values); !done)
            return done;
    }
    return {};
}

// Changes only the words that differ: a new version rarely changes the
// phone numbers, and every word row touched is a page written.
RegisterStatus RebuildWords(RegisterDatabase& db, qint64 site) {
    RegisterResult<QSet<QString>> wanted = WordsOf(db, site);
    if (!wanted)
        return wanted.failure();
    QSet<QString> held;
    RegisterStatus read =
        db.Run(QStringLiteral("SELECT word FROM site_words WHERE site_id = ?"), {site},
               [&held](const QSqlQuery& row) { held.insert(row.value(0).toString()); });
    if (!read)
        return read;
    if (RegisterStatus removed = ForWords(db, QStringLiteral("DELETE FROM site_words WHERE "),
                                          QStringLiteral("(word = ? AND site_id = ?)"),
                                          QStringLiteral(" OR "), (held - *wanted).values(), site);
        !removed)
        return removed;
    return ForWords(db, QStringLiteral("INSERT INTO site_words (word, site_id) VALUES "),
                    QStringLiteral("(?, ?)"), QStringLiteral(", "), (*wanted - held).values(),
                    site);
}

} // namespace

RegisterResult<std::vector<Head>> Heads(RegisterDatabase& db, qint64 site) {
    // A revision is built on when another names it as its parent, or among
    // the revisions it settled. UUIDs have one length, so looking one up in
    // the list of settled ones cannot match a part of another.
    std::vector<Head> heads;
    RegisterStatus read =
        db.Run(QStringLiteral("SELECT r.id, ") + RegisterRows::RevisionColumns() +
                   QStringLiteral(
                       " FROM site_revisions r "
                       "WHERE r.site_id = ? AND NOT EXISTS (SELECT 1 FROM site_revisions c "
                       "  WHERE c.site_id = ? AND (c.parent_uuid = r.uuid "
                       "    OR instr(COALESCE(c.merged_uuids, ''), r.uuid) > 0)) "
                       "ORDER BY r.recorded_at DESC, r.uuid DESC"),
               {site, site}, [&heads](const QSqlQuery& row) {
                   heads.push_back({row.value(0).toLongLong(), RegisterRows::SiteRevisionOf(row, 1)});
               });
    if (!read)
        return read.failure();
    return heads;
}

bool Conflicting(const std::vector<Head>& heads) {
    for (const Head& head : heads)
        if (head.revision.details != heads.front().revision.details ||
            head.revision.archived != heads.front().revision.archived)
            return true;
    return false;
}

RegisterStatus Rebuild(RegisterDatabase& db, qint64 site) {
    if (RegisterStatus state = RebuildState(db, site); !state)
        return state;
    return RebuildWords(db, site);
}

RegisterStatus RebuildAll(RegisterDatabase& db) {
    QList<qint64> sites;
    RegisterStatus listed =
        db.Run(QStringLiteral("SELECT id FROM sites"), {},
               [&sites](const QSqlQuery& row) { sites << row.value(0).toLongLong(); });
    if (!listed)
        return listed;
    for (qint64 site : sites)
        if (RegisterStatus built = Rebuild(db, site); !built)
            return built;
    return {};
}

} // namespace SiteIndex

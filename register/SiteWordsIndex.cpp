// Filling the word index of one site or of all.

#include "SiteWordsIndex.h"

#include "CodePage1250.h"
#include "ConfigurationFile.h"
#include "RegisterDatabase.h"
#include "SearchWords.h"

#include <QSet>

namespace SiteWordsIndex {

namespace {

// The phone numbers of a configuration kept as .zmk bytes; none when the
// bytes cannot be read (the version stays, it is just not found by them).
QStringList PhonesOf(const QByteArray& zmk) {
    const Expected<Configuration> config = ConfigurationFromSettingsFileBytes(
        std::vector<std::uint8_t>(zmk.begin(), zmk.end()), "rejestr");
    if (!config)
        return {};
    // The SMS centre comes first, then each user number; their bytes are code page 1250 and are
    // turned into UTF-8. A number without digits later gives no words, since OfNumber returns none
    // for it.
    QStringList phones{
        QString::fromStdString(CodePage1250::ToUtf8(config->settings.SmsCentre.view()))};
    for (const auto& phone : config->settings.UserPhone)
        phones << QString::fromStdString(CodePage1250::ToUtf8(phone.view()));
    return phones;
}

} // namespace

// Both reads finish before anything is deleted, so a failed read leaves the site's old words in
// place. A failure after the delete leaves them gone unless the caller's transaction is rolled
// back.
RegisterStatus Rebuild(RegisterDatabase& db, qint64 site) {
    QSet<QString> words;
    // The revision with the highest number gives the details. A site with no revision runs no
    // callback and so gets no words from details.
    RegisterStatus read = db.Run(
        QStringLiteral("SELECT name, address, sim, notes FROM site_revisions WHERE site_id = ? "
                       "ORDER BY number DESC LIMIT 1"),
        {site}, [&words](const QSqlQuery& row) {
            for (int column : {0, 1, 2, 3})
                for (const QString& word : SearchWords::OfText(row.value(column).toString()))
                    words.insert(word);
            // The SIM is indexed twice, as text words and as a number, so "+48 601 000 310" is
            // found by "601000310" too.
            for (const QString& word : SearchWords::OfNumber(row.value(2).toString()))
                words.insert(word);
        });
    if (!read)
        return read;
    // Only the newest version's configuration is read; phone numbers that appear only in older
    // versions are not indexed.
    read = db.Run(QStringLiteral("SELECT zmk FROM versions WHERE site_id = ? "
                                 "ORDER BY number DESC LIMIT 1"),
                  {site}, [&words](const QSqlQuery& row) {
                      for (const QString& phone : PhonesOf(row.value(0).toByteArray()))
                          for (const QString& word : SearchWords::OfNumber(phone))
                              words.insert(word);
                  });
    if (!read)
        return read;

    if (RegisterStatus cleared =
            db.Run(QStringLiteral("DELETE FROM site_words WHERE site_id = ?"), {site});
        !cleared)
        return cleared;
    // A few hundred rows a statement keeps within SQLite's limit on bound
    // values however long the notes are.
    constexpr qsizetype RowsPerStatement = 500;
    // Collecting into a set stores a word once even when it occurs in several columns or numbers;
    // the order of the rows does not matter.
    const QStringList all = words.values();
    // Each row binds two values, so 500 rows make 1000 bound values; 1200 words go in three
    // statements of 500, 500 and 200 rows.
    for (qsizetype first = 0; first < all.size(); first += RowsPerStatement) {
        QStringList rows;
        QVariantList values;
        for (const QString& word : all.mid(first, RowsPerStatement)) {
            rows << QStringLiteral("(?, ?)");
            values << word << site;
        }
        if (RegisterStatus added =
                db.Run(QStringLiteral("INSERT INTO site_words (word, site_id) VALUES ") +
                           rows.join(QStringLiteral(", ")),
                       values);
            !added)
            return added;
    }
    // With no words at all, no INSERT runs and the site is left with no word rows.
    return {};
}

// Sites are rebuilt one by one and the loop stops at the first failure; sites rebuilt before that
// failure keep their new words.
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

} // namespace SiteWordsIndex

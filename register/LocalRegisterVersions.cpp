// Versions: recording one, a site's history with what changed between its
// versions, one version with its configuration, two compared, and the
// versions that hold a module's image.

#include "LocalRegister.h"

#include "ConfigurationFile.h"
#include "HistoryRows.h"
#include "RegisterDatabase.h"
#include "RegisterRows.h"
#include "RegisterSentences.h"

#include <map>

namespace {

// The configuration of a version's .zmk bytes.
Expected<Configuration> ConfigurationOf(const QByteArray& zmk, const VersionEntry& entry) {
    return ConfigurationFromSettingsFileBytes(
        std::vector<std::uint8_t>(zmk.begin(), zmk.end()),
        QStringLiteral("wersja %1 obiektu %2").arg(entry.number).arg(entry.site).toStdString());
}

} // namespace

// Preparing the version and reading the installer happen before the write begins, so bad input or
// a register that cannot be written is refused without touching the database.
RegisterResult<VersionEntry> LocalRegister::RecordVersion(int site, const VersionInput& input) {
    if (RegisterStatus writable = Writable(); !writable)
        return writable.failure();
    // The preparation is stamped with the current UTC time, taken once here rather than inside the
    // write.
    RegisterResult<HistoryRows::PreparedVersion> version =
        HistoryRows::Prepare(input, QDateTime::currentDateTimeUtc());
    if (!version)
        return version.failure();
    const QString installer = Installer();
    // The site is looked up again inside the write, so the archived check and the insert run
    // within the same Write call.
    return m_db->Write([&]() -> RegisterResult<VersionEntry> {
        RegisterResult<SiteSummary> current = Summary(site);
        if (!current)
            return current.failure();
        // An archived site takes no new versions; this is reported as bad input, not as a database
        // failure.
        if (current->archived)
            return RegisterFailure(RegisterFault::BadInput,
                                   RegisterSentences::Archived(*current, QStringLiteral("nowe wersje")));
        return HistoryRows::InsertVersion(*m_db, site, *version, installer);
    });
}

// The summary is read first so that an unknown site fails instead of giving an empty history.
RegisterResult<std::vector<HistoryEntry>> LocalRegister::History(int site) {
    if (RegisterResult<SiteSummary> exists = Summary(site); !exists)
        return exists.failure();
    std::vector<HistoryEntry> history;
    // Holds the last configuration that could be read, not simply the previous row's.
    std::optional<Configuration> previous;
    // Rows come in order of number, so each version is compared with the one before it; zmk
    // follows the version columns, which puts it at index VersionColumnCount.
    RegisterStatus read = m_db->Run(
        QStringLiteral("SELECT ") + RegisterRows::VersionColumns() +
            QStringLiteral(", v.zmk FROM versions v WHERE v.site_id = ? ORDER BY v.number"),
        {site}, [&](const QSqlQuery& row) {
            // Changes start empty, so the first readable version shows none because there is
            // nothing before it.
            HistoryEntry entry{RegisterRows::VersionEntryOf(row), {}};
            // A version whose bytes cannot be read shows no changes, and the
            // next one is compared with the last that could be read.
            Expected<Configuration> config = ConfigurationOf(
                row.value(RegisterRows::VersionColumnCount).toByteArray(), entry.version);
            if (config) {
                // For example, if version 2 cannot be read, version 3 is compared with version 1
                // and version 2 lists no changes.
                if (previous)
                    entry.changes = Catalogue::DifferencesOf(*previous, *config);
                previous = std::move(config).value();
            }
            history.push_back(std::move(entry));
        });
    // If reading fails partway through, the entries gathered so far are dropped and only the
    // failure is returned.
    if (!read)
        return read.failure();
    return history;
}

// The summary serves twice: it fails an unknown site early, and it supplies the name and latest
// number for the not-found message.
RegisterResult<StoredVersion> LocalRegister::Version(int site, int number) {
    RegisterResult<SiteSummary> summary = Summary(site);
    if (!summary)
        return summary.failure();
    std::optional<StoredVersion> found;
    QByteArray zmk;
    RegisterStatus read = m_db->Run(
        QStringLiteral("SELECT ") + RegisterRows::VersionColumns() +
            QStringLiteral(", v.zmk FROM versions v WHERE v.site_id = ? AND v.number = ?"),
        {site, number}, [&](const QSqlQuery& row) {
            // Only the bytes are kept here; they are parsed after the query has finished.
            found = StoredVersion{RegisterRows::VersionEntryOf(row), {}, {}};
            zmk = row.value(RegisterRows::VersionColumnCount).toByteArray();
        });
    if (!read)
        return read.failure();
    // The message gives the range that does exist: asking for 7 where latestVersion is 4 gives "ma
    // wersje 1–4".
    if (!found) {
        const QString has = summary->latestVersion == 0
                                ? QStringLiteral("nie ma jeszcze żadnej wersji")
                                : QStringLiteral("ma wersje 1–%1").arg(summary->latestVersion);
        return RegisterFailure(RegisterFault::UnknownVersion,
                               QStringLiteral("Obiekt %1 (%2) nie ma wersji %3: %4.")
                                   .arg(QString::number(site), summary->details.name,
                                        QString::number(number), has));
    }
    // Unlike History, which skips unreadable bytes, a single version whose bytes do not parse is
    // reported as a damaged register.
    Expected<Configuration> config = ConfigurationOf(zmk, found->entry);
    if (!config)
        return RegisterFailure(
            RegisterFault::Damaged,
            RegisterSentences::Damaged(m_path, QString::fromStdString(config.error())));
    found->zmk.assign(zmk.begin(), zmk.end());
    found->configuration = *config;
    return std::move(*found);
}

// Both versions are fetched in full, a first and then b; the first failure is returned. The
// differences run from a to b.
RegisterResult<std::vector<Catalogue::Difference>> LocalRegister::CompareVersions(int site, int a,
                                                                                  int b) {
    RegisterResult<StoredVersion> first = Version(site, a);
    if (!first)
        return first.failure();
    RegisterResult<StoredVersion> second = Version(site, b);
    if (!second)
        return second.failure();
    return Catalogue::DifferencesOf(first->configuration, second->configuration);
}

// Rows are ordered by site, and within a site newest first, so callers can take the first match of
// each site as its newest.
RegisterResult<std::vector<ModuleMatch>> LocalRegister::Identify(const TDeviceImage& moduleImage) {
    std::vector<VersionEntry> versions;
    RegisterStatus read =
        m_db->Run(QStringLiteral("SELECT ") + RegisterRows::VersionColumns() +
                      QStringLiteral(" FROM versions v WHERE v.module_image_hash = ? "
                                     "ORDER BY v.site_id, v.number DESC"),
                  {HistoryRows::ModuleImageHash(moduleImage)}, [&versions](const QSqlQuery& row) {
                      versions.push_back(RegisterRows::VersionEntryOf(row));
                  });
    if (!read)
        return read.failure();
    // Summaries are cached per site, so a site with many matching versions is looked up only once.
    std::map<int, SiteSummary> sites;
    std::vector<ModuleMatch> matches;
    for (VersionEntry& version : versions) {
        auto site = sites.find(version.site);
        if (site == sites.end()) {
            RegisterResult<SiteSummary> summary = Summary(version.site);
            if (!summary)
                return summary.failure();
            site = sites.emplace(version.site, *summary).first;
        }
        // A match counts as latest only when its number equals the site's latestVersion.
        const bool latest = version.number == site->second.latestVersion;
        matches.push_back(ModuleMatch{site->second, std::move(version), latest});
    }
    return matches;
}

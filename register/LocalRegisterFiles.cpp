// Files in and out of the register: .zmk files imported as sites, and a
// site's versions exported as .zmk files with its history as CSV.

#include "LocalRegister.h"
#include "LocalPath.h"

#include "AtomicFile.h"
#include "ConfigurationFile.h"
#include "CsvLine.h"
#include "HistoryRows.h"
#include "RegisterDatabase.h"
#include "RegisterRows.h"
#include "RegisterSentences.h"
#include "VelotarError.h"

#include <QDir>
#include <QFileInfo>

namespace {

using RegisterSentences::Quoted;

// The files an import names, in order: a file as it is, a folder as its .zmk
// files in the order of their names; an empty text for a path that is neither.
std::vector<std::pair<QString, QString>> FilesToImport(const QStringList& paths) {
    // The second element stays empty for a path that does not exist. ImportFiles then refuses it,
    // naming it by the first element as typed.
    std::vector<std::pair<QString, QString>> files; // the path as given, the file
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (info.isDir()) {
            const QDir folder(path);
            // Only regular files matching *.zmk directly in the folder are taken, sorted by name,
            // and subfolders are not entered. A folder with no such files adds nothing, so it
            // yields no outcome at all.
            for (const QString& name :
                 folder.entryList({QStringLiteral("*.zmk")}, QDir::Files, QDir::Name))
                files.emplace_back(path, folder.absoluteFilePath(name));
        } else {
            // A path that exists and is not a folder is taken as a file whatever its suffix.
            // LoadConfiguration later decides whether it can be read.
            files.emplace_back(path, info.exists() ? info.absoluteFilePath() : QString());
        }
    }
    return files;
}

// A file imported before as a site of that name: the same bytes, dated by
// the same file time.
RegisterResult<int> SiteHoldingImport(RegisterDatabase& db, const QString& name,
                                      const HistoryRows::PreparedVersion& version) {
    // A match needs four things: the same hash, the imported-from-file event, the same recorded
    // time text, and a first revision named like the file. A site renamed later still matches by
    // its first name. When several sites match, LIMIT 1 returns one of them.
    RegisterResult<QVariant> site = db.Value(
        QStringLiteral("SELECT v.site_id FROM versions v "
                       "JOIN site_revisions r ON r.site_id = v.site_id AND r.number = 1 "
                       "WHERE v.zmk_hash = ? AND v.event = ? AND v.recorded_at = ? AND r.name = ? "
                       "LIMIT 1"),
        {version.zmkHash, QString::fromLatin1(EventCode(VersionEvent::ImportedFromFile)),
         RegisterRows::TimeText(version.time), name});
    if (!site)
        return site.failure();
    // A null value means no row. It is returned as 0, which ImportFiles reads as "not imported
    // before".
    return site->isNull() ? 0 : site->toInt();
}

// Each field goes to CsvLine as UTF-8, and the line it builds is read back as UTF-8.
QString CsvText(const QStringList& fields) {
    std::vector<std::string> utf8;
    for (const QString& field : fields)
        utf8.push_back(field.toStdString());
    return QString::fromStdString(CsvLine(utf8));
}

// The bytes are copied into the vector type WriteFileAtomically takes. A VelotarError it throws
// becomes a WriteFailed failure carrying the error's message.
RegisterStatus WriteExportFile(const QString& path, const QByteArray& bytes) {
    try {
        WriteFileAtomically(LocalPath(path),
                            std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    } catch (const VelotarError& e) {
        return RegisterFailure(RegisterFault::WriteFailed, QString::fromUtf8(e.what()));
    }
    return {};
}

} // namespace

// Every file is read and prepared first, outside any transaction. Then one Write checks each
// prepared file for an earlier import and inserts it. Outcomes keep the order given by
// FilesToImport, including refused paths.
RegisterResult<std::vector<ImportedFile>> LocalRegister::ImportFiles(const QStringList& paths) {
    if (RegisterStatus writable = Writable(); !writable)
        return writable.failure();
    std::vector<ImportedFile> outcomes;
    // Holds an index into outcomes rather than a reference, because outcomes keeps growing and
    // push_back may move its elements.
    struct Readable {
        std::size_t outcome;
        QString name;
        HistoryRows::PreparedVersion version;
    };
    std::vector<Readable> readable;
    for (const auto& [given, file] : FilesToImport(paths)) {
        if (file.isEmpty()) {
            outcomes.push_back(
                {given, ImportedFile::Result::Refused, 0,
                 QStringLiteral("Nie ma pliku ani folderu %1.").arg(Quoted(given)).toStdString()});
            continue;
        }
        const Expected<Configuration> config =
            LoadConfiguration(LocalPath(file));
        if (!config) {
            outcomes.push_back({file, ImportedFile::Result::Refused, 0, config.error()});
            continue;
        }
        VersionInput input;
        input.event = VersionEvent::ImportedFromFile;
        input.configuration = *config;
        const QFileInfo info(file);
        RegisterResult<HistoryRows::PreparedVersion> version =
            HistoryRows::Prepare(input, info.lastModified().toUTC());
        if (!version) {
            outcomes.push_back({file, ImportedFile::Result::Refused, 0, version.error()});
            continue;
        }
        // This result is provisional: inside the transaction it may become AlreadyThere, and the
        // site number is filled in there.
        outcomes.push_back({file, ImportedFile::Result::Imported, 0, {}});
        readable.push_back({outcomes.size() - 1, info.completeBaseName(), *version});
    }

    const QString installer = Installer();
    RegisterStatus written = m_db->Write([&]() -> RegisterStatus {
        for (const Readable& file : readable) {
            ImportedFile& outcome = outcomes[file.outcome];
            // Files are checked one by one on the same connection inside the one transaction. Of
            // two identical files in one call, the first is inserted and the second finds it and
            // becomes AlreadyThere.
            RegisterResult<int> holder = SiteHoldingImport(*m_db, file.name, file.version);
            // Any database failure ends the whole import. ImportFiles then returns that failure
            // instead of the outcomes.
            if (!holder)
                return holder.failure();
            if (*holder != 0) {
                outcome.result = ImportedFile::Result::AlreadyThere;
                outcome.site = *holder;
                continue;
            }
            // The new site is named after the file's base name with its other details empty. It is
            // created at the current time, while its version keeps the file's time.
            RegisterResult<qint64> site =
                HistoryRows::InsertSite(*m_db, SiteDetails{file.name, {}, {}, {}}, installer,
                                        QDateTime::currentDateTimeUtc());
            if (!site)
                return site.failure();
            if (RegisterResult<VersionEntry> recorded =
                    HistoryRows::InsertVersion(*m_db, *site, file.version, installer);
                !recorded)
                return recorded.failure();
            outcome.result = ImportedFile::Result::Imported;
            outcome.site = static_cast<int>(*site);
        }
        return {};
    });
    if (!written)
        return written.failure();
    return outcomes;
}

RegisterResult<ExportedSite> LocalRegister::ExportSite(int site, const QString& folder) {
    RegisterResult<std::vector<HistoryEntry>> history = History(site);
    if (!history)
        return history.failure();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        return RegisterFailure(
            RegisterFault::WriteFailed,
            QStringLiteral("Nie można utworzyć folderu %1.").arg(Quoted(folder)));
    ExportedSite exported{QFileInfo(folder).absoluteFilePath(), {}};
    QString csv =
        CsvText({QStringLiteral("wersja"), QStringLiteral("czas"), QStringLiteral("instalator"),
                 QStringLiteral("zdarzenie"), QStringLiteral("port"), QStringLiteral("adapter"),
                 QStringLiteral("plik"), QStringLiteral("zmiany od poprzedniej"),
                 QStringLiteral("różnice przy sprawdzeniu"), QStringLiteral("sha256")});
    // Each history line's version bytes are fetched separately by site and version number.
    for (const HistoryEntry& line : *history) {
        const VersionEntry& v = line.version;
        RegisterResult<StoredVersion> stored = Version(site, v.number);
        if (!stored)
            return stored.failure();
        const QDateTime local = v.time.toLocalTime();
        // The version number is padded to three digits and followed by the local date. For
        // example, version 7 becomes 007-YYYY-MM-DD.zmk, while numbers above 999 simply take more
        // digits.
        const QString name = QStringLiteral("%1-%2.zmk")
                                 .arg(v.number, 3, 10, QChar(u'0'))
                                 .arg(local.toString(QStringLiteral("yyyy-MM-dd")));
        const QString path = QDir(exported.folder).filePath(name);
        const QByteArray bytes(reinterpret_cast<const char*>(stored->zmk.data()),
                               static_cast<qsizetype>(stored->zmk.size()));
        if (RegisterStatus written = WriteExportFile(path, bytes); !written)
            return written.failure();
        exported.files.push_back(path);
        // The column holds the number of differing fields plus differing bytes found by the check,
        // and stays empty for a version never checked.
        const QString checked =
            v.check ? QString::number(v.check->fields.size() + v.check->bytes.size()) : QString();
        // The changes column stays empty for version 1, which has no earlier version to compare
        // with. Times are written in local time, like the file names.
        csv += CsvText(
            {QString::number(v.number), local.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
             v.installer, EventWords(v.event), v.port, v.adapterSerial, name,
             v.number == 1 ? QString() : QString::number(line.changes.size()), checked, v.zmkHash});
    }
    // The CSV is written last, so it appears only after every version's file was written.
    const QString csvPath = QDir(exported.folder).filePath(QStringLiteral("historia.csv"));
    if (RegisterStatus written = WriteExportFile(csvPath, csv.toUtf8()); !written)
        return written.failure();
    exported.files.push_back(csvPath);
    return exported;
}

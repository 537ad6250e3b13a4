// The register's sentences about modules and recordings.

#include "RegisterSentences.h"

#include "Wording.h"

#include <QDir>

namespace RegisterSentences {

namespace {

QString LocalDate(const QDateTime& time) {
    return time.toLocalTime().toString(QStringLiteral("dd.MM.yyyy"));
}

// "w 1 polu", "w 3 polach": the locative of "pole".
QString InFields(int fields) {
    return QStringLiteral("w %1").arg(
        QString::fromStdString(Wording::InFieldsAndBytes(std::size_t(fields), 0)));
}

} // namespace

// The site's name may hold "%1" and the like: every text goes in with one
// arg() call, which never looks into what it puts in.

QString Quoted(const QString& text) {
    return QString::fromStdString(Wording::Quoted(text.toStdString()));
}

// Adds a full stop only when `why` lacks one, so "brak tabeli sites" and "brak tabeli sites." both
// end with exactly one; an empty `why` becomes just ".".
QString Damaged(const QString& path, const QString& why) {
    QString reason = why;
    if (!reason.endsWith(u'.'))
        reason += u'.';
    // The path is quoted before it goes in, so the installer sees where the file name begins and
    // ends.
    return QStringLiteral("Rejestr %1 jest uszkodzony: %2").arg(Quoted(path), reason);
}

QString HoldsVersion(const SiteSummary& site, const VersionEntry& version) {
    // The date is the version's recording time in local time, day first, and the installer's name
    // is put in as it was stored.
    return QStringLiteral("Moduł zawiera wersję %1 obiektu %2 z %3 (%4).")
        .arg(QString::number(version.number), site.details.name, LocalDate(version.time),
             version.installer);
}

QString DiffersFromVersion(const SiteSummary& site, const VersionEntry& version, int fields) {
    return QStringLiteral("Moduł różni się od wersji %1 obiektu %2 %3.")
        .arg(QString::number(version.number), site.details.name, InFields(fields));
}

QString SiteWithoutVersions(const SiteSummary& site) {
    return QStringLiteral("Obiekt %1 nie ma jeszcze żadnej wersji w rejestrze.")
        .arg(site.details.name);
}

QString ConfigurationOf(const SiteSummary& site, const VersionEntry& version) {
    return QStringLiteral("To konfiguracja obiektu %1 (wersja %2).")
        .arg(site.details.name, QString::number(version.number));
}

QString EarlierConfigurationOf(const SiteSummary& site, const VersionEntry& version) {
    // The newest number comes from the site, not from the version, so version 5 of a site whose
    // latestVersion is 7 reads "wersja 5, najnowsza to 7".
    return QStringLiteral("To wcześniejsza konfiguracja obiektu %1 (wersja %2, najnowsza to %3).")
        .arg(site.details.name, QString::number(version.number),
             QString::number(site.latestVersion));
}

QString NoSiteHolds() {
    return QStringLiteral("Żaden obiekt w rejestrze nie ma tej konfiguracji.");
}

QString Recorded(const SiteSummary& site, const VersionEntry& version) {
    return QStringLiteral("Zapisano w rejestrze: wersja %1 obiektu %2, %3.")
        .arg(QString::number(version.number), site.details.name, EventWords(version.event));
}

// `records` is the caller's own wording of what cannot be recorded; it goes in as the last
// argument unchanged.
QString Archived(const SiteSummary& site, const QString& records) {
    return QStringLiteral("Obiekt %1 (%2) jest w archiwum: przywróć go, aby zapisywać jego %3.")
        .arg(QString::number(site.number), site.details.name, records);
}

QString VisitRecorded(const QString& siteName, const VisitEntry& visit) {
    // Six texts go in one multi-argument arg() call; the visit's date uses the same day-first
    // pattern as LocalDate, without any conversion to local time.
    return QStringLiteral("Zapisano w rejestrze: przegląd %1 obiektu %2 z %3 (%4): %5; "
                          "konfiguracja: %6.")
        .arg(QString::number(visit.number), siteName,
             visit.visit.date.toString(QStringLiteral("dd.MM.yyyy")), KindWords(visit.visit.kind),
             OverallWords(visit.visit), CheckWords(visit.visit.check));
}

QString Exported(const SiteSummary& site, const ExportedSite& exported) {
    // The folder holds one file more than there are versions, so the count is the number of files
    // less one: 5 files give "4 wersje". An empty list gives 0 rather than wrapping the unsigned
    // size below zero.
    const std::size_t versions = exported.files.empty() ? 0 : exported.files.size() - 1;
    return QStringLiteral("Obiekt %1 (%2): zapisano %3 i historię w folderze %4.")
        .arg(QString::number(site.number), site.details.name,
             QString::fromStdString(Wording::CountOf(versions, "wersję", "wersje", "wersji")),
             QDir::toNativeSeparators(exported.folder));
}

QString Imported(const std::vector<ImportedFile>& files) {
    // Only two results are counted here; a file with any other result is counted in neither, and
    // such files are told elsewhere, one by one.
    int added = 0;
    int there = 0;
    for (const ImportedFile& file : files) {
        if (file.result == ImportedFile::Result::Imported)
            ++added;
        else if (file.result == ImportedFile::Result::AlreadyThere)
            ++there;
    }
    return QStringLiteral("Zaimportowano nowych obiektów: %1; już w rejestrze: %2.")
        .arg(QString::number(added), QString::number(there));
}

QString Conflicting(const SiteSummary& site) {
    return QStringLiteral("Obiekt %1 (%2): sprzeczne dane")
        .arg(QString::number(site.number), site.details.name);
}

QString NoConflict(const SiteSummary& site) {
    return QStringLiteral("Obiekt %1 (%2) nie ma sprzecznych danych.")
        .arg(QString::number(site.number), site.details.name);
}

QString Resolved(const SiteSummary& site, int keptRevision) {
    // The kept revision's address is quoted, so an address with spaces or punctuation reads as one
    // unit within the sentence.
    return QStringLiteral("Obiekt %1 (%2): zachowano dane rewizji %3 (adres %4); inni dostaną "
                          "je przy synchronizacji.")
        .arg(QString::number(site.number), site.details.name, QString::number(keptRevision),
             Quoted(site.details.address));
}

// Unlike LocalDate, this shows hours and minutes as well, and it also converts to local time
// first.
QString LocalTime(const QDateTime& time) {
    return time.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

} // namespace RegisterSentences

#pragma once
// What the register tells the installer about a module and a recording, in
// one place for every face: the window's log after a read and velotar-cli
// say these very sentences.

#include "RegisterRecords.h"
#include "VisitRecords.h"

#include <QString>

namespace RegisterSentences {

// Text the installer typed or named inside a sentence (a site, a file, an
// address): "„Kowalscy”".
QString Quoted(const QString& text);

// "Rejestr „/home/jan/rejestr.sqlite” jest uszkodzony: brak tabeli sites."
QString Damaged(const QString& path, const QString& why);

// "Moduł zawiera wersję 7 obiektu Kowalscy z 02.05.2026 (Jan Nowak)."
QString HoldsVersion(const SiteSummary& site, const VersionEntry& version);
// "Moduł różni się od wersji 7 obiektu Kowalscy w 3 polach."
QString DiffersFromVersion(const SiteSummary& site, const VersionEntry& version, int fields);
// "Obiekt Kowalscy nie ma jeszcze żadnej wersji w rejestrze."
QString SiteWithoutVersions(const SiteSummary& site);

// Whose configuration a module holds, among all sites.
// "To konfiguracja obiektu Kowalscy (wersja 7)."
QString ConfigurationOf(const SiteSummary& site, const VersionEntry& version);
// "To wcześniejsza konfiguracja obiektu Kowalscy (wersja 5, najnowsza to 7)."
QString EarlierConfigurationOf(const SiteSummary& site, const VersionEntry& version);
// "Żaden obiekt w rejestrze nie ma tej konfiguracji."
QString NoSiteHolds();

// "Zapisano w rejestrze: wersja 8 obiektu Kowalscy, zaprogramowano i sprawdzono."
QString Recorded(const SiteSummary& site, const VersionEntry& version);

// "Obiekt 4 (Kowalscy) jest w archiwum: przywróć go, aby zapisywać jego
// nowe wersje." with what cannot be recorded ("nowe wersje", "przeglądy").
QString Archived(const SiteSummary& site, const QString& records);

// "Zapisano w rejestrze: przegląd 3 obiektu Kowalscy z 13.12.2026 (przegląd
// okresowy): usterki do usunięcia; konfiguracja: moduł zawiera wersję 4."
QString VisitRecorded(const QString& siteName, const VisitEntry& visit);

// What an import of .zmk files did: "Zaimportowano nowych obiektów: 2; już
// w rejestrze: 1." The files refused are told one by one, each with why.
QString Imported(const std::vector<ImportedFile>& files);
// What an export of a site's history wrote: each version as a .zmk file and
// historia.csv. "Obiekt 3 (Kowalscy): zapisano 4 wersje i historię w
// folderze /home/jan/eksport."
QString Exported(const SiteSummary& site, const ExportedSite& exported);

// Details changed on two computers apart.
// "Obiekt 3 (Kowalscy): sprzeczne dane"
QString Conflicting(const SiteSummary& site);
// "Obiekt 3 (Kowalscy) nie ma sprzecznych danych."
QString NoConflict(const SiteSummary& site);
// "Obiekt 3 (Kowalscy): zachowano dane rewizji 4 (adres „ul. Lipowa 3”); inni
// dostaną je przy synchronizacji."
QString Resolved(const SiteSummary& site, int keptRevision);

// A version's time as the installer reads it, in local time: "02.05.2026 10:15".
QString LocalTime(const QDateTime& time);

} // namespace RegisterSentences

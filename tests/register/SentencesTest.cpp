// The register's sentences: what every face says about a module, a version,
// an import, a damaged register and a site's conflicting details. A site's
// name, the installer and the address are the installer's text and go into
// a sentence as they are, "%1" and "%2" included, with the numbers after
// them in their places.

#include "RegisterSentences.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The name carries "%1%2". A sentence built by chaining QString::arg over the site's own text
// would put the numbers in these places, so the expected texts show that the name is inserted as
// given.
const QString Text = QStringLiteral("Biuro %1%2");

// This site is shared by every case. Its address also carries placeholders, its latest version is
// 9, and its details are marked conflicting.
SiteSummary Site() {
    SiteSummary site;
    site.number = 3;
    site.details = {Text, QStringLiteral("ul. %1 Maja %2"), {}, {}};
    site.latestVersion = 9;
    site.conflicting = true;
    return site;
}

// Version 7 of site 3, whose installer text also holds "%2". The numbers 3, 7 and 9 therefore meet
// three texts with placeholders in one sentence.
VersionEntry Version() {
    VersionEntry version;
    version.site = 3;
    version.number = 7;
    version.time = QDateTime(QDate(2026, 5, 2), QTime(10, 15));
    version.installer = QStringLiteral("Jan %2 Nowak");
    version.event = VersionEvent::ProgrammedVerified;
    return version;
}

// The sentence is a std::function, so each case can call a different RegisterSentences function
// with its own arguments while all cases share one test body.
struct SentenceCase {
    const char* name;
    std::function<QString()> sentence;
    const char* expected;
};

void PrintTo(const SentenceCase& c, std::ostream* os) {
    *os << c.name;
}

class RegisterSentencesWithPercent : public ::testing::TestWithParam<SentenceCase> {};

TEST_P(RegisterSentencesWithPercent, KeepTheTextAsGiven) {
    // Folders are named as the system writes them (C:\… on Windows).
    QString expected = QString::fromUtf8(GetParam().expected);
    // Only the "/tmp/" prefix is turned into native separators. The rest of the expected text,
    // "%1" included, is compared exactly.
    expected.replace(QStringLiteral("/tmp/"), QDir::toNativeSeparators(QStringLiteral("/tmp/")));
    EXPECT_EQ(GetParam().sentence(), expected);
}

// The Resolved case names revision 4 and quotes the site's address in Polish quotation marks,
// again with its placeholders untouched. The Exported case puts the folder path, which carries
// "%1", into the sentence as given.
INSTANTIATE_TEST_SUITE_P(
    Register, RegisterSentencesWithPercent,
    ::testing::Values(
        SentenceCase{"HoldsVersion",
                     [] { return RegisterSentences::HoldsVersion(Site(), Version()); },
                     "Moduł zawiera wersję 7 obiektu Biuro %1%2 z 02.05.2026 (Jan %2 Nowak)."},
        SentenceCase{"DiffersFromVersion",
                     [] { return RegisterSentences::DiffersFromVersion(Site(), Version(), 3); },
                     "Moduł różni się od wersji 7 obiektu Biuro %1%2 w 3 polach."},
        SentenceCase{"SiteWithoutVersions",
                     [] { return RegisterSentences::SiteWithoutVersions(Site()); },
                     "Obiekt Biuro %1%2 nie ma jeszcze żadnej wersji w rejestrze."},
        SentenceCase{"ConfigurationOf",
                     [] { return RegisterSentences::ConfigurationOf(Site(), Version()); },
                     "To konfiguracja obiektu Biuro %1%2 (wersja 7)."},
        SentenceCase{"EarlierConfigurationOf",
                     [] { return RegisterSentences::EarlierConfigurationOf(Site(), Version()); },
                     "To wcześniejsza konfiguracja obiektu Biuro %1%2 (wersja 7, najnowsza to 9)."},
        SentenceCase{"Recorded", [] { return RegisterSentences::Recorded(Site(), Version()); },
                     "Zapisano w rejestrze: wersja 7 obiektu Biuro %1%2, zaprogramowano i "
                     "sprawdzono."},
        SentenceCase{
            "Exported",
            [] {
                // Five files give "4 wersje i historię": one file is counted as the history and
                // the remaining four as versions.
                ExportedSite exported{QStringLiteral("/tmp/eksport %1"), {}};
                exported.files.assign(5, QStringLiteral("plik"));
                return RegisterSentences::Exported(Site(), exported);
            },
            "Obiekt 3 (Biuro %1%2): zapisano 4 wersje i historię w folderze /tmp/eksport %1."},
        SentenceCase{"Conflicting", [] { return RegisterSentences::Conflicting(Site()); },
                     "Obiekt 3 (Biuro %1%2): sprzeczne dane"},
        SentenceCase{"NoConflict", [] { return RegisterSentences::NoConflict(Site()); },
                     "Obiekt 3 (Biuro %1%2) nie ma sprzecznych danych."},
        SentenceCase{"Resolved", [] { return RegisterSentences::Resolved(Site(), 4); },
                     "Obiekt 3 (Biuro %1%2): zachowano dane rewizji 4 (adres „ul. %1 Maja %2”); "
                     "inni dostaną je przy synchronizacji."}),
    [](const auto& info) { return std::string(info.param.name); });

// Two files are Imported, one is AlreadyThere and one is Refused. The sentence counts 2 new sites
// and 1 already in the register, and the refused file appears in neither count.
TEST(RegisterSentences, ImportCountsNewSitesAndThoseAlreadyThere) {
    std::vector<ImportedFile> files(4);
    files[0].result = ImportedFile::Result::Imported;
    files[1].result = ImportedFile::Result::AlreadyThere;
    files[2].result = ImportedFile::Result::Refused;
    files[3].result = ImportedFile::Result::Imported;
    EXPECT_EQ(RegisterSentences::Imported(files),
              QStringLiteral("Zaimportowano nowych obiektów: 2; już w rejestrze: 1."));
}

// The path goes between „ and ”. A reason given with or without its full stop ends in exactly one.
TEST(RegisterSentences, ADamagedRegisterIsNamedInPolishQuotes) {
    // Reasons come with and without their closing full stop; the sentence has one.
    EXPECT_EQ(RegisterSentences::Damaged(QStringLiteral("/tmp/r.sqlite"), QStringLiteral("brak")),
              QStringLiteral("Rejestr „/tmp/r.sqlite” jest uszkodzony: brak."));
    EXPECT_EQ(RegisterSentences::Damaged(QStringLiteral("/tmp/r.sqlite"), QStringLiteral("brak.")),
              QStringLiteral("Rejestr „/tmp/r.sqlite” jest uszkodzony: brak."));
}

} // namespace

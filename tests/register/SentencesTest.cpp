// The register's sentences: what every face says about an import, a
// damaged register and a site's conflicting details. A site's name is the
// installer's text and goes into a sentence as it is, "%1" included.

#include "RegisterSentences.h"

#include <gtest/gtest.h>

namespace {

SiteSummary Site(const QString& name, const QString& address = {}) {
    SiteSummary site;
    site.number = 3;
    site.details.name = name;
    site.details.address = address;
    return site;
}

TEST(RegisterSentences, ANameHoldingPlaceMarksStaysAsTyped) {
    const SiteSummary site = Site(QStringLiteral("Sklep %1 i %2"), QStringLiteral("ul. %3 Maja"));
    EXPECT_EQ(RegisterSentences::Conflicting(site),
              QStringLiteral("Obiekt 3 (Sklep %1 i %2): sprzeczne dane"));
    EXPECT_EQ(RegisterSentences::NoConflict(site),
              QStringLiteral("Obiekt 3 (Sklep %1 i %2) nie ma sprzecznych danych."));
    EXPECT_EQ(RegisterSentences::Resolved(site, 4),
              QStringLiteral("Obiekt 3 (Sklep %1 i %2): zachowano dane rewizji 4 (adres „ul. %3 "
                             "Maja”); inni dostaną je przy synchronizacji."));
}

TEST(RegisterSentences, ImportCountsNewSitesAndThoseAlreadyThere) {
    std::vector<ImportedFile> files(4);
    files[0].result = ImportedFile::Result::Imported;
    files[1].result = ImportedFile::Result::AlreadyThere;
    files[2].result = ImportedFile::Result::Refused;
    files[3].result = ImportedFile::Result::Imported;
    EXPECT_EQ(RegisterSentences::Imported(files),
              QStringLiteral("Zaimportowano nowych obiektów: 2; już w rejestrze: 1."));
}

TEST(RegisterSentences, ADamagedRegisterIsNamedInPolishQuotes) {
    // Reasons come with and without their closing full stop; the sentence has one.
    EXPECT_EQ(RegisterSentences::Damaged(QStringLiteral("/tmp/r.sqlite"), QStringLiteral("brak")),
              QStringLiteral("Rejestr „/tmp/r.sqlite” jest uszkodzony: brak."));
    EXPECT_EQ(RegisterSentences::Damaged(QStringLiteral("/tmp/r.sqlite"), QStringLiteral("brak.")),
              QStringLiteral("Rejestr „/tmp/r.sqlite” jest uszkodzony: brak."));
}

} // namespace

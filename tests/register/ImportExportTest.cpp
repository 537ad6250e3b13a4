// .zmk files into the register as sites, and a site's versions out of it.

#include "RegisterFixture.h"

#include "ConfigurationFile.h"

#include <QDir>

namespace {

// Saves the configuration and then sets the file's modification time, which the import takes as
// the time of the site's first version.
void SaveAt(const QString& path, const Configuration& config, const QDateTime& modified) {
    ASSERT_TRUE(SaveConfiguration(config, path.toStdString()).ok());
    QFile file(path);
    // setFileTime works on an open file, so the file is opened first; ReadWrite leaves the saved
    // content as it is.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

TEST_F(RegisterTest, EachFileBecomesASiteDatedByTheFile) {
    // The folder gets two good files (one with an upper-case extension), a damaged .zmk and an
    // empty .txt. A single file and a path that does not exist are passed next to it.
    const QString folder = PathOf(QStringLiteral("stare"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QDateTime march(QDate(2024, 3, 1), QTime(9, 30), Qt::UTC);
    const Configuration kowalscy = Changed("siren_time=11");
    SaveAt(folder + QStringLiteral("/Kowalscy, ul. Polna.zmk"), kowalscy, march);
    // Its result below is Imported, so the .zmk extension is matched regardless of case.
    SaveAt(folder + QStringLiteral("/b.ZMK"), Changed("siren_time=12"), march.addDays(1));
    QFile damaged(folder + QStringLiteral("/zepsuty.zmk"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("to nie jest plik ustawień");
    damaged.close();
    // opis.txt is not among the five results, so files that are not .zmk are passed over rather
    // than refused.
    QFile note(folder + QStringLiteral("/opis.txt"));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.close();
    const QString single = PathOf(QStringLiteral("Nowakowie.zmk"));
    SaveAt(single, Changed("siren_time=13"), march.addDays(2));
    const QString missing = PathOf(QStringLiteral("nie-ma.zmk"));

    const RegisterResult<std::vector<ImportedFile>> imported =
        Reg().ImportFiles({folder, single, missing});
    ASSERT_DONE(imported);
    // The folder's three .zmk files come first, then the single file, then the missing path.
    ASSERT_EQ(imported->size(), 5u);
    using R = ImportedFile::Result;
    EXPECT_EQ((*imported)[0].path, folder + QStringLiteral("/Kowalscy, ul. Polna.zmk"));
    EXPECT_EQ((*imported)[0].result, R::Imported);
    EXPECT_EQ((*imported)[1].path, folder + QStringLiteral("/b.ZMK"));
    EXPECT_EQ((*imported)[1].result, R::Imported);
    EXPECT_EQ((*imported)[2].result, R::Refused);
    // The refusal names the damaged file by its full path.
    EXPECT_NE((*imported)[2].message.find(folder.toStdString() + "/zepsuty.zmk"), std::string::npos)
        << (*imported)[2].message;
    EXPECT_EQ((*imported)[3].result, R::Imported);
    EXPECT_EQ((*imported)[4].result, R::Refused);
    EXPECT_EQ((*imported)[4].message, "Nie ma pliku ani folderu „" + missing.toStdString() + "”.");

    const int site = (*imported)[0].site;
    // The site is named after the file name without its extension, commas and spaces kept.
    EXPECT_EQ(Reg().Site(site)->summary.details.name, QStringLiteral("Kowalscy, ul. Polna"));
    const RegisterResult<StoredVersion> version = Reg().Version(site, 1);
    ASSERT_DONE(version);
    EXPECT_EQ(version->entry.event, VersionEvent::ImportedFromFile);
    // The version's time is the file's modification time set by SaveAt.
    EXPECT_EQ(version->entry.time, march);
    EXPECT_TRUE(version->configuration == kowalscy);
    EXPECT_EQ(Reg().Site((*imported)[3].site)->summary.details.name, QStringLiteral("Nowakowie"));

    // Importing the same files again adds nothing.
    const RegisterResult<std::vector<ImportedFile>> again = Reg().ImportFiles({folder, single});
    ASSERT_DONE(again);
    // The folder again yields its three results first, so index 3 is the single file once more.
    EXPECT_EQ((*again)[0].result, R::AlreadyThere);
    EXPECT_EQ((*again)[0].site, site);
    EXPECT_EQ((*again)[3].result, R::AlreadyThere);
    // Three sites in all: two from the folder and Nowakowie; the damaged and missing files made
    // none.
    EXPECT_EQ(Reg().Sites()->size(), 3u);
}

TEST_F(RegisterTest, AnExportHoldsEveryVersionAndTheHistory) {
    // The installer's name holds a comma and quotes, so the history line must quote it.
    ASSERT_DONE(Reg().SetInstaller(QStringLiteral("Nowak, Jan \"Janek\"")));
    const int site = AddSite(QStringLiteral("Kowalscy"));
    const std::vector<Configuration> configs{Changed("siren_time=1"), Changed("siren_time=2"),
                                             Changed("pin=9999")};
    for (const Configuration& c : configs)
        ASSERT_DONE(Reg().RecordVersion(site, Saved(c)));

    const QString folder = PathOf(QStringLiteral("eksport/Kowalscy"));
    const RegisterResult<ExportedSite> exported = Reg().ExportSite(site, folder);
    ASSERT_DONE(exported);
    // The versions are recorded during the test, so the date in each file name is today's.
    const QString date = QDate::currentDate().toString(Qt::ISODate);
    QStringList expected;
    for (int n = 1; n <= 3; ++n)
        expected << QStringLiteral("00%1-%2.zmk").arg(n).arg(date);
    expected << QStringLiteral("historia.csv");
    // Sorted by name, the numbered .zmk files come before historia.csv.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), expected);
    ASSERT_EQ(exported->files.size(), 4u);
    for (int n = 0; n < 3; ++n) {
        const Expected<Configuration> back = LoadConfiguration(exported->files[n].toStdString());
        ASSERT_TRUE(back.ok()) << back.error();
        // Each exported file loads back as the configuration of its version, in version order.
        EXPECT_TRUE(*back == configs[n]);
    }

    const QStringList lines =
        QString::fromUtf8(FileBytes(exported->files[3])).split(u'\n', Qt::SkipEmptyParts);
    // A header line plus one line per version.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("wersja,czas,instalator,zdarzenie,port,adapter,plik,"
                                       "zmiany od poprzedniej,różnice przy sprawdzeniu,sha256"));
    const VersionEntry third = Reg().History(site)->back().version;
    // The field with a comma and quotes is wrapped in quotes with its inner quotes doubled. Port,
    // adapter and the check column stay empty, the changes column holds 2, and the time is local.
    EXPECT_EQ(lines[3],
              QStringLiteral("3,%1,\"Nowak, Jan \"\"Janek\"\"\",zapisano z ekranu,,,"
                             "003-%2.zmk,2,,%3")
                  .arg(third.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                       date, third.zmkHash));
    // The first version has nothing before it, so its changes column is empty, as is its check
    // column.
    EXPECT_TRUE(lines[1].contains(QStringLiteral(",001-%1.zmk,,,").arg(date)));
}

} // namespace

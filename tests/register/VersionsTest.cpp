// Versions: recorded append-only and numbered per site, kept as .zmk bytes
// with their hash, the history with what changed, two versions compared,
// and a module recognised by the image it holds.

#include "RegisterFixture.h"

#include "ConfigurationFile.h"
#include "Verification.h"

#include <QDateTime>

namespace {

// Builds the input for a version that went over the serial line, with a fixed port and adapter
// serial. Its module image is packed from the configuration's own settings, so Identify can later
// find the version by packing the same settings again.
VersionInput OverLine(VersionEvent event, const Configuration& config) {
    VersionInput input;
    input.event = event;
    input.configuration = config;
    input.port = QStringLiteral("/dev/ttyUSB0");
    input.adapterSerial = QStringLiteral("A50285BI");
    // Value-initialised so that every byte SettingsToImage does not write stays zero; the Identify
    // test depends on those bytes being zero.
    TDeviceImage image{};
    SettingsToImage(config.settings, image);
    input.moduleImage = image;
    return input;
}

// Records one version, then reads it back after Close(), so every field checked below has gone
// through the stored register and not just the returned entry.
TEST_F(RegisterTest, AVersionKeepsWhatHappenedWhoWhenWhereAndTheFile) {
    ASSERT_DONE(Reg().SetInstaller(QStringLiteral("Jan Nowak")));
    const int site = AddSite(QStringLiteral("Kowalscy"));
    const Configuration config = Samples::FullConfiguration();
    // Taken before recording. The recorded time must be no earlier than this, give or take the one
    // millisecond of slack allowed below.
    const QDateTime before = QDateTime::currentDateTimeUtc();
    const RegisterResult<VersionEntry> recorded =
        Reg().RecordVersion(site, OverLine(VersionEvent::ProgrammedVerified, config));
    ASSERT_DONE(recorded);
    Close();

    const RegisterResult<StoredVersion> stored = Reg().Version(site, 1);
    ASSERT_DONE(stored);
    const VersionEntry& v = stored->entry;
    EXPECT_EQ(v.site, site);
    EXPECT_EQ(v.number, 1);
    EXPECT_EQ(v.uuid, recorded->uuid);
    EXPECT_FALSE(v.uuid.isNull());
    EXPECT_EQ(v.time, recorded->time);
    EXPECT_EQ(v.time.timeSpec(), Qt::UTC);
    EXPECT_GE(v.time, before.addMSecs(-1));
    EXPECT_EQ(v.installer, QStringLiteral("Jan Nowak"));
    EXPECT_EQ(v.event, VersionEvent::ProgrammedVerified);
    // EventWords gives the Polish wording that is shown for an event; here it is the wording for
    // ProgrammedVerified.
    EXPECT_EQ(EventWords(v.event), QStringLiteral("zaprogramowano i sprawdzono"));
    EXPECT_EQ(v.port, QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(v.adapterSerial, QStringLiteral("A50285BI"));
    EXPECT_TRUE(stored->configuration == config);

    // The bytes are a .zmk file that opens as any other, and the hash is theirs.
    const QString file = PathOf(QStringLiteral("v1.zmk"));
    // The stored zmk bytes are written to disk unchanged. LoadConfiguration must then give back
    // the recorded configuration, and zmkHash must equal the SHA-256 hex of that same file.
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(reinterpret_cast<const char*>(stored->zmk.data()), qint64(stored->zmk.size()));
    out.close();
    const Expected<Configuration> opened = LoadConfiguration(file.toStdString());
    ASSERT_TRUE(opened.ok()) << opened.error();
    EXPECT_TRUE(*opened == config);
    EXPECT_EQ(v.zmkHash,
              QString::fromLatin1(
                  QCryptographicHash::hash(FileBytes(file), QCryptographicHash::Sha256).toHex()));
}

// Versions are recorded for two sites in turns, yet each site counts 1, 2, 3 on its own. Raw SQL
// against the file must then fail on every history table.
TEST_F(RegisterTest, VersionsAreNumberedPerSiteAndNeverChanged) {
    const int a = AddSite(QStringLiteral("Kowalscy"));
    const int b = AddSite(QStringLiteral("Nowakowie"));
    for (int i = 0; i < 3; ++i) {
        // Each pass uses a different siren_time, so the three versions of a site are not
        // identical.
        ASSERT_DONE(Reg().RecordVersion(a, Saved(Changed("siren_time=" + std::to_string(i)))));
        ASSERT_DONE(Reg().RecordVersion(b, Saved(Changed("siren_time=" + std::to_string(i)))));
    }
    for (int site : {a, b}) {
        std::vector<int> numbers;
        for (const HistoryEntry& h : Reg().History(site).value())
            numbers.push_back(h.version.number);
        EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));
    }
    // The file itself refuses to change or drop a row of history.
    for (const char* sql : {"UPDATE versions SET installer = 'x'", "DELETE FROM versions",
                            "UPDATE site_revisions SET name = 'x'", "DELETE FROM site_revisions",
                            "UPDATE sites SET created_by = 'x'", "DELETE FROM sites"}) {
        // Query gives back one string for a failed statement, starting with "error:". Asserting a
        // size of one first keeps result[0] in range.
        const QStringList result = Query(QString::fromLatin1(sql));
        ASSERT_EQ(result.size(), 1) << sql;
        EXPECT_TRUE(result[0].startsWith(QStringLiteral("error:"))) << sql;
    }
    // Six rows are three per site, so none of the UPDATE or DELETE statements above took effect.
    EXPECT_EQ(Query(QStringLiteral("SELECT COUNT(*) FROM versions")), QStringList{"6"});
}

// Each history entry lists what changed since the version before it. The first entry has nothing
// to compare with. The third has the same configuration as the second, so it is empty even though
// its event differs.
TEST_F(RegisterTest, TheHistorySaysWhatChangedSinceTheVersionBefore) {
    const int site = AddSite(QStringLiteral("Kowalscy"));
    const Configuration first = Samples::FullConfiguration();
    Configuration second = first;
    Samples::Set(second, "pin=4321");
    Samples::Set(second, "siren_time=7");
    ASSERT_DONE(Reg().RecordVersion(site, Saved(first)));
    ASSERT_DONE(Reg().RecordVersion(site, Saved(second)));
    ASSERT_DONE(Reg().RecordVersion(site, OverLine(VersionEvent::ReadFromModule, second)));

    const RegisterResult<std::vector<HistoryEntry>> history = Reg().History(site);
    ASSERT_DONE(history);
    ASSERT_EQ(history->size(), 3u);
    EXPECT_TRUE((*history)[0].changes.empty());
    const std::vector<Catalogue::Difference> expected = Catalogue::DifferencesOf(first, second);
    ASSERT_EQ((*history)[1].changes.size(), 2u);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ((*history)[1].changes[i].key, expected[i].key);
        EXPECT_EQ((*history)[1].changes[i].a, expected[i].a);
        EXPECT_EQ((*history)[1].changes[i].b, expected[i].b);
    }
    EXPECT_TRUE((*history)[2].changes.empty());

    // The later version is given first. Each difference's a then comes from version 3 (equal to
    // second) and b from version 1, so a equals expected[0].b.
    const RegisterResult<std::vector<Catalogue::Difference>> compared =
        Reg().CompareVersions(site, 3, 1);
    ASSERT_DONE(compared);
    ASSERT_EQ(compared->size(), 2u);
    EXPECT_EQ((*compared)[0].a, expected[0].b);
}

// A failed check is stored with the version, both its field differences and its byte differences,
// and reads back the same after Close().
TEST_F(RegisterTest, AFailedCheckKeepsItsDifferences) {
    const int site = AddSite(QStringLiteral("Kowalscy"));
    const Configuration sent = Samples::FullConfiguration();
    VersionInput input = OverLine(VersionEvent::VerifyFailed, sent);
    TDeviceImage readBack = *input.moduleImage;
    // The read-back image is spoiled in two places. Changing the siren time byte gives a field
    // difference, and flipping the low bit of the checksum byte gives a byte difference.
    readBack.Bytes[ImageOffset::SirenTime] = 99;
    readBack.Bytes[ImageOffset::Checksum] ^= 1;
    input.check = Catalogue::VerifyProgramming(sent.settings, *input.moduleImage, readBack);
    // The version keeps the image that was read back, not the image that was sent.
    input.moduleImage = readBack;
    ASSERT_FALSE(input.check->Passed());
    ASSERT_DONE(Reg().RecordVersion(site, input));
    Close();

    const VersionEntry v = Reg().History(site).value().front().version;
    EXPECT_EQ(EventWords(v.event), QStringLiteral("sprawdzenie nieudane"));
    ASSERT_TRUE(v.check.has_value());
    ASSERT_EQ(v.check->fields.size(), input.check->fields.size());
    EXPECT_EQ(v.check->fields[0].key, input.check->fields[0].key);
    EXPECT_EQ(v.check->fields[0].path, input.check->fields[0].path);
    EXPECT_EQ(v.check->fields[0].b, input.check->fields[0].b);
    EXPECT_EQ(v.check->fields[0].entry, input.check->fields[0].entry);
    ASSERT_EQ(v.check->bytes.size(), input.check->bytes.size());
    // The first byte difference is the checksum, described in Polish in what.
    EXPECT_EQ(v.check->bytes[0].offset, ImageOffset::Checksum);
    EXPECT_EQ(v.check->bytes[0].what, "suma kontrolna");
    EXPECT_EQ(Catalogue::VerificationText(*v.check), Catalogue::VerificationText(*input.check));
}

// Missing sites and versions are refused with their own fault codes. The message names the site's
// number and name and the range of versions it does have, here 1–1.
TEST_F(RegisterTest, AnUnknownSiteOrVersionIsNamed) {
    const int site = AddSite(QStringLiteral("Kowalscy"));
    ASSERT_DONE(Reg().RecordVersion(site, Saved(Samples::FullConfiguration())));
    const RegisterResult<StoredVersion> none = Reg().Version(site, 4);
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.failure().fault, RegisterFault::UnknownVersion);
    EXPECT_EQ(none.error(), "Obiekt 1 (Kowalscy) nie ma wersji 4: ma wersje 1–1.");
    // Only site 1 exists, so site 7 is unknown to History and to RecordVersion alike. The count of
    // 1 shows the refused recording left no row.
    const RegisterResult<std::vector<HistoryEntry>> noSite = Reg().History(7);
    ASSERT_FALSE(noSite.ok());
    EXPECT_EQ(noSite.failure().fault, RegisterFault::UnknownSite);
    EXPECT_FALSE(Reg().RecordVersion(7, Saved(Samples::FullConfiguration())).ok());
    EXPECT_EQ(Query(QStringLiteral("SELECT COUNT(*) FROM versions")), QStringList{"1"});
}

// A module read on the bench is recognised by the image it gives, among all
// sites, through the index of image hashes.
TEST_F(RegisterTest, AModuleIsRecognisedByTheImageItHolds) {
    // Kowalscy gets two versions of its own. Nowakowie gets a saved version with the newer
    // settings and then a read version, so its version 1 is no longer its latest.
    const int kowalscy = AddSite(QStringLiteral("Kowalscy"));
    const int nowakowie = AddSite(QStringLiteral("Nowakowie"));
    const Configuration older = Changed("siren_time=5");
    const Configuration newer = Changed("siren_time=6");
    ASSERT_DONE(Reg().RecordVersion(kowalscy, OverLine(VersionEvent::Programmed, older)));
    ASSERT_DONE(Reg().RecordVersion(kowalscy, OverLine(VersionEvent::Programmed, newer)));
    ASSERT_DONE(Reg().RecordVersion(nowakowie, Saved(newer)));

    // What a module gives back may differ from what packing its settings
    // makes (here a byte that packing leaves zero): the image read is what
    // a read version is found by.
    VersionInput read = OverLine(VersionEvent::ReadFromModule, Changed("siren_time=9"));
    // ProgrammedImageBytes - 1 is the last byte that programming covers. Packing leaves it zero,
    // so this image hashes differently from one packed from the settings.
    read.moduleImage->Bytes[Catalogue::ProgrammedImageBytes - 1] = 0x11;
    ASSERT_DONE(Reg().RecordVersion(nowakowie, read));

    TDeviceImage image{};
    SettingsToImage(newer.settings, image);
    // The newer image matches Kowalscy version 2, which is still that site's latest, and Nowakowie
    // version 1, which is not. Here the lower site number comes first.
    const RegisterResult<std::vector<ModuleMatch>> matches = Reg().Identify(image);
    ASSERT_DONE(matches);
    ASSERT_EQ(matches->size(), 2u);
    EXPECT_EQ((*matches)[0].site.number, kowalscy);
    EXPECT_EQ((*matches)[0].version.number, 2);
    EXPECT_TRUE((*matches)[0].latest);
    EXPECT_EQ((*matches)[1].site.number, nowakowie);
    EXPECT_EQ((*matches)[1].version.number, 1);
    EXPECT_FALSE((*matches)[1].latest);

    SettingsToImage(older.settings, image);
    // The older image matches only Kowalscy version 1, which version 2 has since replaced.
    ASSERT_EQ(Reg().Identify(image)->size(), 1u);
    EXPECT_FALSE(Reg().Identify(image)->front().latest);

    // Only the image as read, with its extra byte, finds the read version, Nowakowie version 2.
    const RegisterResult<std::vector<ModuleMatch>> bench = Reg().Identify(*read.moduleImage);
    ASSERT_EQ(bench->size(), 1u);
    EXPECT_EQ(bench->front().version.number, 2);
    EXPECT_TRUE(bench->front().latest);

    // Bytes above the ones programming writes do not matter.
    TDeviceImage withTail = *read.moduleImage;
    // Index 1500 lies beyond the bytes that programming covers. The single match shows that only
    // those leading bytes go into the image hash.
    withTail.Bytes[1500] = 0x55;
    EXPECT_EQ(Reg().Identify(withTail)->size(), 1u);
}

// A failed programming with no image is kept in history with an empty moduleImageHash. Its
// configuration's packed image then matches no version.
TEST_F(RegisterTest, AFailedProgrammingIsKeptButRecognisesNothing) {
    const int site = AddSite(QStringLiteral("Kowalscy"));
    VersionInput failed = OverLine(VersionEvent::ProgramFailed, Samples::FullConfiguration());
    // A failed programming reports no image, so the optional is emptied.
    failed.moduleImage.reset();
    ASSERT_DONE(Reg().RecordVersion(site, failed));
    EXPECT_EQ(Reg().History(site)->front().version.event, VersionEvent::ProgramFailed);
    EXPECT_TRUE(Reg().History(site)->front().version.moduleImageHash.isEmpty());
    TDeviceImage image{};
    SettingsToImage(Samples::FullConfiguration().settings, image);
    EXPECT_TRUE(Reg().Identify(image)->empty());
}

// AddSite with a version makes that version number 1 at once. With Saved input its event is
// SavedFromScreen.
TEST_F(RegisterTest, ASiteFromTheScreenComesWithItsFirstVersion) {
    const RegisterResult<SiteSummary> site = Reg().AddSite({QStringLiteral("Kowalscy"), {}, {}, {}},
                                                           Saved(Samples::FullConfiguration()));
    ASSERT_DONE(site);
    EXPECT_EQ(site->latestVersion, 1);
    EXPECT_EQ(site->lastEvent, VersionEvent::SavedFromScreen);
}

} // namespace

// Sites: details kept as revisions, archiving, listing, searching by any
// word, and finding one site by what an installer types.

#include "RegisterFixture.h"

#include <QDateTime>

namespace {

// The installer set before a change is recorded on the revision it makes. AddSite makes revision 1
// with the first installer, and the later edits are made under the second.
TEST_F(RegisterTest, EveryChangeOfDetailsIsARevisionWithWhoAndWhen) {
    ASSERT_DONE(Reg().SetInstaller(QStringLiteral("Jan Nowak")));
    // Every revision time must fall between this moment, less one millisecond, and the moment it
    // is checked.
    const QDateTime before = QDateTime::currentDateTimeUtc();
    const int site = AddSite(QStringLiteral("Kowalscy"), QStringLiteral("ul. Polna 1"));
    ASSERT_DONE(Reg().SetInstaller(QStringLiteral("Anna Wójcik")));
    // EditSite takes only the fields given through designated initializers; the others keep their
    // current values. The final details therefore hold the name from AddSite, the address from
    // this edit and the SIM from the later one.
    ASSERT_DONE(Reg().EditSite(site, {.address = QStringLiteral("ul. Polna 3")}));
    // Repeating the same address changes nothing and adds no revision.
    ASSERT_DONE(Reg().EditSite(site, {.address = QStringLiteral("ul. Polna 3")})); // no change
    ASSERT_DONE(Reg().EditSite(site, {.sim = QStringLiteral("+48 601 000 310")}));

    const RegisterResult<SiteRecord> record = Reg().Site(site);
    ASSERT_DONE(record);
    const SiteDetails now{QStringLiteral("Kowalscy"),
                          QStringLiteral("ul. Polna 3"),
                          QStringLiteral("+48 601 000 310"),
                          {}};
    EXPECT_EQ(record->summary.details, now);
    // Three revisions remain: creation, the address change and the SIM change.
    ASSERT_EQ(record->revisions.size(), 3u);
    EXPECT_EQ(record->revisions[0].details.address, QStringLiteral("ul. Polna 1"));
    EXPECT_EQ(record->revisions[0].installer, QStringLiteral("Jan Nowak"));
    EXPECT_EQ(record->revisions[1].details.address, QStringLiteral("ul. Polna 3"));
    EXPECT_EQ(record->revisions[1].installer, QStringLiteral("Anna Wójcik"));
    EXPECT_EQ(record->revisions[2].details, now);
    for (int i = 0; i < 3; ++i) {
        // Revisions are numbered from 1 in the order they were made, and their times are UTC.
        EXPECT_EQ(record->revisions[i].number, i + 1);
        EXPECT_EQ(record->revisions[i].time.timeSpec(), Qt::UTC);
        EXPECT_GE(record->revisions[i].time, before.addMSecs(-1));
        EXPECT_LE(record->revisions[i].time, QDateTime::currentDateTimeUtc());
    }
    // createdBy is the installer of the first revision, not of later edits.
    EXPECT_EQ(record->createdBy, QStringLiteral("Jan Nowak"));
}

TEST_F(RegisterTest, ASiteNeedsAName) {
    // A name of spaces only counts as empty. It is refused as BadInput with the Polish message,
    // and no site is added.
    const RegisterResult<SiteSummary> unnamed = Reg().AddSite({QStringLiteral("  "), {}, {}, {}});
    ASSERT_FALSE(unnamed.ok());
    EXPECT_EQ(unnamed.failure().fault, RegisterFault::BadInput);
    EXPECT_EQ(unnamed.error(), "Nazwa obiektu nie może być pusta.");
    const int site = AddSite(QStringLiteral("Kowalscy"));
    // Editing the name to empty is refused too, and the refused edit adds no revision, so the site
    // still has just one.
    EXPECT_FALSE(Reg().EditSite(site, {.name = QString()}).ok());
    EXPECT_EQ(Reg().Site(site)->revisions.size(), 1u);
}

TEST_F(RegisterTest, ArchivedSitesLeaveTheListAndKeepTheirHistory) {
    const int kept = AddSite(QStringLiteral("Kowalscy"));
    const int archived = AddSite(QStringLiteral("Nowakowie"));
    // The version is recorded before archiving, so the history can be checked afterwards.
    ASSERT_DONE(Reg().RecordVersion(archived, Saved(Samples::FullConfiguration())));
    ASSERT_DONE(Reg().ArchiveSite(archived));

    // Lists the site numbers shown for a filter with an empty search text, so no word narrows the
    // list.
    const auto numbers = [this](SiteFilter filter) {
        std::vector<int> out;
        for (const SiteSummary& s : Reg().Sites({}, filter).value())
            out.push_back(s.number);
        return out;
    };
    EXPECT_EQ(numbers(SiteFilter::Active), std::vector<int>{kept});
    EXPECT_EQ(numbers(SiteFilter::Archived), std::vector<int>{archived});
    // The filter decides membership only. All lists both sites, the earlier one first.
    EXPECT_EQ(numbers(SiteFilter::All), (std::vector<int>{kept, archived}));
    EXPECT_EQ(Reg().History(archived)->size(), 1u);
    // Archiving is itself a revision of the details, so there are two revisions. The version
    // history still holds one entry.
    EXPECT_EQ(Reg().Site(archived)->revisions.size(), 2u);

    // No new versions while archived; restoring brings it back to the list.
    const RegisterResult<VersionEntry> refused =
        Reg().RecordVersion(archived, Saved(Samples::FullConfiguration()));
    ASSERT_FALSE(refused.ok());
    // An archived site refuses new versions, with a message containing "jest w archiwum".
    EXPECT_NE(refused.error().find("jest w archiwum"), std::string::npos) << refused.error();
    ASSERT_DONE(Reg().RestoreSite(archived));
    EXPECT_EQ(numbers(SiteFilter::Active), (std::vector<int>{kept, archived}));
    // Restoring adds a third revision and brings the site back among the active ones, after the
    // site added first.
    EXPECT_EQ(Reg().Site(archived)->revisions.size(), 3u);
}

// The list shows each site's latest details and its latest version.
TEST_F(RegisterTest, TheListShowsTheLastChangeAndTheLastResult) {
    const int site = AddSite(QStringLiteral("Kowalscy"));
    const SiteSummary fresh = Reg().Sites().value().front();
    // A site without versions shows 0 as its latest version and no last event.
    EXPECT_EQ(fresh.latestVersion, 0);
    EXPECT_FALSE(fresh.lastEvent.has_value());

    VersionInput failed = Saved(Samples::FullConfiguration());
    // A failed verification is still recorded as a version. The list then shows it as the last
    // event, with lastChange equal to that version's time.
    failed.event = VersionEvent::VerifyFailed;
    const RegisterResult<VersionEntry> version = Reg().RecordVersion(site, failed);
    ASSERT_DONE(version);
    const SiteSummary listed = Reg().Sites().value().front();
    EXPECT_EQ(listed.latestVersion, 1);
    EXPECT_EQ(listed.lastEvent, VersionEvent::VerifyFailed);
    EXPECT_EQ(listed.lastChange, version->time);
}

// Sites are numbered in the order the setup adds them.
struct SearchCase {
    const char* name;
    const char* words;
    std::vector<int> sites; // 1 Kowalscy, 2 Żółkiewscy, 3 Nowak (archived), 4 Nowakowski
};

void PrintTo(const SearchCase& c, std::ostream* os) {
    *os << c.name;
}

class SiteSearch : public RegisterTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(SiteSearch, FindsSitesByAnyWordOrNumber) {
    AddSite(QStringLiteral("Kowalscy"), QStringLiteral("ul. Polna 3/5, 00-950 Warszawa"),
            QStringLiteral("+48 605 111 222"), QStringLiteral("klucz u sąsiada"));
    const int second =
        AddSite(QStringLiteral("Żółkiewscy"), QStringLiteral("Łódź, Piotrkowska 12"));
    Configuration phones = Samples::FullConfiguration();
    // Only site 2 gets a version. The phone set here, and the SMS centre that the case name ties
    // to the sample, can therefore be searched for it alone.
    Samples::Set(phones, "users[3].phone=+48700800900");
    ASSERT_DONE(Reg().RecordVersion(second, Saved(phones)));
    const int archived = AddSite(QStringLiteral("Nowak"), QStringLiteral("ul. Polna 7"));
    // Site 3 is archived, so searches leave it out even where its words match.
    ASSERT_DONE(Reg().ArchiveSite(archived));
    AddSite(QStringLiteral("Nowakowski"));

    std::vector<int> found;
    for (const SiteSummary& s : Reg().Sites(QString::fromUtf8(GetParam().words)).value())
        found.push_back(s.number);
    EXPECT_EQ(found, GetParam().sites);
}

// Empty text and text of signs only both list every active site. Words match by their beginning
// ("kowal", "605111"), with or without Polish marks and in any case. Every typed word must match,
// so "polna warszawa" finds only site 1. A SIM matches whether typed with +48 or with spaces.
// "nowak" finds site 4 by its beginning, but not the archived site 3.
INSTANTIATE_TEST_SUITE_P(
    Words, SiteSearch,
    ::testing::Values(
        SearchCase{"Nothing", "", {1, 2, 4}}, SearchCase{"NameBeginning", "kowal", {1}},
        SearchCase{"WithoutPolishMarks", "zolkiewscy", {2}}, SearchCase{"AddressWord", "lodz", {2}},
        SearchCase{"EveryWordMustMatch", "polna warszawa", {1}},
        SearchCase{"NotesWord", "SĄSIADA", {1}},
        SearchCase{"SimWithCountryCode", "+48605111222", {1}},
        SearchCase{"SimAsTyped", "605 111 222", {1}}, SearchCase{"SimBeginning", "605111", {1}},
        SearchCase{"SmsCentreOfTheLatestVersion", "601000310", {2}},
        SearchCase{"UsersNumberOfTheLatestVersion", "700800900", {2}},
        SearchCase{"UsersNumberWithSpaces", "700 800", {2}},
        SearchCase{"PostalCode", "00-950", {1}}, SearchCase{"ArchivedLeftOut", "nowak", {4}},
        SearchCase{"NoSuchWord", "kraków", {}}, SearchCase{"OnlySigns", "---", {1, 2, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

// The search follows the latest details and the latest version only.
TEST_F(RegisterTest, SearchFollowsTheLatestDetailsAndVersion) {
    const int site = AddSite(QStringLiteral("Kowalscy"), QStringLiteral("Gdańsk"));
    Configuration first = Samples::FullConfiguration();
    Samples::Set(first, "users[1].phone=+48501501501");
    // The first version's user phone makes the site findable by that number.
    ASSERT_DONE(Reg().RecordVersion(site, Saved(first)));
    EXPECT_EQ(Reg().Sites(QStringLiteral("501501501"))->size(), 1u);

    // After the address edit and a second version with another phone, the old address and the old
    // phone no longer find the site.
    ASSERT_DONE(Reg().EditSite(site, {.address = QStringLiteral("Sopot")}));
    Samples::Set(first, "users[1].phone=+48502502502");
    ASSERT_DONE(Reg().RecordVersion(site, Saved(first)));
    EXPECT_EQ(Reg().Sites(QStringLiteral("gdansk"))->size(), 0u);
    EXPECT_EQ(Reg().Sites(QStringLiteral("sopot"))->size(), 1u);
    EXPECT_EQ(Reg().Sites(QStringLiteral("501501501"))->size(), 0u);
    EXPECT_EQ(Reg().Sites(QStringLiteral("502502502"))->size(), 1u);
}

// A row of the FindSite table. A site of 0 means FindSite must fail with the given fault and with
// a message containing the given text.
struct FindCase {
    const char* name;
    const char* typed;
    int site; // 0: refused
    RegisterFault fault;
    const char* message; // part of the message when refused
};

void PrintTo(const FindCase& c, std::ostream* os) {
    *os << c.name;
}

class FindSite : public RegisterTest, public ::testing::WithParamInterface<FindCase> {};

// The trailing comments give the number each site receives; site 5 is then archived.
TEST_P(FindSite, ByNumberOrByWordsOfOneSite) {
    AddSite(QStringLiteral("Kowalscy"), QStringLiteral("Gdańsk"));                              // 1
    AddSite(QStringLiteral("Kowalczyk"), QStringLiteral("Sopot"), QStringLiteral("605111222")); // 2
    AddSite(QStringLiteral("Nowak"), QStringLiteral("Gdynia"));                                 // 3
    AddSite(QStringLiteral("Nowakowski"), QStringLiteral("Gdynia"));                            // 4
    const int archived = AddSite(QStringLiteral("Wiśniewscy"));                                 // 5
    ASSERT_DONE(Reg().ArchiveSite(archived));

    const RegisterResult<SiteSummary> found = Reg().FindSite(QString::fromUtf8(GetParam().typed));
    if (GetParam().site != 0) {
        ASSERT_DONE(found);
        EXPECT_EQ(found->number, GetParam().site);
        return;
    }
    ASSERT_FALSE(found.ok());
    EXPECT_EQ(found.failure().fault, GetParam().fault);
    EXPECT_NE(found.error().find(GetParam().message), std::string::npos) << found.error();
}

// Digits naming an existing site are read as its number, even when the site is archived. "nowak"
// matches site 3 as a whole word and site 4 by beginning, and site 3 wins. Two sites matching
// equally are refused as AmbiguousSite, each listed as number, name and address in brackets.
// "605111222" still finds site 2 through its SIM. "12" is refused as an unknown site number, and
// blank text asks for a site number.
INSTANTIATE_TEST_SUITE_P(
    Typed, FindSite,
    ::testing::Values(
        FindCase{"Number", "2", 2, {}, ""}, FindCase{"ArchivedByNumber", "5", 5, {}, ""},
        FindCase{"OneWordOneSite", "sopot", 2, {}, ""},
        FindCase{"TheWholeWordWins", "nowak", 3, {}, ""},
        FindCase{"ArchivedByWordWhenNoOtherMatches", "wiśniewscy", 5, {}, ""},
        FindCase{"Ambiguous", "kowal", 0, RegisterFault::AmbiguousSite,
                 "„kowal” pasuje do 2 obiektów: 1 Kowalscy (Gdańsk); 2 Kowalczyk (Sopot)."},
        FindCase{"AmbiguousWholeWords", "gdynia", 0, RegisterFault::AmbiguousSite,
                 "3 Nowak (Gdynia); 4 Nowakowski (Gdynia)"},
        FindCase{"DigitsThatAreNoSiteNumber", "605111222", 2, {}, ""},
        FindCase{"NoSuchNumber", "12", 0, RegisterFault::UnknownSite, "Nie ma obiektu numer 12"},
        FindCase{"NoSuchWord", "kraków", 0, RegisterFault::UnknownSite,
                 "nie pasuje do „kraków”."},
        FindCase{"Nothing", " ", 0, RegisterFault::UnknownSite, "Podaj numer obiektu"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegisterTest, AnAmbiguousWordListsTheMatches) {
    AddSite(QStringLiteral("Kowalscy"));
    AddSite(QStringLiteral("Kowalczyk"));
    const RegisterResult<SiteSummary> found = Reg().FindSite(QStringLiteral("kow"));
    ASSERT_FALSE(found.ok());
    // The failure carries the matching sites themselves in number order, so the second match is
    // the site added second.
    ASSERT_EQ(found.failure().matches.size(), 2u);
    EXPECT_EQ(found.failure().matches[1].details.name, QStringLiteral("Kowalczyk"));
}

// Texts go into the register as bound values: whatever they hold comes back
// as it was typed, and the register stays whole.
struct TextCase {
    const char* name;
    // A QString field lets cases be built from QStringLiteral escapes or a repeated character, as
    // in the 2000-character text.
    QString text;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class OddText : public RegisterTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(OddText, IsStoredAndShownAsItIs) {
    const QString text = GetParam().text;
    // The same text goes into all four fields, so each field is stored and read back with it.
    const int site = AddSite(text, text, text, text);
    ASSERT_NE(site, 0);
    ASSERT_DONE(Reg().EditSite(site, {.notes = text + QStringLiteral(" (2)")}));
    // Close drops the open register. The next Reg() reopens the file, so the checks read what was
    // written, not what was held in memory.
    Close();

    const RegisterResult<SiteRecord> record = Reg().Site(site);
    ASSERT_DONE(record);
    EXPECT_EQ(record->revisions[0].details, (SiteDetails{text, text, text, text}));
    EXPECT_EQ(record->summary.details.notes, text + QStringLiteral(" (2)"));
    EXPECT_EQ(Reg().Sites().value().size(), 1u);
    EXPECT_EQ(Query(QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
}

INSTANTIATE_TEST_SUITE_P(
    Texts, OddText,
    ::testing::Values(TextCase{"Quotes", QStringLiteral("Firma \"Sokół\" i 'Orzeł' „Kruk”")},
                      TextCase{"Semicolons", QStringLiteral("a;b;;c;")},
                      TextCase{"Sql", QStringLiteral("x'); DROP TABLE sites; --")},
                      TextCase{"LongText", QString(2000, u'ż')},
                      TextCase{"OutsideTheModulesCodePage",
                               QStringLiteral("Ørsted ß ẞ Ελλάδα 北京 😀 \u200b")},
                      TextCase{"ControlCharacters", QStringLiteral("tab\there\r\nnew line\u0001")}),
    [](const auto& info) { return std::string(info.param.name); });

// The content hash of a row is what the team's server will recompute to
// confirm the row arrived whole, so its form is fixed: each field as a type
// letter, its length in bytes, a colon and its bytes; "n" for an absent one.
TEST_F(RegisterTest, ARowsContentHashIsItsFieldsInTheFixedForm) {
    ASSERT_DONE(Reg().SetInstaller(QStringLiteral("Jan Nowak")));
    const int site = AddSite(QStringLiteral("Łąka"), QStringLiteral("ul. Polna 1"));
    // Query returns only the first column, so the four fields are joined with "|" into one text
    // and split apart below.
    const QStringList row =
        Query(QStringLiteral(
                  "SELECT r.uuid || '|' || s.uuid || '|' || r.recorded_at || '|' || r.content_hash "
                  "FROM site_revisions r JOIN sites s ON s.id = r.site_id WHERE r.site_id = %1")
                  .arg(site));
    ASSERT_EQ(row.size(), 1);
    const QStringList f = row[0].split(u'|');
    QByteArray form;
    // Each field is written as "s", its UTF-8 byte length, ":" and its bytes. For example, "Łąka"
    // has 4 letters but 6 bytes, so it goes in as "s6:Łąka".
    for (const QString& text : {f[0], f[1]})
        form += "s" + QByteArray::number(text.toUtf8().size()) + ":" + text.toUtf8();
    form += "n"; // no parent: the first revision
    // After the parent come the revision time, the installer, then the name, address, SIM and
    // notes. The empty SIM and notes are written as "s0:", not "n".
    for (const QString& text : {f[2], QStringLiteral("Jan Nowak"), QStringLiteral("Łąka"),
                                QStringLiteral("ul. Polna 1"), QString(), QString()})
        form += "s" + QByteArray::number(text.toUtf8().size()) + ":" + text.toUtf8();
    // An integer field uses "i", so "i1:0" is one byte holding "0".
    form += "i1:0"; // not archived
    // The stored hash is SHA-256 of the whole form, as lowercase hex.
    EXPECT_EQ(f[3], QString::fromLatin1(
                        QCryptographicHash::hash(form, QCryptographicHash::Sha256).toHex()));
}

} // namespace

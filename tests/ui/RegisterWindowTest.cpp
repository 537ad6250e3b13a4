// The register's window driven as the installer drives it: the list of
// sites and the search, a site's details and history with what changed,
// a version loaded into the main window, two versions and a version and
// the screen compared, and a site archived.

#include "RegisterFixture.h"

#include <QLineEdit>

namespace {

// Each test starts from the two sites that SetUp records, so the version numbers, change counts
// and search results expected below follow from the order and content of those records.
class RegisterWindowTest : public RegisterTest {
protected:
    // Kowalscy with three versions (the PIN changed, then the PIN and a
    // user's number), Zielińscy with one.
    void SetUp() override {
        // The base fixture's setup runs before any site is added, so AddSite and Reg() work on
        // what it prepares.
        RegisterTest::SetUp();
        // AddSite gives Kowalscy its version 1 with PIN 1234. The two Record calls add version 2
        // (PIN 4321) and version 3 (PIN 9999 and user number 600999888). The history test reads
        // them newest first as 3, 2, 1.
        kowalscy = AddSite(QStringLiteral("Kowalscy"), SiteConfiguration("1234"),
                           QStringLiteral("ul. Lipowa 3, Gdańsk"));
        Record(kowalscy.number, SiteConfiguration("4321"));
        Record(kowalscy.number, SiteConfiguration("9999", "600999888"));
        zielinscy = AddSite(QStringLiteral("Zielińscy"), SiteConfiguration("5678", "700800900"),
                            QStringLiteral("ul. Polna 7, Sopot"));
    }
    // ASSERT_TRUE in a void helper returns only from the helper. A failed record marks the test
    // failed and streams RecordVersion's error, but SetUp carries on.
    void Record(int site, const Configuration& c) {
        VersionInput input;
        input.event = VersionEvent::SavedFromScreen;
        input.configuration = c;
        auto recorded = Reg().RecordVersion(site, input);
        ASSERT_TRUE(recorded) << recorded.error();
    }
    // Finds a command button by object name. EXPECT_NE is used instead of ASSERT because the
    // helper must return a value, so a missing button gives a recorded failure and nullptr.
    QPushButton* Command(TRegisterWindow& w, const char* name) const {
        auto* button = w.findChild<QPushButton*>(QString::fromLatin1(name));
        EXPECT_NE(button, nullptr) << name;
        return button;
    }

    // Filled by SetUp. The tests use only their number.
    SiteSummary kowalscy;
    SiteSummary zielinscy;
};

struct SearchCase {
    const char* name;
    const char* words;
    QStringList sites; // the list's names, in order
};
// Found by argument lookup, so GoogleTest prints a failing case by its name instead of its raw
// bytes.
void PrintTo(const SearchCase& c, std::ostream* os) {
    *os << c.name;
}

class RegisterSearch : public RegisterWindowTest,
                       public ::testing::WithParamInterface<SearchCase> {};

// Only setText is called: no Enter and no button, so the list must filter as the text changes.
// Column 0 holds the sites' names.
TEST_P(RegisterSearch, ListsTheSitesFound) {
    TRegisterWindow& w = OpenRegisterWindow();
    w.Search()->setText(QString::fromUtf8(GetParam().words)); // as typed, letters outside ASCII too
    EXPECT_EQ(Cells(w.Sites(), 0), GetParam().sites);
}

// The generated names come from the name field and must be unique and made of letters, digits and
// underscores. The phone-number cases show that search only looks at each site's latest version.
INSTANTIATE_TEST_SUITE_P(
    Words, RegisterSearch,
    ::testing::Values(SearchCase{"nothing_typed", "", {"Kowalscy", "Zielińscy"}},
                      SearchCase{"a_word_of_the_name", "kowal", {"Kowalscy"}},
                      SearchCase{"a_word_of_the_address", "sopot", {"Zielińscy"}},
                      // Kowalscy's latest version has this user; its first had another.
                      SearchCase{"a_phone_number_of_the_latest_version", "600999888", {"Kowalscy"}},
                      SearchCase{"a_phone_number_of_an_earlier_version", "600100200", {}},
                      SearchCase{"no_site", "Wiśniewscy", {}}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

// Columns read here: 0 name, 1 address, 2 a number shown for both sites, 4 the latest version's
// event. Zielińscy's only version comes from AddSite, yet it shows the same event as a Record
// call.
TEST_F(RegisterWindowTest, ShowsTheListAndTheChosenSitesHistory) {
    TRegisterWindow& w = OpenRegisterWindow();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Rejestr obiektów"));
    // The row count is asserted first, so each Cells comparison below spans exactly the two sites.
    ASSERT_EQ(w.Sites()->rowCount(), 2);
    EXPECT_EQ(Cells(w.Sites(), 1), (QStringList{QStringLiteral("ul. Lipowa 3, Gdańsk"),
                                                QStringLiteral("ul. Polna 7, Sopot")}));
    EXPECT_EQ(Cells(w.Sites(), 2),
              (QStringList{QStringLiteral("500000001"), QStringLiteral("500000001")}));
    EXPECT_EQ(Cells(w.Sites(), 4), (QStringList{QStringLiteral("zapisano z ekranu"),
                                                QStringLiteral("zapisano z ekranu")}));

    ASSERT_TRUE(w.ChooseSite(kowalscy.number));
    EXPECT_TRUE(w.Details()->text().contains(QStringLiteral("Kowalscy")));
    EXPECT_TRUE(w.Details()->text().contains(QStringLiteral("ul. Lipowa 3, Gdańsk")));
    // Newest first, each with the count of fields changed and the words on hover.
    QTableWidget* history = w.History();
    // Column 0 is the version number. Column 4 counts changed fields: version 3 changed PIN and
    // user number (2), version 2 only the PIN (1), and version 1 has nothing before it (empty).
    EXPECT_EQ(Cells(history, 0), (QStringList{"3", "2", "1"}));
    EXPECT_EQ(Cells(history, 2), (QStringList{"Jan Nowak", "Jan Nowak", "Jan Nowak"}));
    EXPECT_EQ(Cells(history, 4), (QStringList{"2", "1", ""}));
    // Row 1 is version 2, whose tooltip shows the PIN going from 1234 to 4321. Row 0 is version 3,
    // whose tooltip names the new user number.
    const QString tip = history->item(1, 4)->toolTip();
    EXPECT_TRUE(tip.contains(QStringLiteral("„1234” → „4321”"))) << tip.toStdString();
    EXPECT_TRUE(history->item(0, 4)->toolTip().contains(QStringLiteral("600999888")));
}

TEST_F(RegisterWindowTest, LoadsAVersionIntoTheWindow) {
    TRegisterWindow& w = OpenRegisterWindow();
    ASSERT_TRUE(w.ChooseSite(kowalscy.number));
    // ChooseVersions takes version numbers, not rows. Version 2 holds PIN 4321 with the first user
    // number still 600100200.
    w.ChooseVersions({2});
    Click(Command(w, "LoadVersion"));
    EXPECT_EQ(Found<TEdit>(QStringLiteral("EPin"))->text(), QStringLiteral("4321"));
    EXPECT_EQ(Found<TEdit>(QStringLiteral("Enruser1"))->text(), QStringLiteral("600100200"));
    EXPECT_EQ(Log().last(), QStringLiteral("Wczytano wersję 2 obiektu Kowalscy."));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

TEST_F(RegisterWindowTest, ComparesTwoVersionsAndAVersionWithTheScreen) {
    TRegisterWindow& w = OpenRegisterWindow();
    ASSERT_TRUE(w.ChooseSite(kowalscy.number));
    // Versions 1 and 3 differ in the PIN and in user 1's number, hence the two rows.
    w.ChooseVersions({1, 3});
    Click(Command(w, "CompareVersions"));
    auto* dialog = WaitForModal<TDifferencesDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Table()->rowCount(), 2) << dialog->TableText().toStdString();
    // section from index 1 to the end drops the field-name column and leaves the old and new
    // values.
    EXPECT_EQ(RowOf(*dialog, QStringLiteral("Pin karty")).section(QStringLiteral(" | "), 1),
              QStringLiteral("„1234” | „9999”"));
    // Comparing two stored versions offers no load button. The comparison with the screen does.
    EXPECT_EQ(dialog->LoadButton(), nullptr);
    ASSERT_TRUE(ClickAndWaitClosed(dialog->CloseButton()));

    // The screen against version 1, then version 1 loaded from the dialog.
    Found<TEdit>(QStringLiteral("EPin"))->setText(QStringLiteral("1111"));
    // The PIN was just typed as 1111, so comparing with version 1 must give a PIN row.
    w.ChooseVersions({1});
    Click(Command(w, "CompareWithScreen"));
    dialog = WaitForModal<TDifferencesDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(RowOf(*dialog, QStringLiteral("Pin karty")).isEmpty())
        << dialog->TableText().toStdString();
    ASSERT_NE(dialog->LoadButton(), nullptr);
    ASSERT_TRUE(ClickAndWaitClosed(dialog->LoadButton()));
    // Loading from the dialog replaces the typed 1111 with version 1's PIN.
    EXPECT_EQ(Found<TEdit>(QStringLiteral("EPin"))->text(), QStringLiteral("1234"));
}

// MakeCurrent runs before the window is taken from Part(), so the list marks Kowalscy as the
// current site.
TEST_F(RegisterWindowTest, ArchivedSiteLeavesTheListAndStopsBeingCurrent) {
    MakeCurrent(kowalscy.number);
    TRegisterWindow& w = *Part().RegisterWindow();
    EXPECT_TRUE(Cells(w.Sites(), 0).contains(QStringLiteral("Kowalscy (bieżący)")));
    ASSERT_TRUE(w.ChooseSite(kowalscy.number));
    Click(Command(w, "ArchiveSite"));
    // After archiving, the list holds only Zielińscy, the current site number becomes 0 and
    // recording into the register is disabled.
    EXPECT_EQ(Cells(w.Sites(), 0), QStringList{QStringLiteral("Zielińscy")});
    EXPECT_EQ(Part().CurrentSite(), 0);
    EXPECT_FALSE(Part().RecordInRegister->isEnabled());
    // Its history stays.
    EXPECT_EQ(HistoryOf(kowalscy.number).size(), 3u);
}

} // namespace

// The register in the window, against the module emulator: with a current
// site every programming (failed too), check and read is recorded as its
// next version; after "Odczyt ustawień." the log says which site and
// version the module holds; and without the register in use the window
// says and writes nothing of it.

#include "RegisterFixture.h"

#include <QDate>
#include <QMenuBar>
#include <QStatusBar>

namespace {

// Neither site is current until a test calls MakeCurrent; SetUpSites only adds them to the
// register.
class RegisterRecording : public RegisterTest {
protected:
    // Two sites as the installer would have them; Kowalscy current.
    void SetUpSites() {
        // Each AddSite records version 1 of its site; the returned summary's number is what
        // MakeCurrent and HistoryOf take.
        kowalscy = AddSite(QStringLiteral("Kowalscy"), SiteConfiguration("1234"));
        zielinscy = AddSite(QStringLiteral("Zielińscy"), SiteConfiguration("5678", "700800900"));
    }
    // The date in dd.MM.yyyy, put into the %1 of the identifying lines below.
    static QString Today() { return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")); }

    SiteSummary kowalscy;
    SiteSummary zielinscy;
};

// --- Recording ---------------------------------------------------------------------------

struct RecordCase {
    const char* name;
    bool verify;        // "Sprawdzaj po programowaniu"
    QStringList module; // the emulator's faults
    bool read;          // "Odczyt ustawień." instead of "programuj"
    VersionEvent event; // what the register keeps
    bool recognisable;  // an image stands for what the module holds
};
// Prints only the case's name, so GoogleTest's messages name the case instead of dumping the
// struct's bytes.
void PrintTo(const RecordCase& c, std::ostream* os) {
    *os << c.name;
}

class RecordsWhatTheLineDid : public RegisterRecording,
                              public ::testing::WithParamInterface<RecordCase> {};

TEST_P(RecordsWhatTheLineDid, AsTheCurrentSitesNextVersion) {
    const RecordCase& c = GetParam();
    SetUpSites();
    MakeCurrent(kowalscy.number);
    SetOptions(c.verify, false);
    // The screen's PIN 4711 differs from the 1234 the module holds, so a programming records 4711
    // and a read records 1234, as checked below.
    Found<TEdit>(QStringLiteral("EPin"))->setText(QStringLiteral("4711"));
    const auto module = Module(ImageOf(SiteConfiguration("1234").settings), c.module);

    Click(c.read ? window->BBload : window->Bprogramuj);
    // Version 2, because AddSite already made version 1 of this site.
    const QString recorded = QStringLiteral("Zapisano w rejestrze: wersja 2 obiektu Kowalscy, %1.")
                                 .arg(EventWords(c.event));
    ASSERT_TRUE(WaitForLog(recorded)) << Log().join(u'|').toStdString();
    // A failed check shows its differences too: closed, as the installer would.
    if (auto* dialog = qobject_cast<TDifferencesDialog*>(QApplication::activeModalWidget())) {
        ASSERT_TRUE(ClickAndWaitClosed(dialog->CloseButton()));
    }
    // Idle alone is not enough: the test also waits until no job runs, for at most 8 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(Idle()) && !JobRunning(); }, 8000));

    const std::vector<HistoryEntry> history = HistoryOf(kowalscy.number);
    // Exactly two versions: version 1 from AddSite and version 2 from this run; anything more
    // means the run was recorded twice.
    ASSERT_EQ(history.size(), 2u);
    const VersionEntry& v = history.back().version;
    EXPECT_EQ(v.event, c.event);
    EXPECT_EQ(v.installer, QStringLiteral("Jan Nowak"));
    EXPECT_EQ(v.port, module->Path());
    // Only the failed programming expects no module image hash, as its case says.
    EXPECT_EQ(!v.moduleImageHash.isEmpty(), c.recognisable);
    // Details of the check are expected only for a failed check, not for a passed one.
    EXPECT_EQ(v.check.has_value(), c.event == VersionEvent::VerifyFailed);
    // What is recorded is what went to the module (or came from it).
    auto stored = Reg().Version(kowalscy.number, 2);
    ASSERT_TRUE(stored) << stored.error();
    EXPECT_EQ(stored->configuration.settings.Pin.str(), c.read ? "1234" : "4711");
    // The programming itself ended as it ended: the register adds no error.
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    // The other site is untouched.
    EXPECT_EQ(HistoryOf(zielinscy.number).size(), 1u);
}

// Only the check_failed and programming_failed cases give the emulator faults; the read case is
// the only one clicking "Odczyt ustawień.".
INSTANTIATE_TEST_SUITE_P(
    Line, RecordsWhatTheLineDid,
    ::testing::Values(
        RecordCase{"programmed", false, {}, false, VersionEvent::Programmed, true},
        RecordCase{
            "programmed_and_checked", true, {}, false, VersionEvent::ProgrammedVerified, true},
        RecordCase{"check_failed",
                   true,
                   {QStringLiteral("--flip"), QString::number(ImageOffset::Pin + 1)},
                   false,
                   VersionEvent::VerifyFailed,
                   true},
        RecordCase{"programming_failed",
                   false,
                   {QStringLiteral("--hangup"), QStringLiteral("frame5")},
                   false,
                   VersionEvent::ProgramFailed,
                   false},
        RecordCase{"read", false, {}, true, VersionEvent::ReadFromModule, true}),
    [](const ::testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

// --- Which site is this module? -----------------------------------------------------------

struct IdentifyCase {
    const char* name;
    bool current;     // Kowalscy is the current site
    const char* pin;  // the module holds Kowalscy's configuration with this PIN ...
    bool zielinscy;   // ... or Zielińscy's
    const char* line; // %1: today
    int rows;         // the differences one click away (0: the line leads nowhere)
};
void PrintTo(const IdentifyCase& c, std::ostream* os) {
    *os << c.name;
}

class SaysWhoseModule : public RegisterRecording,
                        public ::testing::WithParamInterface<IdentifyCase> {};

TEST_P(SaysWhoseModule, AfterTheRead) {
    const IdentifyCase& c = GetParam();
    SetUpSites();
    if (c.current)
        MakeCurrent(kowalscy.number);
    // The module holds the second site's configuration, or the first site's with this case's PIN.
    // PIN 1235 differs from 1234 in one field, which gives the "w 1 polu" line and one row in the
    // differences.
    const Configuration held =
        c.zielinscy ? SiteConfiguration("5678", "700800900") : SiteConfiguration(c.pin);
    const auto module = Module(ImageOf(held.settings));

    ReadModule();
    const QString line = QString::fromUtf8(c.line).arg(Today());
    // The ASSERT makes sure the line is in the log, so its index below is not -1.
    ASSERT_TRUE(WaitForLog(line)) << Log().join(u'|').toStdString();
    // After the read's own line.
    EXPECT_LT(Log().indexOf(Loaded), Log().indexOf(line));

    // The item is clicked at the centre of its rectangle in the viewport, as the installer would
    // click it.
    QListWidgetItem* item = window->ListBox1->item(int(Log().indexOf(line)));
    QTest::mouseClick(window->ListBox1->viewport(), Qt::LeftButton, {},
                      window->ListBox1->visualItemRect(item).center());
    auto* dialog = qobject_cast<TDifferencesDialog*>(QApplication::activeModalWidget());
    // In the cases without differences the click must open no dialog, and the test ends here.
    if (c.rows == 0) {
        EXPECT_EQ(dialog, nullptr);
        return;
    }
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Table()->rowCount(), c.rows) << dialog->TableText().toStdString();
    // The one differing field must be the card's PIN.
    EXPECT_FALSE(RowOf(*dialog, QStringLiteral("Pin karty")).isEmpty());
    ASSERT_TRUE(ClickAndWaitClosed(dialog->CloseButton()));
}

INSTANTIATE_TEST_SUITE_P(
    Read, SaysWhoseModule,
    ::testing::Values(IdentifyCase{"holds_the_current_sites_version", true, "1234", false,
                                   "Moduł zawiera wersję 1 obiektu Kowalscy z %1 (Jan Nowak).", 0},
                      IdentifyCase{"differs_from_the_current_site", true, "1235", false,
                                   "Moduł różni się od wersji 1 obiektu Kowalscy w 1 polu.", 1},
                      IdentifyCase{"another_sites_without_a_current_one", false, "", true,
                                   "To konfiguracja obiektu Zielińscy (wersja 1).", 0}),
    [](const ::testing::TestParamInfo<IdentifyCase>& info) {
        // The case name becomes the test's name suffix, so it keeps to letters and underscores.
        return std::string(info.param.name);
    });

// --- Without the register -----------------------------------------------------------------

TEST_F(RegisterRecording, UnusedRegisterLeavesTheWindowAsItWas) {
    // No site is added and Reg() is never called, so the test's own connection does not touch the
    // register file either.
    const auto module = Module(ImageOf(SiteConfiguration("1234").settings));
    Found<TEdit>(QStringLiteral("EPin"))->setText(QStringLiteral("4711"));
    Click(window->Bprogramuj);
    ASSERT_TRUE(WaitForLog(Success));
    ASSERT_TRUE(WaitUntilIdle());
    ReadModule();
    // The log's last line stays the read's own; no register file is made.
    QCoreApplication::processEvents();
    EXPECT_EQ(Log().last(), Loaded);
    EXPECT_FALSE(QFile::exists(RegisterFile()));
    // The status bar's site label appears only once a site is current, as the test of a new site
    // shows.
    EXPECT_EQ(window->StatusBar1->findChild<QLabel*>(QStringLiteral("CurrentSite")), nullptr);
    // "Zapisz w rejestrze" waits for a current site and says why.
    EXPECT_FALSE(Part().RecordInRegister->isEnabled());
    EXPECT_TRUE(Part().RecordInRegister->toolTip().contains(QStringLiteral("bieżący obiekt")));
}

TEST_F(RegisterRecording, ObiektyMenuFollowsModulWithItsItems) {
    QStringList menus;
    for (const QAction* entry : window->menuBar()->actions())
        menus << entry->text();
    // If "Moduł" were missing, its index -1 plus 1 would be 0, so this would only pass with
    // "Obiekty" first.
    EXPECT_EQ(menus.indexOf(QStringLiteral("Obiekty")), menus.indexOf(QStringLiteral("Moduł")) + 1);
    QStringList items;
    for (const QAction* item : Part().SitesMenu->actions())
        items << (item->isSeparator() ? QStringLiteral("—") : item->text());
    EXPECT_EQ(items, (QStringList{QStringLiteral("Rejestr obiektów…"),
                                  QStringLiteral("Zapisz w rejestrze"),
                                  QStringLiteral("Nowy obiekt z ekranu…"), QStringLiteral("—"),
                                  QStringLiteral("Przeglądy…"), QStringLiteral("Nowy przegląd…"),
                                  QStringLiteral("—"), QStringLiteral("Instalator…"),
                                  QStringLiteral("—"), QStringLiteral("Serwer rejestru zespołu…"),
                                  QStringLiteral("Synchronizuj teraz")}));
}

// --- The menu's own recordings -----------------------------------------------------------

TEST_F(RegisterRecording, NewSiteFromScreenBecomesCurrentAndSavesTheScreen) {
    // The PIN is set before the dialog, so version 1 saved from the screen holds it.
    Found<TEdit>(QStringLiteral("EPin"))->setText(QStringLiteral("2468"));
    // DriveModal returns false when the dialog never opened, and the ASSERT fails the test then.
    ASSERT_TRUE(DriveModal([&] { Part().NewSiteFromScreen->trigger(); },
                           [&](QWidget& modal) {
                               modal.findChild<QLineEdit*>(QStringLiteral("SiteName"))
                                   ->setText(QStringLiteral("Nowakowie"));
                               modal.findChild<QLineEdit*>(QStringLiteral("SiteAddress"))
                                   ->setText(QStringLiteral("ul. Polna 1; \"dom\""));
                               Click(modal.findChild<QPushButton*>(QStringLiteral("SiteOk")));
                           }));
    // Zero means no current site, so the dialog's OK did not make one.
    const int site = Part().CurrentSite();
    ASSERT_NE(site, 0) << errors.join(u'|').toStdString();
    auto* label = window->StatusBar1->findChild<QLabel*>(QStringLiteral("CurrentSite"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Obiekt: Nowakowie"));
    EXPECT_TRUE(Log().contains(
        QStringLiteral("Zapisano w rejestrze: wersja 1 obiektu Nowakowie, zapisano z ekranu.")));

    Found<TEdit>(QStringLiteral("EPin"))->setText(QStringLiteral("1357"));
    ASSERT_TRUE(Part().RecordInRegister->isEnabled());
    Part().RecordInRegister->trigger();
    const std::vector<HistoryEntry> history = HistoryOf(site);
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[1].version.event, VersionEvent::SavedFromScreen);
    ASSERT_EQ(history[1].changes.size(), 1u);
    // Only the PIN changed between the two versions, so there is one change, its new value in
    // Polish quotes.
    EXPECT_EQ(history[1].changes[0].b, "„1357”");
    auto record = Reg().Site(site);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->summary.details.address, QStringLiteral("ul. Polna 1; \"dom\""));
}

// --- A damaged register --------------------------------------------------------------------

TEST_F(RegisterRecording, DamagedRegisterIsNamedKeptAndMayBeReplaced) {
    // The window is destroyed first, so the garbage is written while no window has the register
    // open; the new window meets it at start.
    window.reset();
    {
        QFile garbage(RegisterFile());
        ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
        // Forty lines of plain text, so the file is not a database.
        garbage.write(QByteArray("to nie jest baza danych, tylko tekst\n").repeated(40));
    }
    window = CreateProgramWindows();
    window->show();

    auto* box = WaitForModal<QMessageBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->objectName(), QStringLiteral("DamagedRegisterBox"));
    EXPECT_TRUE(box->text().contains(RegisterFile())) << box->text().toStdString();
    EXPECT_TRUE(box->text().contains(QStringLiteral("uszkodzony"))) << box->text().toStdString();
    // "WithoutRegister" lets the window go on without the register.
    ASSERT_TRUE(
        ClickAndWaitClosed(box->findChild<QPushButton*>(QStringLiteral("WithoutRegister"))));

    // The window works on without the register, and nothing is written to it.
    const auto module = Module(ImageOf(SiteConfiguration("1234").settings));
    ReadModule();
    QCoreApplication::processEvents();
    // The read's own line stays the last, so nothing was recorded in the damaged register.
    EXPECT_EQ(Log().last(), Loaded);
    QFile damaged(RegisterFile());
    ASSERT_TRUE(damaged.open(QIODevice::ReadOnly));
    // The damaged file is left as it was, not overwritten.
    EXPECT_TRUE(damaged.readAll().startsWith("to nie jest baza danych"));
    damaged.close();

    // Asked for by the installer, the register offers a new one again.
    Part().OpenRegister->trigger();
    box = WaitForModal<QMessageBox>();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(ClickAndWaitClosed(box->findChild<QPushButton*>(QStringLiteral("NewRegister"))));
    // The damaged file is expected to be kept beside the new one, under a name with today's ISO
    // date.
    const QString kept = dir.filePath(QStringLiteral("rejestr-uszkodzony-%1.sqlite")
                                          .arg(QDate::currentDate().toString(Qt::ISODate)));
    EXPECT_TRUE(QFile::exists(kept));
    EXPECT_TRUE(WaitForLogStarting(QStringLiteral("Założono nowy rejestr obiektów; uszkodzony "
                                                  "zachowano jako ")));
    // The test's own connection, opened here for the first time, must open the new register.
    EXPECT_TRUE(Reg().Sites()) << "the new register opens";
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

} // namespace

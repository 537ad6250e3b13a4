// "Obiekty" → "Nowy przegląd…" filled in as the installer fills it in: the
// checklist from the site's version, results, notes and voltages recorded
// as the register's visit; a voltage that is none refused with nothing
// recorded; "Sprawdź moduł" against the module emulator, the differences
// kept and the read recorded as the site's version; the protocol saved.

#include "ServiceFixture.h"

#include "PdfText.h"

#include <QComboBox>
#include <QDateEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>

namespace {

// Kowalscy with input 1 in use (a breach texts user 1) as version 1.
class VisitFormTest : public ServiceTest {
protected:
    void AddSites() override {
        Configuration c = SiteConfiguration("1234");
        kowalscy = AddSite(QStringLiteral("Kowalscy"), c, QStringLiteral("ul. Lipowa 3, Gdańsk"));
    }
    void SetUp() override {
        ServiceTest::SetUp();
        if (HasFatalFailure())
            return;
        MakeCurrent(kowalscy.number);
    }
    TVisitForm& OpenForm() {
        Service().NewVisitItem->trigger();
        TVisitForm* form = Service().VisitForm();
        EXPECT_NE(form, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        return *form;
    }
    static void Choose(QComboBox* box, const QString& text) {
        const int at = box->findText(text);
        ASSERT_GE(at, 0) << text.toStdString();
        box->setCurrentIndex(at);
    }
    std::vector<VisitEntry> Visits() {
        auto visits = Reg().Visits(kowalscy.number);
        EXPECT_TRUE(visits) << visits.error();
        return visits ? std::move(visits).value() : std::vector<VisitEntry>{};
    }

    SiteSummary kowalscy;
};

TEST_F(VisitFormTest, RecordsTheVisitAsFilledIn) {
    TVisitForm& form = OpenForm();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Nowy przegląd — Kowalscy"));
    // The items every visit has end the list, in their order.
    const int battery = form.RowOf("battery");
    const int supply = form.RowOf("supply");
    ASSERT_GE(battery, 0);
    ASSERT_GE(supply, 0);
    EXPECT_EQ(form.Items->rowCount(), int(form.Checklist().size()));
    EXPECT_EQ(form.Checklist().back().key, "housing");

    // No visit from the future.
    form.Date->setDate(Today().addDays(1));
    EXPECT_LE(form.Date->date(), Today());
    const QDate visited = Today().addDays(-13);
    form.Date->setDate(visited);
    Choose(form.Kind, QStringLiteral("serwis"));
    Choose(form.ResultBox(supply), QStringLiteral("sprawne"));
    Choose(form.ResultBox(battery), QStringLiteral("usterka"));
    form.NoteField(battery)->setText(QStringLiteral("spuchnięty, do wymiany"));
    EXPECT_EQ(form.Overall->text(), QStringLiteral("Wynik: usterki do usunięcia"));
    QTest::keyClicks(form.Supply, QStringLiteral("13,84"));
    QTest::keyClicks(form.Battery, QStringLiteral("12.6"));
    QTest::keyClicks(form.Notes, QStringLiteral("Klient wymieni akumulator."));
    Click(form.Save);

    ASSERT_TRUE(form.Recorded().has_value()) << errors.join(u'|').toStdString();
    const std::vector<VisitEntry> visits = Visits();
    ASSERT_EQ(visits.size(), 1u);
    const VisitInput& v = visits[0].visit;
    EXPECT_EQ(visits[0].number, 1);
    EXPECT_EQ(visits[0].installer, QStringLiteral("Jan Nowak"));
    EXPECT_EQ(v.date, visited);
    EXPECT_EQ(v.kind, VisitKind::Service);
    ASSERT_EQ(v.items.size(), form.Checklist().size());
    EXPECT_EQ(v.items[std::size_t(supply)].result, ItemResult::Working);
    EXPECT_EQ(v.items[std::size_t(battery)].result, ItemResult::Fault);
    EXPECT_EQ(v.items[std::size_t(battery)].note, QStringLiteral("spuchnięty, do wymiany"));
    EXPECT_EQ(v.items[std::size_t(form.RowOf("sim"))].result, ItemResult::NotChecked);
    EXPECT_EQ(v.supplyVolts, std::optional<double>(13.8));
    EXPECT_EQ(v.batteryVolts, std::optional<double>(12.6));
    EXPECT_EQ(v.notes, QStringLiteral("Klient wymieni akumulator."));
    EXPECT_EQ(v.check.outcome, ConfigurationCheck::Outcome::NotRead);
    EXPECT_EQ(OverallWords(v), QStringLiteral("usterki do usunięcia"));
    // Told in the log; recorded once: the form takes no second "Zapisz".
    EXPECT_TRUE(Log().contains(
        QStringLiteral("Zapisano w rejestrze: przegląd 1 obiektu Kowalscy z %1 (serwis): usterki "
                       "do usunięcia; konfiguracja: nie odczytano.")
            .arg(visited.toString(QStringLiteral("dd.MM.yyyy")))))
        << Log().join(u'\n').toStdString();
    EXPECT_FALSE(form.Save->isEnabled());
    EXPECT_TRUE(form.Protocol->isEnabled());

    // The protocol, as the customer gets it.
    const QString pdf = dir.filePath(QStringLiteral("protokol.pdf"));
    form.Company->setText(QStringLiteral("Alarmy Nowak"));
    form.ProtocolPdfClick(pdf);
    ASSERT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    const QString text = PdfText::Flat(PdfText::Text(pdf));
    for (const char* phrase : {"Protokół przeglądu systemu alarmowego", "Alarmy Nowak", "Kowalscy",
                               "spuchnięty, do wymiany", "usterki do usunięcia"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(phrase))) << phrase;

    // On paper: the printer's dialog, from the printing module loaded now;
    // cancelled, nothing is printed.
    auto* print = form.findChild<QAction*>(QStringLiteral("ProtocolPrint"));
    ASSERT_NE(print, nullptr);
    QString printDialog;
    EXPECT_TRUE(DriveModal([&] { print->trigger(); },
                           [&](QWidget& modal) {
                               printDialog = modal.objectName();
                               static_cast<QDialog&>(modal).reject();
                           }));
    EXPECT_EQ(printDialog, QStringLiteral("ProtocolPrintDialog"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

struct BadVoltage {
    const char* name;
    const char* supply;
    const char* battery;
    const char* message; // what the error box says
};
void PrintTo(const BadVoltage& c, std::ostream* os) {
    *os << c.name;
}

class VisitFormRefuses : public VisitFormTest, public ::testing::WithParamInterface<BadVoltage> {};

TEST_P(VisitFormRefuses, AVoltageThatIsNone) {
    TVisitForm& form = OpenForm();
    Choose(form.ResultBox(form.RowOf("supply")), QStringLiteral("sprawne"));
    QTest::keyClicks(form.Supply, QString::fromUtf8(GetParam().supply));
    QTest::keyClicks(form.Battery, QString::fromUtf8(GetParam().battery));
    Click(form.Save);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0], QString::fromUtf8(GetParam().message));
    EXPECT_FALSE(form.Recorded().has_value());
    EXPECT_TRUE(Visits().empty());
    // Mended, the same form records it.
    form.Supply->setText(QStringLiteral("13,8"));
    form.Battery->setText(QStringLiteral("12,9"));
    Click(form.Save);
    EXPECT_EQ(Visits().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, VisitFormRefuses,
    ::testing::Values(
        BadVoltage{"letters", "abc", "",
                   "Napięcie zasilania: „abc” nie jest liczbą woltów; wpisz np. 13,8."},
        BadVoltage{"battery_letters", "13,8", "12v5",
                   "Napięcie akumulatora: „12v5” nie jest liczbą woltów; wpisz np. 13,8."},
        BadVoltage{"out_of_range", "138", "", "Napięcie zasilania: 138 V to poza zakresem 0–60 V."},
        BadVoltage{"negative", "-1", "", "Napięcie zasilania: -1 V to poza zakresem 0–60 V."}),
    [](const ::testing::TestParamInfo<BadVoltage>& info) { return std::string(info.param.name); });

TEST_F(VisitFormTest, ChecksTheModuleAndRecordsTheRead) {
    // The module holds another PIN than the site's version.
    const auto module = Module(ImageOf(SiteConfiguration("4321").settings));
    TVisitForm& form = OpenForm();
    QSignalSpy checked(&form, &TVisitForm::ModuleChecked);
    Click(form.CheckModule);
    // The window stays usable while the module is read.
    EXPECT_TRUE(form.Checking());
    EXPECT_FALSE(form.Save->isEnabled());
    ASSERT_TRUE(checked.wait(20000));
    EXPECT_TRUE(form.CheckText->text().startsWith(
        QStringLiteral("Konfiguracja: różni się od wersji 1 w 1 polu")))
        << form.CheckText->text().toStdString();
    Click(form.Save);
    ASSERT_TRUE(form.Recorded().has_value()) << errors.join(u'|').toStdString();

    const std::vector<VisitEntry> visits = Visits();
    ASSERT_EQ(visits.size(), 1u);
    const ConfigurationCheck& check = visits[0].visit.check;
    EXPECT_EQ(check.outcome, ConfigurationCheck::Outcome::Differs);
    EXPECT_EQ(check.version, 1);
    ASSERT_EQ(check.differences.size(), 1u);
    EXPECT_EQ(check.differences[0].a, "„1234”");
    EXPECT_EQ(check.differences[0].b, "„4321”");
    // The read is the site's version 2, as a read from the window is.
    const std::vector<HistoryEntry> history = HistoryOf(kowalscy.number);
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[1].version.event, VersionEvent::ReadFromModule);
}

// The module still holds version 1 though the site has a version 2: it
// does not hold what the site should have.
TEST_F(VisitFormTest, AModuleWithAnEarlierVersionDiffersFromTheLatest) {
    VersionInput second;
    second.configuration = SiteConfiguration("4321");
    ASSERT_TRUE(Reg().RecordVersion(kowalscy.number, second));
    const auto module = Module(ImageOf(SiteConfiguration("1234").settings));
    TVisitForm& form = OpenForm();
    QSignalSpy checked(&form, &TVisitForm::ModuleChecked);
    Click(form.CheckModule);
    ASSERT_TRUE(checked.wait(20000));
    EXPECT_TRUE(form.CheckText->text().startsWith(
        QStringLiteral("Konfiguracja: różni się od wersji 2 w 1 polu")))
        << form.CheckText->text().toStdString();
}

TEST_F(VisitFormTest, AModuleThatDoesNotAnswerIsNotRead) {
    const auto module =
        Module(ImageOf(SiteConfiguration("1234").settings), {QStringLiteral("--silent")});
    TVisitForm& form = OpenForm();
    QSignalSpy checked(&form, &TVisitForm::ModuleChecked);
    Click(form.CheckModule);
    ASSERT_TRUE(checked.wait(20000));
    EXPECT_TRUE(form.CheckText->text().startsWith(QStringLiteral("Konfiguracja: nie odczytano")))
        << form.CheckText->text().toStdString();
    Click(form.Save);
    const std::vector<VisitEntry> visits = Visits();
    ASSERT_EQ(visits.size(), 1u);
    EXPECT_EQ(visits[0].visit.check.outcome, ConfigurationCheck::Outcome::NotRead);
    EXPECT_EQ(HistoryOf(kowalscy.number).size(), 1u); // nothing read, no version
}

TEST_F(VisitFormTest, NeedsACurrentSite) {
    Part().ClearCurrentSite();
    Service().NewVisitItem->trigger();
    EXPECT_EQ(Service().VisitForm(), nullptr);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Najpierw wybierz bieżący obiekt")));
}

// The manual has a chapter on each and names the menu items as the menu does.
TEST_F(VisitFormTest, ManualHasTheChaptersWithTheMenusNames) {
    QFile manual(QStringLiteral(VELOTAR_PROGRAM_FOLDER "/instrukcja.html"));
    ASSERT_TRUE(manual.open(QIODevice::ReadOnly));
    // As the browser shows it: a line's end is a space.
    const QString text = QString::fromUtf8(manual.readAll()).simplified();
    for (const char* chapter :
         {"Rejestr obiektów</h2>", "Serwer rejestru zespołu</h2>", "Przeglądy serwisowe</h2>"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(chapter))) << chapter;
    for (QAction* item : Part().SitesMenu->actions()) {
        if (!item->isSeparator()) {
            EXPECT_TRUE(text.contains(QStringLiteral("„%1”").arg(item->text())))
                << item->text().toStdString();
        }
    }
    for (const char* name : {"SetCurrent", "LoadVersion", "EditSite", "ArchiveSite", "ResolveSite"})
        EXPECT_TRUE(text.contains(QStringLiteral("„%1”").arg(
            OpenRegisterWindow().findChild<QPushButton*>(QString::fromLatin1(name))->text())))
            << name;
}

} // namespace

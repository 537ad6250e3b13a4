// The sites due for service as the installer meets them: the status bar's
// sentence at start (and none when nothing is due), "Obiekty" → "Przeglądy…"
// with its order, marks and filter, a double click into the register's
// window, and the site's term and visits in the register's window.

#include "ServiceFixture.h"

#include <QCheckBox>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>

namespace {

// Four sites: one overdue, one due in ten days, one far off, one serviced
// only when called (which the list leaves out).
class ServiceListTest : public ServiceTest {
protected:
    void AddSites() override {
        far = AddSite(QStringLiteral("Dalecy"), SiteConfiguration("1111"),
                      QStringLiteral("ul. Długa 1"));
        overdue = AddSite(QStringLiteral("Zaległy"), SiteConfiguration("2222"),
                          QStringLiteral("ul. Stara 2"));
        soon = AddSite(QStringLiteral("Bliski"), SiteConfiguration("3333"),
                       QStringLiteral("ul. Krótka 3"));
        called = AddSite(QStringLiteral("Na wezwanie"), SiteConfiguration("4444"));
        // A year and a month ago: overdue by about a month.
        overdueVisit = Today().addDays(-400);
        VisitOn(overdue.number, overdueVisit);
        // Due in ten days (the month's end may move it by a day or two).
        soonVisit = Today().addDays(10).addMonths(-12);
        VisitOn(soon.number, soonVisit);
        SetServiceMonths(called.number, 0);
    }
    int OverdueDays() const { return int(overdueVisit.addMonths(12).daysTo(Today())); }
    int SoonDays() const { return int(Today().daysTo(soonVisit.addMonths(12))); }

    TServiceListDialog& OpenList() {
        Service().ServiceListItem->trigger();
        TServiceListDialog* list = Service().ServiceList();
        EXPECT_NE(list, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list));
        return *list;
    }

    SiteSummary far, overdue, soon, called;
    QDate overdueVisit, soonVisit;
};

TEST_F(ServiceListTest, StatusBarSaysHowManyAreDueOnceTheWindowIsUp) {
    ASSERT_TRUE(WaitForCount());
    QLabel* due = Service().DueLabel();
    ASSERT_NE(due, nullptr);
    EXPECT_TRUE(due->isVisible());
    EXPECT_EQ(due->text(), QStringLiteral("Przeglądy: 1 po terminie, 1 w ciągu 30 dni"));
    EXPECT_EQ(due->parent(), window->StatusBar1);
}

TEST_F(ServiceListTest, ListsOverdueFirstThenDueThenTheRest) {
    TServiceListDialog& list = OpenList();
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Przeglądy"));
    EXPECT_EQ(Cells(list.Sites(), 0),
              (QStringList{QStringLiteral("Zaległy"), QStringLiteral("Bliski"),
                           QStringLiteral("Dalecy")}));
    EXPECT_EQ(list.SiteOf(0), overdue.number);
    // The term in words, the overdue one marked.
    const QStringList terms = Cells(list.Sites(), 4);
    EXPECT_EQ(terms[0], QStringLiteral("%1 dni po terminie").arg(OverdueDays()));
    EXPECT_EQ(terms[1], QStringLiteral("za %1 dni").arg(SoonDays()));
    EXPECT_EQ(terms[2], QStringLiteral("za %1 dni").arg(Today().daysTo(Today().addMonths(12))));
    EXPECT_FALSE(list.Sites()->item(0, 0)->icon().isNull());
    EXPECT_TRUE(list.Sites()->item(1, 0)->icon().isNull());
    EXPECT_NE(list.Sites()->item(0, 4)->foreground(), list.Sites()->item(2, 4)->foreground());
    EXPECT_TRUE(list.Sites()->item(1, 4)->font().bold());
    EXPECT_FALSE(list.Sites()->item(2, 4)->font().bold());
    EXPECT_EQ(Cells(list.Sites(), 2)[0], overdueVisit.toString(QStringLiteral("dd.MM.yyyy")));
    EXPECT_EQ(Cells(list.Sites(), 3)[0],
              overdueVisit.addMonths(12).toString(QStringLiteral("dd.MM.yyyy")));

    // "tylko do wykonania": the overdue and the due one.
    list.OnlyDue()->click();
    EXPECT_EQ(Cells(list.Sites(), 0),
              (QStringList{QStringLiteral("Zaległy"), QStringLiteral("Bliski")}));
    list.OnlyDue()->click();
    EXPECT_EQ(list.Sites()->rowCount(), 3);
}

TEST_F(ServiceListTest, DoubleClickOpensTheSiteInTheRegistersWindow) {
    TServiceListDialog& list = OpenList();
    const QRect cell = list.Sites()->visualItemRect(list.Sites()->item(1, 0));
    // As an item view takes a double click: a press on the row first.
    QTest::mouseClick(list.Sites()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(list.Sites()->viewport(), Qt::LeftButton, {}, cell.center());
    TRegisterWindow* registerWindow = Part().RegisterWindow();
    ASSERT_NE(registerWindow, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(registerWindow));
    EXPECT_EQ(registerWindow->ChosenSite(), soon.number);
}

TEST_F(ServiceListTest, RegistersWindowShowsTheTermAndTheVisits) {
    TRegisterWindow& w = OpenRegisterWindow();
    ASSERT_TRUE(w.ChooseSite(overdue.number));
    const QString details = w.Details()->text();
    EXPECT_TRUE(details.contains(QStringLiteral("Przeglądy: co 12 miesięcy")))
        << details.toStdString();
    EXPECT_TRUE(details.contains(overdueVisit.addMonths(12).toString(QStringLiteral("dd.MM.yyyy"))))
        << details.toStdString();
    EXPECT_TRUE(details.contains(QStringLiteral("%1 dni po terminie").arg(OverdueDays())));
    ASSERT_EQ(w.Visits()->rowCount(), 1);
    EXPECT_EQ(Cells(w.Visits(), 2), QStringList{QStringLiteral("przegląd okresowy")});
    EXPECT_EQ(Cells(w.Visits(), 4), QStringList{QStringLiteral("bez usterek")});
    EXPECT_EQ(Cells(w.Visits(), 5), QStringList{QStringLiteral("nie odczytano")});

    ASSERT_TRUE(w.ChooseSite(called.number));
    EXPECT_TRUE(
        w.Details()->text().contains(QStringLiteral("Przeglądy: bez przeglądów okresowych")));
    EXPECT_EQ(w.Visits()->rowCount(), 0);
}

TEST_F(ServiceListTest, TheSiteDialogEditsTheServiceInterval) {
    TRegisterWindow& w = OpenRegisterWindow();
    ASSERT_TRUE(w.ChooseSite(far.number));
    ASSERT_TRUE(DriveModal([&] { w.EditSiteClick(); },
                           [this](QWidget& dialog) {
                               auto* months =
                                   dialog.findChild<QSpinBox*>(QStringLiteral("SiteServiceMonths"));
                               ASSERT_NE(months, nullptr);
                               EXPECT_EQ(months->value(), 12);
                               months->setValue(6);
                               Click(dialog.findChild<QPushButton*>(QStringLiteral("SiteOk")));
                           }));
    auto site = Reg().Site(far.number);
    ASSERT_TRUE(site) << site.error();
    EXPECT_EQ(site->summary.details.serviceMonths, 6);
    EXPECT_EQ(site->summary.details.name, QStringLiteral("Dalecy")); // the rest as it was
}

// Nothing due: the status bar says nothing.
class NothingDueTest : public ServiceTest {
protected:
    void AddSites() override { AddSite(QStringLiteral("Nowy"), SiteConfiguration("1234")); }
};

TEST_F(NothingDueTest, StatusBarSaysNothing) {
    ASSERT_TRUE(WaitForCount());
    QLabel* due = Service().DueLabel();
    EXPECT_TRUE(!due || !due->isVisible()) << (due ? due->text().toStdString() : std::string());
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("ServiceDue")), due);
}

// No register at all: none is made to count in.
class NoRegisterTest : public ServiceTest {};

TEST_F(NoRegisterTest, NoRegisterFileIsMadeAtStart) {
    ASSERT_TRUE(WaitForCount());
    EXPECT_EQ(Service().DueLabel(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(RegisterFile()));
}

} // namespace

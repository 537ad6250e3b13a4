// The window on its screen: at the size it was drawn with where the screen
// has room, as large as the screen allows elsewhere, always wholly on it
// with its title bar, and then the tabs scroll and the log keeps its lines.

#include "ProgramStart.h"
#include "ScreenFit.h"
#include "WindowFixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

namespace {

TEST(PlaceOnScreen, KeepsTheSizeWhereItFitsAndStaysOnTheScreen) {
    const QSize wanted(743, 661);
    const QSize frame(10, 30);
    const struct {
        const char* name;
        QRect available;
        bool fits;
    } cases[] = {
        {"large screen", {0, 0, 1920, 1050}, true},
        {"1024 x 768", {0, 0, 1024, 768}, true},
        {"scale 1.5 on 1400 x 1000", {0, 0, 933, 667}, false},
        {"scale 2 on 1400 x 1000", {0, 0, 700, 500}, false},
        {"second screen under a panel", {1920, 32, 1280, 736}, true},
        {"smaller than the frame", {0, 0, 100, 20}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScreenPlace place = PlaceOnScreen(wanted, frame, c.available);
        const QRect framed(place.frameTopLeft, place.size + frame);
        EXPECT_EQ(place.size == wanted, c.fits);
        EXPECT_LE(place.size.width(), wanted.width());
        EXPECT_LE(place.size.height(), wanted.height());
        EXPECT_GE(framed.left(), c.available.left());
        EXPECT_GE(framed.top(), c.available.top()) << "the title bar stays on the screen";
        if (c.available.width() >= frame.width() + 1 && c.available.height() >= frame.height() + 1) {
            EXPECT_TRUE(c.available.contains(framed));
        }
        if (c.fits) {
            EXPECT_LE((framed.center() - c.available.center()).manhattanLength(), 2) << "centred";
        }
    }
}

using ScreenFit = WindowTest;

// A window that wants more room than its screen has (a small screen, a large
// scale factor) opens as large as the screen allows, wholly on it.
TEST_F(ScreenFit, WindowLargerThanTheScreenOpensWhollyOnIt) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    window->resize(available.size() + QSize(300, 300));
    ShowMainWindow(*window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return available.contains(window->frameGeometry()); }))
        << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
        << window->frameGeometry().width() << "x" << window->frameGeometry().height();
}

// Lower than it was drawn, the window takes the height from the tabs (whose
// page then scrolls) and leaves the log its lines and the band its place.
TEST_F(ScreenFit, LowWindowKeepsTheLogAndScrollsTheTabs) {
    ShowActive();
    window->resize(window->width(), 420);
    auto* basic = qobject_cast<QScrollArea*>(window->PageControl2->widget(0));
    ASSERT_NE(basic, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->PageControl2->height() < 440; }));
    EXPECT_TRUE(QTest::qWaitFor([basic] { return basic->verticalScrollBar()->maximum() > 0; }))
        << "the page scrolls";
    EXPECT_GE(window->GroupBox1->height(), window->GroupBox1->minimumHeight());
    EXPECT_TRUE(window->GroupBox1->isVisible());
    EXPECT_LE(window->GroupBox1->geometry().bottom(), window->centralWidget()->height());
    EXPECT_TRUE(window->CBcom->isVisible());
    EXPECT_GE(window->Bprogramuj->mapTo(window.get(), QPoint(0, 0)).y(), 0);
}

// At the size it was drawn with, the tabs have their height and no page
// shows a scroll bar.
TEST_F(ScreenFit, AtItsOwnSizeNothingScrolls) {
    ShowActive();
    for (int i = 0; i < window->PageControl2->count(); ++i) {
        window->PageControl2->setCurrentIndex(i);
        auto* area = qobject_cast<QScrollArea*>(window->PageControl2->widget(i));
        if (!area)
            continue; // "Wejścia" scrolls its eight inputs by design
        EXPECT_TRUE(QTest::qWaitFor([area] { return area->widget()->isVisible(); }));
        EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0) << i;
        EXPECT_EQ(area->verticalScrollBar()->maximum(), 0) << i;
    }
    EXPECT_EQ(window->PageControl2->height(), 440);
}

} // namespace

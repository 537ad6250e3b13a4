// The window on its screen: at the size it was drawn with where the screen
// has room, as large as the screen allows elsewhere, always wholly on it
// with its title bar, and then the tabs scroll and the log keeps its lines;
// every caption of the window shows whole.

#include "ProgramStart.h"
#include "ScreenFit.h"
#include "WindowFixture.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>

#include <memory>
#include <string>
#include <vector>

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

// What a caption needs to show whole: the room its widget asks for (a
// wrapped label: the height its width asks for), and for a group its title.
// An empty size for a widget with no caption.
QSize CaptionRoom(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->text().isEmpty())
            return {};
        return l->wordWrap() ? QSize(0, l->heightForWidth(l->width())) : l->sizeHint();
    }
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
        const QString text = static_cast<QAbstractButton*>(w)->text();
        if (text.isEmpty())
            return {};
        // The indicator, the space after it and the caption's lines.
        const QSize lines = w->fontMetrics().size(Qt::TextShowMnemonic, text);
        const int indicator = w->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w) +
                              w->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w);
        return {indicator + lines.width(), lines.height()};
    }
    if (auto* b = qobject_cast<QPushButton*>(w))
        return b->text().isEmpty() ? QSize() : b->sizeHint();
    if (auto* g = qobject_cast<QGroupBox*>(w)) {
        if (g->title().isEmpty())
            return {};
        // The title with a little room on both sides of it, as the frame draws it.
        const QSize title = g->fontMetrics().size(Qt::TextShowMnemonic, g->title());
        return {title.width() + 2 * g->fontMetrics().averageCharWidth(), title.height()};
    }
    return {};
}

// Why the widget's caption is cut; empty when it shows whole. A widget
// narrower or lower than its caption needs cuts it; so does a widget around
// it that is smaller than the place it gives the caption (up to the page
// of a scrolling area, which scrolls instead of cutting).
std::string CutOf(QWidget* w) {
    const QSize need = CaptionRoom(w);
    if (!need.isValid())
        return {};
    std::string text = w->objectName().toStdString() + " (" + w->metaObject()->className() + ")";
    if (w->width() < need.width() || w->height() < need.height())
        return text + " is " + std::to_string(w->width()) + "x" + std::to_string(w->height()) +
               ", its caption needs " + std::to_string(need.width()) + "x" +
               std::to_string(need.height());
    for (QWidget* inner = w; inner->parentWidget() && !inner->isWindow();
         inner = inner->parentWidget()) {
        QWidget* outer = inner->parentWidget();
        if (qobject_cast<QAbstractScrollArea*>(outer->parentWidget()))
            break; // outer is a scrolling area's viewport
        const QRect place(w->mapTo(outer, QPoint(0, 0)), w->size());
        if (!outer->rect().contains(place))
            return text + " is cut off by " + outer->objectName().toStdString() + " (" +
                   outer->metaObject()->className() + ")";
    }
    return {};
}

// The program's window as the installer gets it, its parts attached (the
// keyboard help gives captions their underlined letters): at its own size,
// every label, check box, button and group title on every tab, in the band
// and in the log shows its caption whole.
TEST(CaptionFit, EveryCaptionOfTheWindowShowsWhole) {
    std::unique_ptr<TGlownaF> window = CreateProgramWindows();
    ShowMainWindow(*window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    for (int i = 0; i < window->PageControl2->count(); ++i) {
        window->PageControl2->setCurrentIndex(i);
        QWidget* sheet = window->findChild<QWidget*>(QStringLiteral("TabSheet%1").arg(i + 1));
        ASSERT_NE(sheet, nullptr);
        const auto cuts = [&] {
            std::vector<std::string> found;
            for (QWidget* w : window->findChildren<QWidget*>())
                if (w->isVisible())
                    if (std::string cut = CutOf(w); !cut.empty())
                        found.push_back(std::move(cut));
            return found;
        };
        // A page's layouts settle over a few passes of the event loop once it is in front.
        if (QTest::qWaitFor([&] { return sheet->isVisible() && cuts().empty(); }))
            continue;
        ASSERT_TRUE(sheet->isVisible()) << i;
        for (const std::string& cut : cuts())
            ADD_FAILURE() << "tab " << i << ": " << cut;
    }
}

} // namespace

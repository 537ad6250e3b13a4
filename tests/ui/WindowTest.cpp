// The window's make-up that other parts of the program rely on: every
// control under its name with its kind and caption; the parents by
// which the reaction dialogs tell the button groups apart; the menus; the
// message log with its seven lines, wrapped, timed and copied.

#include "About.h"
#include "WindowFixture.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTime>

#include <algorithm>

namespace {

using Window = WindowTest;

TEST_F(Window, TabsInTheirOrder) {
    const char* titles[] = {"Podstawowe", "numery telefonów", "Wejścia", "Wejścia specjalne", "Wyjścia"};
    ASSERT_EQ(window->PageControl2->count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(window->PageControl2->tabText(i), QString::fromUtf8(titles[i]));
        // The tab's page is the sheet, or the scrolling area the sheet lives in.
        const QString sheet = QStringLiteral("TabSheet%1").arg(i + 1);
        QWidget* page = window->PageControl2->widget(i);
        EXPECT_TRUE(page->objectName() == sheet || page->findChild<QWidget*>(sheet)) << i;
    }
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tralvo v2.0"));
}

// The pages behind the first are measured only when their tab comes to the
// front: each must then fill the room of its tab at the window's own size,
// with every edit and button inside the page at a usable size and none lying
// over another.
TEST_F(Window, EveryPageIsLaidOutWhenItsTabComesToTheFront) {
    ShowActive();
    for (int i = 0; i < window->PageControl2->count(); ++i) {
        window->PageControl2->setCurrentIndex(i);
        // A page's new size travels up one layout per pass of the event loop.
        QWidget* sheet = window->findChild<QWidget*>(QStringLiteral("TabSheet%1").arg(i + 1));
        ASSERT_NE(sheet, nullptr) << i;
        EXPECT_TRUE(QTest::qWaitFor([sheet] { return sheet->size() == sheet->parentWidget()->size(); })) << i;
        QList<QRect> taken;
        for (QWidget* c : sheet->findChildren<QWidget*>()) {
            const bool control = qobject_cast<QLineEdit*>(c) || qobject_cast<QAbstractButton*>(c);
            // Spin fields' own edits and hidden controls are left out.
            if (!control || !c->isVisibleTo(sheet) || qobject_cast<QAbstractSpinBox*>(c->parentWidget()))
                continue;
            const QRect place(c->mapTo(sheet, QPoint(0, 0)), c->size());
            EXPECT_GE(c->width(), 20) << c->objectName().toStdString();
            EXPECT_GE(c->height(), 12) << c->objectName().toStdString();
            EXPECT_TRUE(place.left() >= 0 && place.right() < sheet->width()) << c->objectName().toStdString();
            for (const QRect& other : taken)
                EXPECT_FALSE(place.intersects(other)) << c->objectName().toStdString();
            taken << place;
        }
    }
}

// A window narrower and lower than its pages (a small screen, a large scale)
// cuts no control off: each page keeps the room its controls take and
// scrolls within its tab.
TEST_F(Window, NarrowedWindowScrollsEveryPage) {
    ShowActive();
    window->resize(420, 380);
    for (int i = 0; i < window->PageControl2->count(); ++i) {
        window->PageControl2->setCurrentIndex(i);
        QWidget* page = window->PageControl2->widget(i);
        auto* area = qobject_cast<QScrollArea*>(page);
        if (!area) // "Wejścia" has its scrolling area inside its page
            area = page->findChild<QScrollArea*>();
        ASSERT_NE(area, nullptr) << i;
        QWidget* content = area->widget();
        EXPECT_TRUE(QTest::qWaitFor([&] {
            const QSize needed = content->minimumSizeHint();
            return content->isVisible() && content->width() >= needed.width() && content->height() >= needed.height();
        })) << i;
        // Wider or higher than the room it has, the page scrolls to its far edge.
        EXPECT_EQ(area->horizontalScrollBar()->maximum(), std::max(0, content->width() - area->viewport()->width())) << i;
        EXPECT_EQ(area->verticalScrollBar()->maximum(), std::max(0, content->height() - area->viewport()->height())) << i;
        for (QWidget* c : content->findChildren<QWidget*>()) {
            const bool control = qobject_cast<QLineEdit*>(c) || qobject_cast<QAbstractButton*>(c);
            if (!control || !c->isVisibleTo(content) || qobject_cast<QAbstractSpinBox*>(c->parentWidget()))
                continue;
            const QRect place(c->mapTo(content, QPoint(0, 0)), c->size());
            EXPECT_TRUE(content->rect().contains(place)) << c->objectName().toStdString() << " cut off";
        }
        if (i == 0) {
            // "Podstawowe" is wider than that: "Clip od nieznanego numeru" is reached by scrolling.
            EXPECT_GT(area->horizontalScrollBar()->maximum(), 0);
            auto* unknown = content->findChild<QWidget*>(QStringLiteral("GroupBox9"));
            ASSERT_NE(unknown, nullptr);
            EXPECT_TRUE(content->rect().contains(QRect(unknown->mapTo(content, QPoint(0, 0)), unknown->size())));
        }
    }
    // The log keeps its lines and stays below the tabs.
    EXPECT_GE(window->GroupBox1->height(), window->GroupBox1->minimumHeight());
    EXPECT_GE(window->GroupBox1->y(), window->PageControl2->geometry().bottom());
}

// The typing limits and the ranges of the spin fields are the catalogue's:
// CatalogueWindowTest types into every box and sets every spin field.

TEST_F(Window, ReactionButtonsSitWhereTheDialogsLookForThem) {
    window->show();
    const struct {
        QString pattern; // %1 slot, %2 reaction
        std::vector<int> numbers;
        QString parent;
        bool shown;
    } groups[] = {
        {"BB_ConfigNumerWe%1Re%2", {1, 2, 3, 4, 5, 6, 7, 8}, "ScrollBox1", true},
        {"BBConfigWorkWe%1Re%2", {1, 2, 3, 4, 5, 6, 7, 8}, "ScrollBox1", true},
        {"BB_ConfigNumerSpecWe%1Re%2", {3, 5}, "TabSheet4", true},
        {"BBConfigWorkSpecWe%1Re%2", {3, 5}, "TabSheet4", true},
        {"BB_ConfigNumerSpecWe%1Re%2", {4, 6}, "TabSheet4", false},
        {"BBConfigWorkSpecWe%1Re%2", {4, 6}, "TabSheet4", false},
        {"BBConfigWorkSpecWe%1Re%2", {1, 2}, "GroupBox11", true},
    };
    for (const auto& g : groups)
        for (int n : g.numbers)
            for (int r = 1; r <= 2; ++r) {
                const QString name = g.pattern.arg(n).arg(r);
                auto* b = Found<QPushButton>(name);
                ASSERT_NE(b, nullptr);
                EXPECT_EQ(b->parentWidget()->objectName(), g.parent) << name.toStdString();
                EXPECT_EQ(!b->isHidden(), g.shown) << name.toStdString();
            }
}

TEST_F(Window, CaptionsThatNameTheEdge) {
    const struct {
        QString name;
        QString caption;
    } cases[] = {
        {"BB_ConfigNumerWe1Re1", "podanie masy"},     {"BB_ConfigNumerWe1Re2", "zanik masy"},
        {"BB_ConfigNumerWe4Re1", "podanie +12V"},     {"BB_ConfigNumerWe8Re2", "zanik +12V"},
        {"BB_ConfigNumerSpecWe3Re1", "podanie masy"}, {"BB_ConfigNumerSpecWe5Re1", "zanik masy"},
        {"BB_ConfigNumerSpecWe5Re2", "podanie masy"}, {"BBConfigWorkWe2Re1", "CLIP/SMS"},
        {"BBConfigWorkSpecWe3Re2", "SMS/CLIP"},       {"BBConfigWorkSpecWe1Re1", "załączone"},
        {"BBConfigWorkSpecWe2Re2", "wyłączone"},      {"Bprogramuj", "programuj"},
        {"BBload", "Odczyt ustawień."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Found<QPushButton>(c.name)->text(), c.caption) << c.name.toStdString();
    const char* clip[] = {"Załącz Wy 1", "Załącz Wy 2", "Wyłącz Wy 1", "Wyłącz Wy 2",
                          "Zmień stan na Wy 1", "Zmień stan na Wy 2", "Odeślij raport do użytkownika 1"};
    for (int d = 0; d < 7; ++d)
        for (const char* prefix : {"ChbClipVerif", "ChBClipNotVerif"})
            EXPECT_EQ(Check(prefix + QString::number(d))->text(), QString::fromUtf8(clip[d]));
    window->show();
    EXPECT_TRUE(Check("ChBClipNotVerif7")->isHidden());
    EXPECT_FALSE(Check("ChbClipVerif7")->isHidden());
}

TEST_F(Window, ControlsAreFoundInAnyLetterCase) {
    EXPECT_EQ(window->Control<TEdit>("etsms_we3_re2"), window->Control<TEdit>("ETSMS_We3_Re2"));
    EXPECT_NE(window->Control<TEdit>("ENRUSER1"), nullptr);
    EXPECT_EQ(window->Control<TSpinEdit>("EPin"), nullptr) << "a control of another kind";
    EXPECT_EQ(window->Control<QWidget>("NoSuchControl"), nullptr);
}

// The window's own menus, as it offers them with no part attached; the
// parts' items join them in the program (DesktopFilesTest).
TEST_F(Window, MenusCarryTheirItems) {
    QStringList items;
    for (QAction* top : window->menuBar()->actions()) {
        items << top->text();
        for (QAction* a : top->menu()->actions()) {
            items << (a->isSeparator() ? QStringLiteral("-") : a->text());
            if (a->menu())
                for (QAction* sub : a->menu()->actions())
                    items << sub->text();
        }
    }
    EXPECT_EQ(items, (QStringList{"Plik", "Odczytaj ...", "Zapisz jako ...", "-", "Wyjscie", "Pomoc",
                                  "O programie", "Rozwiązywanie problemów", "Kontakt z działem technicznym"}));
}

TEST_F(Window, WyjscieClosesTheWindowAtOnce) {
    ShowActive();
    window->Wyjscie1->trigger();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(Window, AboutBoxIsShownModally) {
    window->AboutBox = new TAboutBox(window.get());
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<TAboutBox*>(QApplication::activeModalWidget());
        shown = box != nullptr;
        if (!box)
            return;
        EXPECT_EQ(box->windowTitle(), QStringLiteral("About"));
        EXPECT_EQ(box->findChild<QLabel*>("ProductName")->text(), QStringLiteral("Velotar"));
        EXPECT_EQ(box->findChild<QLabel*>("Version")->text(), QStringLiteral("Version 0.9"));
        QTest::mouseClick(box->OKButton, Qt::LeftButton);
    });
    window->Oprogramie1->trigger();
    EXPECT_TRUE(shown);
}

TEST_F(Window, LogKeepsTheSevenNewestLines) {
    for (int i = 1; i <= 8; ++i)
        window->AddLogLine(QString::number(i));
    auto lines = [this] {
        QStringList l;
        for (int i = 0; i < window->ListBox1->count(); ++i)
            l << window->ListBox1->item(i)->text();
        return l;
    };
    EXPECT_EQ(lines(), (QStringList{"2", "3", "4", "5", "6", "7", "8"}));
    const int index = window->AddLogLine(QStringLiteral("9"));
    EXPECT_EQ(index, 6);
    EXPECT_EQ(lines(), (QStringList{"3", "4", "5", "6", "7", "8", "9"}));
    window->ReplaceLogLine(index, QStringLiteral("Postęp: 50% ##"));
    EXPECT_EQ(lines().last(), QStringLiteral("Postęp: 50% ##"));
}

using MessageLog = WindowTest;

// However long the lines and however narrow the log, the newest line is
// wholly in view: lines wrap (the progress marks inside their run of "#"),
// and no horizontal scroll bar covers the last one.
TEST_F(MessageLog, NewestLineIsWhollyInView) {
    ShowActive();
    QListWidget* log = window->ListBox1;
    const QString marks = QStringLiteral("Postęp: 96% ") + QString(50, u'#');
    const QString lost = QStringLiteral("Programowanie przerwane: Połączenie z modułem przez port /dev/ttyUSB0 "
                                        "zostało przerwane (Inappropriate ioctl for device). Sprawdź przewód i "
                                        "zasilanie modułu.");
    for (const int width : {743, 420, 260}) {
        SCOPED_TRACE(width);
        window->resize(width, window->height());
        log->clear();
        for (int i = 0; i < 6; ++i)
            window->AddLogLine(i % 2 ? lost : marks);
        const QString last = width == 420 ? marks : lost;
        window->AddLogLine(last);
        QListWidgetItem* newest = log->item(log->count() - 1);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return log->viewport()->rect().contains(log->visualItemRect(newest));
        })) << log->visualItemRect(newest).y() << " in " << log->viewport()->height();
        EXPECT_FALSE(log->horizontalScrollBar()->isVisible());
        // Wrapped, the row is as wide as the log and tall enough for the text.
        const QRect row = log->visualItemRect(newest);
        EXPECT_LE(row.width(), log->viewport()->width());
        EXPECT_GE(row.height() * row.width(), log->fontMetrics().horizontalAdvance(last) * log->fontMetrics().height() * 9 / 10);
    }
}

TEST_F(MessageLog, NoLineIsSelectedUnlessTheInstallerSelectsIt) {
    ShowActive();
    QListWidget* log = window->ListBox1;
    for (int i = 1; i <= 9; ++i) // the oldest lines go
        window->AddLogLine(QStringLiteral("linia %1").arg(i));
    log->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([log] { return log->hasFocus(); }));
    EXPECT_TRUE(log->selectedItems().isEmpty());
    QTest::mouseClick(log->viewport(), Qt::LeftButton, {}, log->visualItemRect(log->item(2)).center());
    ASSERT_EQ(log->selectedItems().size(), 1);
    EXPECT_EQ(log->selectedItems().first()->text(), QStringLiteral("linia 5"));
}

// The time a line got its text shows on hover: two equal lines can be told apart.
TEST_F(MessageLog, EachLineShowsItsTimeOnHover) {
    const QString before = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    const int index = window->AddLogLine(QStringLiteral("Brak oprowiedzi z modułu."));
    window->ReplaceLogLine(index, QStringLiteral("Brak oprowiedzi z modułu."));
    const QString after = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    const QString shown = window->ListBox1->item(index)->toolTip();
    ASSERT_TRUE(QTime::fromString(shown, QStringLiteral("HH:mm:ss")).isValid()) << shown.toStdString();
    // Between the two readings of the clock (or across midnight).
    EXPECT_TRUE(before <= after ? before <= shown && shown <= after : shown >= before || shown <= after)
        << shown.toStdString();
}

// Ctrl+C and "Kopiuj" of the context menu copy the selected lines, or all of them.
TEST_F(MessageLog, CopyGivesTheLinesText) {
    ShowActive();
    QListWidget* log = window->ListBox1;
    const QStringList lines = {QStringLiteral("Rozpoczęcie programowania."), QStringLiteral("postęp: "),
                               QStringLiteral("Brak oprowiedzi z modułu.")};
    for (const QString& line : lines)
        window->AddLogLine(line);
    QAction* kopiuj = nullptr;
    for (QAction* a : log->actions())
        if (a->text() == QStringLiteral("Kopiuj"))
            kopiuj = a;
    ASSERT_NE(kopiuj, nullptr);
    EXPECT_EQ(log->contextMenuPolicy(), Qt::ActionsContextMenu);

    QApplication::clipboard()->clear();
    log->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([log] { return log->hasFocus(); }));
    QTest::keyClick(log, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), lines.join(u'\n'));

    log->item(0)->setSelected(true);
    log->item(2)->setSelected(true);
    QApplication::clipboard()->clear();
    kopiuj->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), lines[0] + u'\n' + lines[2]);
}

TEST_F(Window, TransferButtonsAreSwitchedTogether) {
    window->SetTransferButtonsEnabled(false);
    EXPECT_FALSE(window->Bprogramuj->isEnabled());
    EXPECT_FALSE(window->BBload->isEnabled());
    window->SetTransferButtonsEnabled(true);
    EXPECT_TRUE(window->Bprogramuj->isEnabled());
    EXPECT_TRUE(window->BBload->isEnabled());
}

} // namespace

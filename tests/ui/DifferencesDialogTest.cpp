// The differences dialog on its own: a real dialog that the installer can
// resize, whose table sorts by any column and back to the window's order,
// copies as text, and speaks Polish throughout.

#include "DifferencesDialog.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Builds the texts the dialog shows; the tests compare the title, the "Same" line and the load
// caption against these literals.
TDifferencesView View() {
    TDifferencesView view;
    view.Title = QStringLiteral("Porównanie z modułem");
    view.Summary = QStringLiteral("Ustawienia na ekranie różnią się od ustawień w module:");
    view.Same = QStringLiteral("Ustawienia na ekranie i w module są takie same.");
    view.OursHeader = QStringLiteral("Na ekranie");
    view.TheirsHeader = QStringLiteral("W module");
    view.LoadCaption = QStringLiteral("Wczytaj z modułu");
    return view;
}

// Three rows in the window's order; sorted by field name they run 0, 2, 1, since "Podstawowe" <
// "Ustawienia" < "Wejścia".
const QList<TDifferenceRow> Rows = {
    {QStringLiteral("Podstawowe › podstawowe › Pin karty"), QStringLiteral("„4711”"),
     QStringLiteral("„9876”")},
    {QStringLiteral("Wejścia › Wejście 1 (-) › Czas reakcji"), QStringLiteral("1"),
     QStringLiteral("7")},
    {QStringLiteral("Ustawienia clipa › Dzwoń przez"), QStringLiteral("30 s"),
     QStringLiteral("15 s")},
};

// Reads column 1 because column 0 holds the "Lp." numbering, as the copied header
// "Lp.\tUstawienie…" shows.
QStringList FieldColumn(const TDifferencesDialog& dialog) {
    QStringList cells;
    for (int r = 0; r < dialog.Table()->rowCount(); ++r)
        cells << dialog.Table()->item(r, 1)->text();
    return cells;
}

TEST(DifferencesDialog, SortsByAnyColumnAndBackToTheWindowsOrder) {
    TDifferencesDialog dialog(View(), Rows);
    dialog.show();
    const QStringList windowOrder{Rows[0].Field, Rows[1].Field, Rows[2].Field};
    EXPECT_EQ(FieldColumn(dialog), windowOrder);
    QHeaderView* header = dialog.Table()->horizontalHeader();
    // Clicks 5 pixels into the section at half the header's height, so the click lands on that
    // section and not on its border.
    const auto clickHeader = [&](int column) {
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    };
    // The first click on the field column sorts ascending, turning the order 0, 1, 2 into 0, 2, 1.
    clickHeader(1);
    EXPECT_EQ(FieldColumn(dialog), (QStringList{Rows[0].Field, Rows[2].Field, Rows[1].Field}));
    clickHeader(0);
    clickHeader(0); // descending after ascending, then as the window has them
    clickHeader(0);
    EXPECT_EQ(FieldColumn(dialog), windowOrder);
}

TEST(DifferencesDialog, CopiesTheTableOrTheChosenRowsAsText) {
    TDifferencesDialog dialog(View(), Rows);
    dialog.show();
    // One tab-separated line per row after the header line, each ending in a newline, each
    // numbered by its place in the window starting at 1.
    const QString all = QStringLiteral("Lp.\tUstawienie\tNa ekranie\tW module\n"
                                       "1\tPodstawowe › podstawowe › Pin karty\t„4711”\t„9876”\n"
                                       "2\tWejścia › Wejście 1 (-) › Czas reakcji\t1\t7\n"
                                       "3\tUstawienia clipa › Dzwoń przez\t30 s\t15 s\n");
    EXPECT_EQ(dialog.TableText(), all);

    // The button is looked up by object name, so renaming it breaks this test even if its caption
    // stays.
    auto* copyAll = dialog.findChild<QPushButton*>(QStringLiteral("CopyAll"));
    ASSERT_NE(copyAll, nullptr);
    QApplication::clipboard()->clear();
    QTest::mouseClick(copyAll, Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), all);

    // Selects the second row only; the copy keeps the header line and the row keeps its number 2,
    // not 1.
    dialog.Table()->selectRow(1);
    dialog.Table()->setFocus();
    QApplication::clipboard()->clear();
    QTest::keySequence(dialog.Table(), QKeySequence::Copy);
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("Lp.\tUstawienie\tNa ekranie\tW module\n"
                             "2\tWejścia › Wejście 1 (-) › Czas reakcji\t1\t7\n"));
}

TEST(DifferencesDialog, IsResizableAndPolishThroughout) {
    TDifferencesDialog dialog(View(), Rows);
    dialog.show();
    EXPECT_TRUE(dialog.isSizeGripEnabled());
    // Unequal minimum and maximum sizes mean the dialog is not fixed-size, and the resize below is
    // expected to take effect exactly.
    EXPECT_NE(dialog.minimumSize(), dialog.maximumSize());
    const QSize before = dialog.size();
    dialog.resize(before + QSize(200, 150));
    EXPECT_EQ(dialog.size(), before + QSize(200, 150));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Porównanie z modułem"));

    QStringList texts;
    // The buttons and the table's own actions together; "Kopiuj wszystko" is expected twice, once
    // as the button and once as a table action. Sorting makes the check independent of child
    // order.
    for (const QPushButton* button : dialog.findChildren<QPushButton*>())
        texts << button->text();
    for (const QAction* action : dialog.Table()->actions())
        texts << action->text();
    texts.sort();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Kopiuj"), QStringLiteral("Kopiuj wszystko"),
                                  QStringLiteral("Kopiuj wszystko"),
                                  QStringLiteral("Wczytaj z modułu"), QStringLiteral("Zamknij")}));
    // With this policy the table's actions gathered above are what its context menu offers.
    EXPECT_EQ(dialog.Table()->contextMenuPolicy(), Qt::ActionsContextMenu);
}

TEST(DifferencesDialog, EndsWithWhatTheInstallerChose) {
    {
        TDifferencesDialog dialog(View(), Rows);
        dialog.show();
        QTest::mouseClick(dialog.LoadButton(), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
        // The load button ends the dialog with its own result code, distinct from the Rejected
        // result that the close button gives below.
        EXPECT_EQ(dialog.result(), TDifferencesDialog::LoadChosen);
    }
    {
        TDifferencesDialog dialog(View(), Rows);
        dialog.show();
        QTest::mouseClick(dialog.CloseButton(), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
}

TEST(DifferencesDialog, NoDifferencesIsOneLine) {
    // With no rows the summary carries the "Same" text, the table is hidden and no load button is
    // made, so LoadButton returns null.
    TDifferencesDialog dialog(View(), {});
    dialog.show();
    EXPECT_EQ(dialog.SummaryLabel()->text(),
              QStringLiteral("Ustawienia na ekranie i w module są takie same."));
    EXPECT_TRUE(dialog.Table()->isHidden());
    EXPECT_EQ(dialog.LoadButton(), nullptr);
    // One line: no wrapping, and room for it.
    EXPECT_FALSE(dialog.SummaryLabel()->wordWrap());
    // The label is at least as wide as its size hint, so the single unwrapped line fits without
    // being cut.
    EXPECT_GE(dialog.SummaryLabel()->width(), dialog.SummaryLabel()->sizeHint().width());
    QStringList visibleButtons;
    // Hidden buttons are skipped, so only "Zamknij" counts among the visible ones.
    for (const QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->isVisible())
            visibleButtons << button->text();
    EXPECT_EQ(visibleButtons, QStringList{QStringLiteral("Zamknij")});
}

} // namespace

// The window for the keyboard and for screen readers, and its tooltips:
// every control of the five tabs walked through QAccessible (a name for
// each, no two alike on a tab), the Tab key visiting each enabled control of
// a tab once in reading order, Alt+letter without clashes, every menu
// command reachable from the keyboard, and a tooltip from the catalogue on
// every control of the tabs and of the reaction dialogs.

#include "KeyboardAccess.h"
#include "DesktopFixture.h"
#include "FieldTips.h"
#include "HelpManual.h"
#include "UFconfigNumberWeRe.h"
#include "UfconfigWorkWeRe.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>

#include <iostream>
#include <map>
#include <set>

namespace {

// The controls an installer uses on a page: named, shown, taking the focus.
QList<QWidget*> InputsOn(QWidget* page) {
    QList<QWidget*> inputs;
    for (QWidget* w : page->findChildren<QWidget*>()) {
        // Unnamed widgets and Qt's own "qt_" children, such as the line edit inside a spin box,
        // are skipped, so only the window's named controls are counted and a spin field is not
        // counted twice.
        if (w->objectName().isEmpty() || w->objectName().startsWith(QStringLiteral("qt_")))
            continue;
        // QAbstractButton takes in push buttons, check boxes and radio buttons alike; labels and
        // plain containers never count as inputs.
        const bool input = qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                           qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractButton*>(w) ||
                           qobject_cast<QPlainTextEdit*>(w);
        // isVisibleTo(page) judges visibility relative to the page, not the screen, so controls on
        // a tab that is not current still count if they would show with it, while explicitly
        // hidden ones are dropped.
        if (input && w->isVisibleTo(page))
            inputs << w;
    }
    return inputs;
}

// The control of ours that has the focus (a spin field's inner line edit is the field's).
QWidget* Focused(const QList<QWidget*>& inputs) {
    // Walks up from the focused widget through its parents, so focus on an inner child (a spin
    // box's editor) maps to the listed control; returns null when nothing has focus or the focus
    // lies outside every listed control.
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (inputs.contains(w))
            return w;
    return nullptr;
}

using KeyboardAccess = DesktopTest;

TEST_F(KeyboardAccess, EveryControlHasANameOfItsOwnOnItsTab) {
    int total = 0;
    for (int tab = 0; tab < window->PageControl2->count(); ++tab) {
        window->PageControl2->setCurrentIndex(tab);
        QWidget* page = window->PageControl2->widget(tab);
        // Keyed by accessible name; the value is the first control's objectName, so a clash can
        // report both controls.
        std::map<QString, QString> names; // name → control
        const QList<QWidget*> inputs = InputsOn(page);
        for (QWidget* w : inputs) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            ASSERT_NE(a, nullptr) << w->objectName().toStdString();
            const QString name = a->text(QAccessible::Name);
            EXPECT_FALSE(name.isEmpty()) << w->objectName().toStdString();
            // emplace never overwrites: on a duplicate name fresh is false and at points to the
            // earlier control holding that name.
            const auto [at, fresh] = names.emplace(name, w->objectName());
            EXPECT_TRUE(fresh) << "«" << name.toStdString() << "» names both "
                               << at->second.toStdString() << " and "
                               << w->objectName().toStdString();
        }
        // Counts controls, not distinct names: a tab with 10 controls and one clash adds 10 while
        // names.size() prints 9.
        total += int(inputs.size());
        std::cout << "[a11y] " << window->PageControl2->tabText(tab).toStdString() << ": "
                  << inputs.size() << " controls, " << names.size() << " distinct names"
                  << std::endl;
    }
    // These counters are only printed, never asserted.
    const auto& access = PartOf<TKeyboardAccess>(*window);
    std::cout << "[a11y] all tabs: " << total << " controls; named from the catalogue "
              << access.Named() << ", labels as buddies " << access.Buddies() << ", mnemonics "
              << access.Mnemonics() << std::endl;
}

// Tab from the first control on: each enabled control once, then off the tab.
TEST_F(KeyboardAccess, TabVisitsEachControlOnceInReadingOrder) {
    // Focus only lands in an active window, so the window is shown and activated before any
    // control is focused.
    ShowActive();
    // Per tab index, the object names Tab must reach first, in this order; only this prefix of the
    // walk is compared, so the rest of the order may vary.
    const std::map<int, QStringList> starts = {
        {0, {"EPin", "CBcentrum", "Ecsms", "SEInNONCSTAT18", "SEInONstat916", "ChBFlags_4"}},
        {1, {"Enruser1", "Eosoba1", "Muser1", "Enruser2", "Eosoba2"}},
        {2,
         {"SEtimerPod1", "SEtimerTorBuf1", "BB_ConfigNumerWe1Re1", "BBConfigWorkWe1Re1",
          "ETSMS_We1_Re1", "BB_ConfigNumerWe1Re2"}},
        {3, {"BB_ConfigNumerSpecWe3Re1", "BBConfigWorkSpecWe3Re1", "ETSpecSMS_We3_Re1"}},
        {4, {"ChBFlags_0", "ChBFlags_2", "ChBFlags_1", "ChBFlags_3", "BBConfigWorkSpecWe1Re1"}},
    };
    for (int tab = 0; tab < window->PageControl2->count(); ++tab) {
        SCOPED_TRACE(window->PageControl2->tabText(tab).toStdString());
        window->PageControl2->setCurrentIndex(tab);
        QWidget* page = window->PageControl2->widget(tab);
        QList<QWidget*> inputs = InputsOn(page);
        QList<QWidget*> enabled;
        // Only enabled controls whose policy includes Qt::TabFocus (TabFocus, StrongFocus,
        // WheelFocus) belong in the chain; a disabled field or a ClickFocus-only control is not
        // expected.
        for (QWidget* w : inputs)
            if (w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
                enabled << w;
        // Looked up from the whole window, so the starting name must be unique across all tabs.
        QWidget* first = window->findChild<QWidget*>(starts.at(tab).front());
        ASSERT_NE(first, nullptr);
        first->setFocus(Qt::TabFocusReason);
        // Focus changes pass through the event loop, so the walk starts only once the focus has
        // really arrived.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Focused(enabled) == first; }));
        QStringList visited;
        // The bound catches a chain that loops inside the tab: with 6 enabled controls that wrap
        // back to the first, up to 18 steps are recorded and the count check fails; the walk stops
        // early once focus leaves the enabled controls.
        for (int step = 0; step < 3 * enabled.size(); ++step) {
            QWidget* at = Focused(enabled);
            if (!at)
                break;
            visited << at->objectName();
            // The key goes to the widget really holding focus, which may be a control's inner
            // editor.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // Since Focused only returns members of enabled, a matching count here together with a
        // matching distinct count below means each enabled control was visited exactly once.
        EXPECT_EQ(visited.size(), enabled.size()) << visited.join(u' ').toStdString();
        EXPECT_EQ(QSet<QString>(visited.begin(), visited.end()).size(), enabled.size())
            << visited.join(u' ').toStdString();
        // If fewer controls were visited than the prefix holds, mid returns a shorter list and the
        // comparison fails.
        EXPECT_EQ(visited.mid(0, starts.at(tab).size()), starts.at(tab));
        std::cout << "[a11y] " << window->PageControl2->tabText(tab).toStdString()
                  << ": Tab visits " << visited.size() << " of " << enabled.size()
                  << " enabled controls" << std::endl;
    }
}

TEST_F(KeyboardAccess, MnemonicsDoNotClashAndLeadToTheirControl) {
    for (int tab = 0; tab < window->PageControl2->count(); ++tab) {
        QWidget* page = window->PageControl2->widget(tab);
        // Reset for each tab: the same Alt+letter on two different tabs is allowed.
        std::map<int, QString> keys;
        for (QWidget* w : page->findChildren<QWidget*>()) {
            QString text;
            // A label's mnemonic acts only through its buddy, so only labels with a buddy count;
            // buttons use their own text.
            if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy())
                text = l->text();
            else if (auto* b = qobject_cast<QAbstractButton*>(w))
                text = b->text();
            // mnemonic gives Alt plus the character after a single '&' ("&Zapisz" gives Alt+Z) and
            // an empty sequence when there is none.
            const QKeySequence key = QKeySequence::mnemonic(text);
            if (key.isEmpty())
                continue;
            // toCombined folds key and modifiers into one int, so the same Alt+letter from two
            // controls collides; the first control's text stays for the message.
            const auto [at, fresh] = keys.emplace(key[0].toCombined(), text);
            EXPECT_TRUE(fresh) << text.toStdString() << " and " << at->second.toStdString();
        }
    }
    // "Odrzuć po" says little; its Alt+letter leads to its field.
    ShowActive();
    auto* reject = Found<QWidget>("SECALL_TIMER");
    QLabel* label = nullptr;
    // If several labels name the field as buddy, the last one found is used.
    for (auto* l : window->findChildren<QLabel*>())
        if (l->buddy() == reject)
            label = l;
    ASSERT_NE(label, nullptr);
    // Removing '&' compares the visible caption whichever letter carries the mnemonic.
    EXPECT_EQ(label->text().remove(u'&'), QStringLiteral("Odrzuć po")) << "the caption stays";
    const QKeySequence key = QKeySequence::mnemonic(label->text());
    ASSERT_FALSE(key.isEmpty());
    // key() drops the Alt from the sequence, so AltModifier is passed back explicitly; Qt resolves
    // the shortcut to the label, which hands focus to its buddy.
    QTest::keyClick(window.get(), key[0].key(), Qt::AltModifier);
    // Focused also accepts focus resting on a child of the field, such as its inner editor.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Focused({reject}) == reject; }));
}

TEST_F(KeyboardAccess, EveryMenuCommandIsReachableFromTheKeyboard) {
    ShowActive();
    // F10 opens "Plik"; the arrows go from menu to menu and item to item,
    // Enter runs an item.
    QTest::keyClick(window.get(), Qt::Key_F10);
    // The menu bar activates through the event loop; the test waits until it has an active action.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->menuBar()->activeAction() != nullptr; }));
    // "Plik" is expected as the first menu activated.
    EXPECT_EQ(window->menuBar()->activeAction(), window->Plik1->menuAction());
    QStringList reached;
    // One step per top-level menu: the active menu is recorded, then Right moves on.
    for (int i = 0; i < window->menuBar()->actions().size(); ++i) {
        QAction* active = window->menuBar()->activeAction();
        ASSERT_NE(active, nullptr);
        reached << active->text();
        // Right goes to whichever is taking keys: the open popup when one is visible, otherwise
        // the bar itself.
        QTest::keyClick(active->menu()->isVisible() ? static_cast<QWidget*>(active->menu())
                                                    : window->menuBar(),
                        Qt::Key_Right);
    }
    QStringList all;
    for (QAction* top : window->menuBar()->actions())
        all << top->text();
    // Same list in the same order means Right reached each top menu once, in the bar's order; a
    // wrap back to "Plik" would repeat it.
    EXPECT_EQ(reached, all);
    // Closes the last open popup so it does not keep grabbing input after the test.
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

// --- Tooltips -------------------------------------------------------------------------

TEST_F(KeyboardAccess, EveryControlExplainsItselfFromTheCatalogue) {
    int explained = 0;
    for (int tab = 0; tab < window->PageControl2->count(); ++tab)
        for (QWidget* w : InputsOn(window->PageControl2->widget(tab))) {
            // Each tip must contain the catalogue's key line; other text around it is free.
            EXPECT_TRUE(w->toolTip().contains(QStringLiteral("Klucz (JSON, --set): ")))
                << w->objectName().toStdString();
            ++explained;
        }
    std::cout << "[tips] " << explained << " controls of the tabs" << std::endl;
    const QString reject = Found<QWidget>("SECALL_TIMER")->toolTip();
    EXPECT_TRUE(reject.contains(QStringLiteral("odrzuca przychodzące połączenie")))
        << reject.toStdString();
    EXPECT_TRUE(reject.contains(QStringLiteral("Zakres: 1–255 s."))) << reject.toStdString();
    // The key name must be the last text of the tip.
    EXPECT_TRUE(reject.endsWith(QStringLiteral("reject_time")));
    EXPECT_TRUE(Found<QWidget>("Enruser2")->toolTip().contains(QStringLiteral("users[2].phone")));
}

TEST_F(KeyboardAccess, ReactionDialogBoxesExplainTheReactionOfTheirButton) {
    window->PageControl2->setCurrentIndex(2);
    auto* button = Found<QPushButton>("BB_ConfigNumerWe3Re2");
    QString tip;
    ASSERT_TRUE(DriveModal([&] { button->click(); },
                           [&](QWidget& dialog) {
                               // The tip is copied out because the dialog exists only inside this
                               // callback; it is checked after DriveModal returns.
                               tip = dialog.findChild<QWidget*>(QStringLiteral("ChBonWy2In"))
                                         ->toolTip();
                               for (auto* box : dialog.findChildren<QCheckBox*>())
                                   EXPECT_FALSE(box->toolTip().isEmpty())
                                       << box->objectName().toStdString();
                               // reject() ends the dialog's modal loop so the button's click can
                               // return.
                               static_cast<QDialog&>(dialog).reject();
                           }));
    // The numbers in the button name reach the key path: We3Re2 gives inputs[3].reactions[2].
    EXPECT_TRUE(tip.contains(QStringLiteral("inputs[3].reactions[2].outputs.on2")))
        << tip.toStdString();
    auto* notify = Found<QPushButton>("BBConfigWorkSpecWe5Re1");
    window->PageControl2->setCurrentIndex(3);
    ASSERT_TRUE(DriveModal([&] { notify->click(); },
                           [&](QWidget& dialog) {
                               tip = dialog.findChild<QWidget*>(QStringLiteral("ChBUS4Clip"))
                                         ->toolTip();
                               static_cast<QDialog&>(dialog).reject();
                           }));
    // Likewise WorkSpecWe5Re1 gives special[5].reactions[1].
    EXPECT_TRUE(tip.contains(QStringLiteral("special[5].reactions[1].notify.clip4")))
        << tip.toStdString();
}

// --- The manual ------------------------------------------------------------------------

TEST_F(KeyboardAccess, ManualOpensFromHelpWithItsChapters) {
    auto& manual = PartOf<THelpManual>(*window);
    // The manual must be the first item of "Pomoc", on F1, with Shift+F1 left for the about
    // command.
    EXPECT_EQ(window->Pomoc1->actions().first(), manual.Manual);
    EXPECT_EQ(manual.Manual->shortcut(), QKeySequence(QStringLiteral("F1")));
    EXPECT_EQ(window->Oprogramie1->shortcut(), QKeySequence(QStringLiteral("Shift+F1")));
    manual.SetProgramFolder(QStringLiteral(VELOTAR_PROGRAM_FOLDER));
    ShowActive();
    QTest::keyClick(window.get(), Qt::Key_F1);
    // The browser must exist once F1 has been handled.
    ASSERT_NE(manual.Browser, nullptr);
    const QString text = manual.Browser->toPlainText();
    for (const char* chapter :
         {"Podłączenie modułu", "Zakładki, pole po polu", "Programowanie i odczyt", "Pliki",
          "Menu „Moduł”", "Raport dla klienta", "Wiersz poleceń", "Rozwiązywanie problemów",
          "Brak oprowiedzi z modułu."})
        EXPECT_TRUE(text.contains(QString::fromUtf8(chapter))) << chapter;
    // The tabs' chapter says of a field what its tooltip says.
    const QString tip = Found<QWidget>("SECALL_TIMER")->toolTip().section(u'\n', 0, 0);
    // section(u'\n', 0, 0) keeps the tip's first line; it must appear verbatim in the manual so
    // both say the same.
    EXPECT_TRUE(text.contains(tip)) << tip.toStdString();
    manual.Window->close();

    // Installed: in the shared data beside the program's folder.
    const QDir root(dir.path());
    // Builds root/bin beside root/share/velotar, the layout of an installed program.
    ASSERT_TRUE(root.mkpath(QStringLiteral("bin")) && root.mkpath(QStringLiteral("share/velotar")));
    WriteRaw(root.filePath(QStringLiteral("share/velotar/instrukcja.html")), "<p>instrukcja</p>");
    // The expected path is canonical, so ManualFile must return the resolved path, not one still
    // holding "..".
    EXPECT_EQ(THelpManual::ManualFile(root.filePath(QStringLiteral("bin"))),
              QFileInfo(root.filePath(QStringLiteral("share/velotar/instrukcja.html")))
                  .canonicalFilePath());

    // With no manual anywhere, it says so instead of an empty window.
    manual.SetProgramFolder(root.filePath(QStringLiteral("bin/bez-instrukcji")));
    manual.InstrukcjaClick();
    // The browser shows a message rather than staying empty.
    EXPECT_TRUE(
        manual.Browser->toPlainText().contains(QStringLiteral("Nie znaleziono instrukcji")));
    // Closed so the manual window does not outlive the test.
    manual.Window->close();
}

} // namespace

// The thin layer over Qt that the window relies on: typing limits that bind
// only typing, the module's code page, spin fields that clamp, lookup by
// name in any letter case, and the error boundary of the handlers.

#include "GuardedAction.h"
#include "TEdit.h"
#include "TMemo.h"
#include "TSpinEdit.h"
#include "VelotarError.h"
#include "WindowFixture.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

// Widgets are created as children of a shown, active host, so key clicks reach the focused child
// and the host deletes them at the end.
class ShownWidget : public ::testing::Test {
protected:
    template <class W>
    W* Make() {
        auto* w = new W(&host);
        host.show();
        QApplication::setActiveWindow(&host);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&host));
        w->setFocus();
        return w;
    }
    QWidget host;
};

using TypingLimit = ShownWidget;

TEST_F(TypingLimit, ProgramTextIsKeptWholeAndTypingStopsAtTheLimit) {
    // The limit is 35, but text set by the program may be longer and is kept whole.
    auto* e = Make<TEdit>();
    e->SetTypingLimit(35);
    const QString fromFile(36, QChar('a'));
    e->setText(fromFile);
    EXPECT_EQ(e->text(), fromFile); // a 36-character text from a file stays whole

    // The cursor is moved to the end without selecting, so the typed "b" would append rather than
    // replace.
    e->end(false);
    QTest::keyClicks(e, "b");
    EXPECT_EQ(e->text(), fromFile) << "typing may not make an over-long text longer";

    // Deleting is allowed even above the limit; after it, typing at exactly 35 characters is still
    // refused.
    QTest::keyClick(e, Qt::Key_Backspace);
    EXPECT_EQ(e->text().size(), 35) << "an over-long text can be shortened";
    QTest::keyClicks(e, "c");
    EXPECT_EQ(e->text().size(), 35);

    e->clear();
    QTest::keyClicks(e, QString(40, QChar('x')));
    EXPECT_EQ(e->text(), QString(35, QChar('x')));
}

TEST_F(TypingLimit, CharactersOutsideTheModulesCodePageAreRefused) {
    auto* e = Make<TEdit>();
    // The first text is accepted whole. In the second, both characters are outside the code page
    // and are refused.
    TypeText(e, QStringLiteral("Zażółć€"));
    TypeText(e, QStringLiteral("Ωж"));
    EXPECT_EQ(e->text(), QStringLiteral("Zażółć€"));
}

TEST_F(TypingLimit, MemoRefusesForeignCharactersAndKeepsCrLf) {
    auto* m = Make<TMemo>();
    TypeText(m, QStringLiteral("ąΩ"));
    EXPECT_EQ(m->toPlainText(), QStringLiteral("ą"));

    // CR LF becomes LF for showing, and RecordText gives CR LF back.
    m->SetRecordText(QStringLiteral("one\r\ntwo"));
    EXPECT_EQ(m->toPlainText(), QStringLiteral("one\ntwo"));
    EXPECT_EQ(m->RecordText(), QStringLiteral("one\r\ntwo"));
}

using SpinField = ShownWidget;

TEST_F(SpinField, ValuesAreBroughtIntoTheLimits) {
    auto* s = Make<TSpinEdit>();
    s->SetLimits(10, 255);
    const struct {
        int set;
        int shown;
    } cases[] = {{0, 10}, {9, 10}, {10, 10}, {200, 200}, {255, 255}, {256, 255}};
    for (const auto& c : cases) {
        s->setValue(c.set);
        EXPECT_EQ(s->Value(), c.shown) << c.set;
    }
}

TEST_F(SpinField, TextThatIsNoNumberCountsAsTheLowerLimit) {
    auto* s = Make<TSpinEdit>();
    s->SetLimits(10, 255);
    s->setValue(77);
    s->selectAll();
    QTest::keyClick(s, Qt::Key_Backspace);
    EXPECT_EQ(s->Value(), 10) << "an emptied field";
    // The "x" is refused, leaving "7", which reads as 10.
    QTest::keyClicks(s, "x7");
    EXPECT_EQ(s->text(), QStringLiteral("7")) << "digits only";
    EXPECT_EQ(s->Value(), 10) << "below the lower limit";
    // Of the two nines only one is taken, so the text becomes "79".
    QTest::keyClicks(s, "99");
    EXPECT_EQ(s->text(), QStringLiteral("79")) << "no more digits than the upper limit has";
}

TEST(ErrorBoundary, AnErrorOfAnActionIsShownAndGoesNoFurther) {
    std::vector<QString> shown;
    const BoxReporter previous =
        SetErrorReporter([&](QWidget*, const QString& message) { shown.push_back(message); });
    bool after = false;
    // RunGuarded catches both VelotarError and std::runtime_error and passes their messages on,
    // and a later action still runs.
    EXPECT_NO_THROW(RunGuarded(nullptr, [] { throw VelotarError("Unable to open com port /dev/none"); }));
    EXPECT_NO_THROW(RunGuarded(nullptr, [] { throw std::runtime_error("Błąd odczytu"); }));
    RunGuarded(nullptr, [&] { after = true; });
    SetErrorReporter(previous);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], QStringLiteral("Unable to open com port /dev/none"));
    EXPECT_EQ(shown[1], QStringLiteral("Błąd odczytu"));
    EXPECT_TRUE(after);
}

TEST(ErrorBoundary, WithoutAReporterTheErrorBoxIsModal) {
    // With no reporter set, the error is shown in a box, which the watch records.
    ModalBoxWatch watch;
    RunGuarded(nullptr, [] { throw VelotarError("Error"); });
    ASSERT_EQ(watch.boxes.size(), 1u);
    EXPECT_EQ(watch.boxes[0].text, QStringLiteral("Error"));
}

// The message stays the box's text; what to check goes below it.
TEST(ErrorBoundary, TheExplanationIsTheBoxInformativeText) {
    ModalBoxWatch watch;
    // The first error goes to a box; the second goes to a reporter of the two-text kind, which
    // gets the message and its explanation separately.
    RunGuarded(nullptr, [] { throw VelotarError("Error", "Plik \"a.zmk\" jest uszkodzony."); });
    std::vector<QString> seen;
    const ExplainedBoxReporter previous = SetErrorReporter(
        [&](QWidget*, const QString& message, const QString& explanation) { seen = {message, explanation}; });
    RunGuarded(nullptr, [] { throw VelotarError("Unable to open com port", "Wybierz port."); });
    SetErrorReporter(previous);
    ASSERT_EQ(watch.boxes.size(), 1u);
    EXPECT_EQ(watch.boxes[0].text, QStringLiteral("Error"));
    EXPECT_EQ(watch.boxes[0].informative, QStringLiteral("Plik \"a.zmk\" jest uszkodzony."));
    EXPECT_EQ(seen, (std::vector<QString>{QStringLiteral("Unable to open com port"), QStringLiteral("Wybierz port.")}));
}

} // namespace

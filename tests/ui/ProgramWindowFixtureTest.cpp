// What every window test leans on in its fixture: a part the window lacks
// fails the one test that asked for it instead of the whole suite, and a
// dialog that never opened is told apart from one that did.

#include "ProgramWindowFixture.h"

#include <QProcess>

namespace {

class WindowFixture : public ProgramWindowTest {};

TEST_F(WindowFixture, AMissingPartFailsTheTestThatAskedForIt) {
    ASSERT_EQ(window->findChild<QProcess*>(), nullptr);
    EXPECT_THROW(PartOf<QProcess>(*window), MissingPart);
}

TEST_F(WindowFixture, DriveModalSaysWhetherADialogOpened) {
    bool acted = false;
    EXPECT_FALSE(DriveModal([] {}, [&](QWidget&) { acted = true; }));
    EXPECT_FALSE(acted);

    EXPECT_TRUE(DriveModal(
        [this] {
            QDialog dialog(window.get());
            dialog.exec();
        },
        [&](QWidget& modal) {
            acted = true;
            static_cast<QDialog&>(modal).reject();
        }));
    EXPECT_TRUE(acted);
}

} // namespace

// The port box lists the ports again when its drop-down opens, keeping the
// text typed or chosen, and tells what the system knows of each device.

#include "ProgramWindowFixture.h"
#include "TPortBox.h"

#include <QAbstractItemView>

namespace {

// Builds a SerialPortInfo from Latin-1 strings in the order path, description, maker, ids, serial.
// The defaults leave every field but the path empty, which the tooltip test uses for a port the
// system tells nothing more of.
SerialPortInfo Port(const char* path, const char* description = "", const char* maker = "",
                    const char* ids = "", const char* serial = "") {
    return {QString::fromLatin1(path), QString::fromLatin1(description), QString::fromLatin1(maker),
            QString::fromLatin1(ids), QString::fromLatin1(serial)};
}

// A fake machine whose ports the test plugs in and pulls out.
struct Machine {
    // What the next listing returns. A test swaps it between steps to plug ports in and pull them
    // out.
    QList<SerialPortInfo> ports;
    // Counts the lister's calls, so a test can tell a fresh listing from a list the box merely
    // kept.
    int listings = 0;
    TPortBox::PortLister Lister() {
        // The lambda captures this and reads ports only when called, so the Machine must outlive
        // the box it is given to, and a change to ports shows at the box's next listing.
        return [this] {
            ++listings;
            return ports;
        };
    }
};

// The item texts in the box's order, for comparing whole lists at once.
QStringList Entries(const QComboBox& box) {
    QStringList entries;
    for (int i = 0; i < box.count(); ++i)
        entries << box.itemText(i);
    return entries;
}

// As a click on the arrow does it; an empty list shows no drop-down.
void OpenDropDown(QComboBox& box) {
    box.showPopup();
    // With no items the view is not expected to become visible, so waiting for it would only time
    // out; the step with no ports skips the wait.
    if (box.count() > 0) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return box.view()->isVisible(); }));
    }
    // Closed again, so each step starts from a closed drop-down.
    box.hidePopup();
}

TEST(PortBox, OpeningTheDropDownListsAgainAndKeepsTheText) {
    Machine machine;
    machine.ports = {Port("/dev/ttyS0"), Port("/dev/ttyUSB0")};
    TPortBox box;
    // Editable with NoInsert, so text typed into the box never becomes an item of its own and the
    // listed entries stay exactly what the lister returned.
    box.setEditable(true);
    box.setInsertPolicy(QComboBox::NoInsert);
    box.SetPortLister(machine.Lister());
    box.show();
    // Fills the list once before any step, so setCurrentIndex(1) picks /dev/ttyUSB0.
    box.RefreshPorts();
    box.setCurrentIndex(1);

    // Each step starts from the box as the previous step left it. "shown" is the expected text and
    // "chosen" the expected index, -1 when the text matches no entry. In step one /dev/ttyACM0 is
    // put in front, so the chosen /dev/ttyUSB0 moves from index 1 to 2; in step two it is gone,
    // its text stays and the index becomes -1.
    const struct {
        const char* name;
        QList<SerialPortInfo> plugged;
        QString typed; // empty: keep what the box shows
        QStringList listed;
        QString shown;
        int chosen;
    } steps[] = {
        {"adapter plugged in before the chosen one",
         {Port("/dev/ttyACM0"), Port("/dev/ttyS0"), Port("/dev/ttyUSB0")},
         {}, {"/dev/ttyACM0", "/dev/ttyS0", "/dev/ttyUSB0"}, "/dev/ttyUSB0", 2},
        {"chosen adapter pulled out", {Port("/dev/ttyACM0"), Port("/dev/ttyS0")}, {},
         {"/dev/ttyACM0", "/dev/ttyS0"}, "/dev/ttyUSB0", -1},
        {"typed path of the emulator", {Port("/dev/ttyS0")}, "/dev/pts/4", {"/dev/ttyS0"}, "/dev/pts/4", -1},
        {"typed name of a listed port", {Port("/dev/ttyS0"), Port("/dev/ttyUSB1")}, "/dev/ttyUSB1",
         {"/dev/ttyS0", "/dev/ttyUSB1"}, "/dev/ttyUSB1", 1},
        {"no ports at all", {}, {}, {}, "/dev/ttyUSB1", -1},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        machine.ports = s.plugged;
        // An empty "typed" keeps the text from before, which is why the last step still shows
        // /dev/ttyUSB1 from the step before it.
        if (!s.typed.isEmpty())
            box.setEditText(s.typed);
        const int listingsBefore = machine.listings;
        OpenDropDown(box);
        // Exactly one listing per opening: none reused, none repeated.
        EXPECT_EQ(machine.listings, listingsBefore + 1);
        EXPECT_EQ(Entries(box), s.listed);
        EXPECT_EQ(box.currentText(), s.shown);
        EXPECT_EQ(box.currentIndex(), s.chosen);
    }
}

TEST(PortBox, EachEntrySaysWhatTheSystemKnowsOfItsDevice) {
    Machine machine;
    machine.ports = {Port("/dev/ttyS0"),
                     Port("/dev/ttyUSB0", "FT232R USB UART", "FTDI", "0403:6001", "A50285BI"),
                     Port("/dev/ttyUSB1", "FT232R USB UART", "FTDI", "0403:6001", "A9K3P0Q2"),
                     Port("/dev/ttyACM0", "", "", "1a86:55d4", "")};
    TPortBox box;
    box.SetPortLister(machine.Lister());
    // No show or drop-down is needed here: RefreshPorts alone fills the entries and their
    // tooltips.
    box.RefreshPorts();
    const QStringList tips = [&] {
        QStringList t;
        for (int i = 0; i < box.count(); ++i)
            t << box.itemData(i, Qt::ToolTipRole).toString();
        return t;
    }();
    // ASSERT rather than EXPECT, so the indexing below cannot go out of range.
    ASSERT_EQ(tips.size(), 4);
    EXPECT_EQ(tips[0], QStringLiteral("/dev/ttyS0\nSystem nie podaje nic więcej o tym urządzeniu."));
    EXPECT_EQ(tips[1], QStringLiteral("/dev/ttyUSB0\nUrządzenie: FT232R USB UART\nProducent: FTDI\n"
                                      "VID:PID: 0403:6001\nNumer seryjny: A50285BI"));
    // The two adapters differ only in their serial numbers, so the tooltips can differ only
    // through that line.
    EXPECT_NE(tips[1], tips[2]) << "two alike adapters are told apart";
    EXPECT_TRUE(tips[2].endsWith(QStringLiteral("Numer seryjny: A9K3P0Q2")));
    // Empty fields get no line at all; only the ids line follows the path.
    EXPECT_EQ(tips[3], QStringLiteral("/dev/ttyACM0\nVID:PID: 1a86:55d4"));
}

// The window's port box is such a box: the list made at start-up is
// replaced by the one found when the installer opens it.
class WindowPortBox : public ProgramWindowTest {};

TEST_F(WindowPortBox, ListsAgainWhenOpened) {
    // qobject_cast gives null if the window's port box is not a TPortBox, which the ASSERT turns
    // into a failure instead of a crash.
    auto* box = qobject_cast<TPortBox*>(window->CBcom);
    ASSERT_NE(box, nullptr);
    Machine machine;
    machine.ports = {Port("/dev/ttyUSB3", "CP2102 USB to UART Bridge Controller", "Silicon Labs", "10c4:ea60", "0001")};
    // The lister is replaced after start-up, so the opening below lists from the fake machine.
    box->SetPortLister(machine.Lister());
    // A typed path that is not among the listed ports; the opening must keep it as the box's text.
    UsePort(QStringLiteral("/dev/pts/9"));
    OpenDropDown(*box);
    EXPECT_EQ(Entries(*box), QStringList{"/dev/ttyUSB3"});
    EXPECT_EQ(box->currentText(), QStringLiteral("/dev/pts/9"));
    EXPECT_TRUE(box->itemData(0, Qt::ToolTipRole).toString().contains(QStringLiteral("10c4:ea60")));
}

} // namespace

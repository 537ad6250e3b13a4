// Tab "Podstawowe": SIM PIN and SMS centre, SMS settings, the periodic
// report, unrecognised SMS, programming by SMS, the CLIP actions and the
// additional timers.

#include "Tabs.h"

#include "Catalogue.h"

#include "TEdit.h"
#include "TSpinEdit.h"
#include "WidgetKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <string_view>

namespace Tabs {

namespace {

// A field's label, its spin field and its unit in one row of a grid.
void SpinRow(QGridLayout* grid, int row, QWidget* parent, std::string_view key) {
    // The label goes in column 0, the spin in 1, and the unit in 2 only when the catalogue gives
    // the field a unit; the key must be one the catalogue knows, as FindField's result is
    // dereferenced.
    grid->addWidget(Kit::FieldLabel(parent, key), row, 0);
    TSpinEdit* spin = Kit::Spin(parent, key);
    grid->addWidget(spin, row, 1);
    if (!Catalogue::FindField(key)->unit.empty())
        grid->addWidget(Kit::UnitLabel(parent, key), row, 2);
}

void BuildBasicGroup(QWidget* page) {
    // The fixed geometry is the drawn position of the left column's top group; FitBasicColumns may
    // widen it later.
    auto* g =
        Kit::Group(page, QStringLiteral("GroupBox2"), Kit::GroupTitle("pin"), {8, 0, 257, 129});
    auto* grid = new QGridLayout(g);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->addWidget(Kit::FieldLabel(g, "pin"), 0, 0);
    auto* pin = Kit::Edit(g, "pin");
    // Fixed at 64 pixels and left-aligned so the PIN box does not stretch with column 1.
    pin->setFixedWidth(64);
    grid->addWidget(pin, 0, 1, Qt::AlignLeft);
    // The operator box is the window's own way to fill in the SMS centre.
    grid->addWidget(Kit::Label(g, QStringLiteral("centrum sms")), 1, 0);
    // Only the object name is set here; this function adds no items to the box.
    auto* centre = new QComboBox(g);
    centre->setObjectName(QStringLiteral("CBcentrum"));
    grid->addWidget(centre, 1, 1);
    grid->addWidget(Kit::FieldLabel(g, "sms_centre"), 2, 0);
    grid->addWidget(Kit::Edit(g, "sms_centre"), 2, 1);
    // Column 1 takes the spare width, so the operator box and SMS centre edit widen with the
    // group.
    grid->setColumnStretch(1, 1);
}

void BuildSmsGroup(QWidget* page) {
    auto* g = Kit::Group(page, QStringLiteral("GroupBox7"), Kit::GroupTitle("sms_confirm_time"),
                         {8, 136, 257, 81});
    auto* grid = new QGridLayout(g);
    grid->setContentsMargins(6, 2, 4, 4);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    SpinRow(grid, 0, g, "sms_confirm_time");
    SpinRow(grid, 1, g, "sms_send_attempts");
    // Column 0 stretches, which pushes the spins and units to the group's right edge.
    grid->setColumnStretch(0, 1);
}

void BuildReportGroup(QWidget* page) {
    auto* g = Kit::Group(page, QStringLiteral("GroupBox10"), Kit::GroupTitle("report_period"),
                         {8, 224, 257, 49});
    auto* row = new QHBoxLayout(g);
    row->setContentsMargins(9, 0, 9, 2);
    // Check, spin and unit share one row; the trailing stretch keeps them packed to the left.
    row->addWidget(Kit::FlagCheck(g, "options", "periodic_report"));
    row->addWidget(Kit::Spin(g, "report_period"));
    row->addWidget(Kit::UnitLabel(g, "report_period"));
    row->addStretch(1);
}

void BuildUnknownSmsGroup(QWidget* page) {
    auto* g = Kit::Group(page, QStringLiteral("GroupBox12"),
                         Kit::GroupTitle("clip_user.forward_unknown_sms"), {8, 280, 257, 57});
    auto* box = new QVBoxLayout(g);
    box->setContentsMargins(9, 0, 9, 2);
    QCheckBox* forward = Kit::FlagCheck(g, "clip_user", "forward_unknown_sms");
    // Two lines in the column's width, as the column was drawn.
    Kit::WrapCaption(forward, g->contentsRect().width() - box->contentsMargins().left() -
                                  box->contentsMargins().right());
    box->addWidget(forward);
}

void BuildSmsProgrammingGroup(QWidget* page) {
    auto* g = Kit::Group(page, QStringLiteral("GroupBox6"), Kit::GroupTitle("sms_access_code"),
                         {272, 0, 401, 81});
    auto* grid = new QGridLayout(g);
    grid->setVerticalSpacing(2);
    // The check spans all three columns; column 2 stretches, so the 64-pixel code edit stays next
    // to its label.
    grid->addWidget(Kit::FlagCheck(g, "options", "sms_programming"), 0, 0, 1, 3);
    grid->addWidget(Kit::FieldLabel(g, "sms_access_code", QStringLiteral("Label28")), 1, 0);
    auto* code = Kit::Edit(g, "sms_access_code");
    code->setFixedWidth(64);
    grid->addWidget(code, 1, 1);
    grid->setColumnStretch(2, 1);
}

// One CLIP group: the field's label as its title and the check boxes of its
// actions, one under another.
QGroupBox* ClipGroup(QWidget* parent, const QString& name, std::string_view key) {
    // The field must exist in the catalogue; flags marked ownLine are left out, and the rest
    // become checks in the catalogue's order.
    const Catalogue::Field& field = *Catalogue::FindField(key);
    auto* g = new QGroupBox(QString::fromStdString(field.label), parent);
    g->setObjectName(name);
    g->setMinimumSize(185, 153);
    auto* box = new QVBoxLayout(g);
    box->setSpacing(0);
    box->setContentsMargins(4, 2, 2, 4);
    for (const Catalogue::Flag& flag : field.flags)
        if (!flag.ownLine)
            box->addWidget(Kit::FlagCheck(g, key, flag.name));
    return g;
}

void BuildClipGroup(QWidget* page) {
    auto* g = Kit::Group(page, QStringLiteral("GroupBox3"), Kit::GroupTitle("calling_time"),
                         {272, 88, 401, 249});
    auto* outer = new QVBoxLayout(g);
    outer->setContentsMargins(6, 4, 6, 6);
    // The two timer rows share one grid with label, spin and unit in columns 0 to 2; the stretch
    // on column 3 keeps them to the left.
    auto* timers = new QGridLayout;
    SpinRow(timers, 0, g, "calling_time");
    SpinRow(timers, 1, g, "reject_time");
    timers->setColumnStretch(3, 1);
    timers->setVerticalSpacing(2);
    outer->addLayout(timers);
    auto* pair = new QHBoxLayout;
    pair->setSpacing(6);
    pair->addWidget(ClipGroup(g, QStringLiteral("GroupBox8"), "clip_user"));
    QGroupBox* unknown = ClipGroup(g, QStringLiteral("GroupBox9"), "clip_unknown");
    // Never shown: it only carries bit 7 of the unknown-number byte through
    // the window, so a value from a file or the module is not lost.
    Kit::Check(unknown, QStringLiteral("ChBClipNotVerif7"), QStringLiteral("ClipNotVerif7"))->hide();
    pair->addWidget(unknown);
    outer->addLayout(pair);
}

void BuildExtraGroup(QWidget* page) {
    auto* g = Kit::Group(page, QStringLiteral("GroupBox13"), Kit::GroupTitle("arming_time"),
                         {8, 344, 665, 65});
    auto* grid = new QGridLayout(g);
    grid->setVerticalSpacing(2);
    grid->setContentsMargins(9, 2, 9, 4);
    // The check and the input delay are in columns 0 and 1, the arming and siren times in columns
    // 2 and 3; column 4 takes the spare width.
    grid->addWidget(Kit::FlagCheck(g, "special[5].reactions[2].outputs", "use_arming_time"), 0, 0);
    grid->addWidget(Kit::FieldLabel(g, "input_delay_time"), 1, 0, Qt::AlignRight);
    grid->addWidget(Kit::Spin(g, "input_delay_time"), 1, 1);
    grid->addWidget(Kit::FieldLabel(g, "arming_time"), 0, 2, Qt::AlignRight);
    grid->addWidget(Kit::Spin(g, "arming_time"), 0, 3);
    grid->addWidget(Kit::FieldLabel(g, "siren_time"), 1, 2, Qt::AlignRight);
    grid->addWidget(Kit::Spin(g, "siren_time"), 1, 3);
    grid->setColumnStretch(4, 1);
    // Column 1 is held at 80 pixels or more, so the delay spin has room even though its row's
    // label is right-aligned.
    grid->setColumnMinimumWidth(1, 80);
}

} // namespace

// Each column is widened to its widest group's size hint, never below the drawn widths 257 and
// 401, and the right column starts 7 pixels after the left. With the drawn widths, rightX is 8 +
// 257 + 7 = 272; a left hint of 270 gives 285. GroupBox13 starts at x 8, so its width rightX +
// rightWidth − 8 ends it where the right column ends. Every name must already exist on the page,
// as findChild's result is used unchecked.
void FitBasicColumns(QWidget* page) {
    const QStringList left = {"GroupBox2", "GroupBox7", "GroupBox10", "GroupBox12"};
    const QStringList right = {"GroupBox6", "GroupBox3"};
    auto widest = [page](const QStringList& names, int least) {
        for (const QString& n : names)
            least = std::max(least, page->findChild<QWidget*>(n)->sizeHint().width());
        return least;
    };
    const int leftWidth = widest(left, 257);
    const int rightX = 8 + leftWidth + 7;
    const int rightWidth = widest(right, 401);
    for (const QString& n : left) {
        QWidget* g = page->findChild<QWidget*>(n);
        g->resize(leftWidth, g->height());
    }
    for (const QString& n : right) {
        QWidget* g = page->findChild<QWidget*>(n);
        g->setGeometry(rightX, g->y(), rightWidth, g->height());
    }
    QWidget* extra = page->findChild<QWidget*>(QStringLiteral("GroupBox13"));
    extra->resize(rightX + rightWidth - 8, extra->height());
}

// The groups get the fixed positions of the drawn layout, and FitBasicColumns finds them by these
// object names.
void BuildBasic(QWidget* page) {
    // Built in the order the installer tabs through them.
    BuildBasicGroup(page);
    BuildSmsGroup(page);
    BuildReportGroup(page);
    BuildUnknownSmsGroup(page);
    BuildSmsProgrammingGroup(page);
    BuildClipGroup(page);
    BuildExtraGroup(page);
}

} // namespace Tabs

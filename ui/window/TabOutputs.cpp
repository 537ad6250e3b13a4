// Tab "Wyjścia": for each output the SMS switching with its two codes and the
// automatic switch-off time, and below them the SMS confirmation of the
// outputs' switching.

#include "Tabs.h"

#include "TEdit.h"
#include "TSpinEdit.h"
#include "WidgetKit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <string>

namespace Tabs {
namespace {

// Object names of the labels that the option rules enable and disable.
struct OutputLabels {
    const char* onCode;
    const char* offCode;
    const char* offAfter;
    const char* unit;
};
// Indexed by output number minus one, so Labels[0] holds output 1's label names.
const OutputLabels Labels[2] = {{"Label43", "Label45", "Label24", "Label47"}, {"Label44", "Label46", "Label25", "Label48"}};

std::string Key(int k, const char* part) {
    return "outputs[" + std::to_string(k) + "]." + part;
}

void BuildOutputGroup(QWidget* page, int k) {
    const OutputLabels& names = Labels[k - 1];
    // The groups are named GroupBox4 and GroupBox5 for outputs 1 and 2, with the second one at x
    // 296 beside the first.
    auto* g = Kit::Group(page, QStringLiteral("GroupBox%1").arg(k + 3),
                         Kit::GroupTitle(Key(k, "off_time")), {k == 1 ? 40 : 296, 8, 249, 177});
    auto* grid = new QGridLayout(g);
    grid->setVerticalSpacing(4);
    // The option flags are built from this, for example "output2_sms" and "output2_auto_off" for
    // output 2.
    const std::string output = "output" + std::to_string(k);
    grid->addWidget(Kit::FlagCheck(g, "options", output + "_sms"), 0, 0, 1, 3);
    const struct {
        const char* label;
        const char* part;
    } codes[] = {{names.onCode, "on_code"}, {names.offCode, "off_code"}};
    // Rows: 0 is the SMS check, 1 the on code, 2 the off code, 3 the auto-off check and 4 the off
    // time with its unit.
    int row = 1;
    for (const auto& c : codes) {
        grid->addWidget(Kit::FieldLabel(g, Key(k, c.part), QString::fromLatin1(c.label)), row, 0);
        auto* e = Kit::Edit(g, Key(k, c.part));
        // Each code edit is fixed at 40 pixels wide.
        e->setFixedWidth(40);
        grid->addWidget(e, row++, 1);
    }
    grid->addWidget(Kit::FlagCheck(g, "options", output + "_auto_off"), row++, 0, 1, 3);
    grid->addWidget(Kit::FieldLabel(g, Key(k, "off_time"), QString::fromLatin1(names.offAfter)),
                    row, 0);
    grid->addWidget(Kit::Spin(g, Key(k, "off_time")), row, 1);
    grid->addWidget(Kit::UnitLabel(g, Key(k, "off_time"), QString::fromLatin1(names.unit)), row, 2);
    grid->setColumnStretch(2, 1);
}

void BuildConfirmationGroup(QWidget* page) {
    // The dialogs tell the output buttons by their parent's name, "GroupBox11".
    auto* g = Kit::Group(page, QStringLiteral("GroupBox11"),
                         Kit::GroupTitle("special[1].reactions[1].notify"), {40, 192, 505, 161});
    auto* grid = new QGridLayout(g);
    grid->setVerticalSpacing(2);
    grid->addWidget(Kit::Label(g, QStringLiteral("Komunikat SMS gdy:")), 0, 1);
    grid->addWidget(Kit::Label(g, QStringLiteral("Treść wiadomości SMS:")), 0, 2);
    int row = 1;
    // Each output takes two rows, one per reaction, so rows 1 to 4 hold output 1's then output 2's
    // buttons and texts.
    for (int k = 1; k <= 2; ++k) {
        grid->addWidget(Kit::Label(g, QStringLiteral("Wyjście %1").arg(k)), row, 0);
        for (int r = 1; r <= 2; ++r, ++row) {
            // Reaction 1's button reads "załączone" and reaction 2's "wyłączone"; the names follow
            // the pattern, for example BBConfigWorkSpecWe2Re1 for output 2, reaction 1.
            grid->addWidget(Kit::Button(g, QStringLiteral("BBConfigWorkSpecWe%1Re%2").arg(k).arg(r),
                                        r == 1 ? QStringLiteral("załączone") : QStringLiteral("wyłączone")),
                            row, 1);
            // The text field for output k, reaction r is the key special[k].reactions[r].sms_text.
            const std::string text =
                "special[" + std::to_string(k) + "].reactions[" + std::to_string(r) + "].sms_text";
            grid->addWidget(Kit::Edit(g, text), row, 2);
        }
    }
    // Column 2 takes the spare width, so the SMS texts widen with the group.
    grid->setColumnStretch(2, 1);
}

} // namespace

// Output 1's group, then output 2's, then the confirmation group below them.
void BuildOutputs(QWidget* page) {
    BuildOutputGroup(page, 1);
    BuildOutputGroup(page, 2);
    BuildConfirmationGroup(page);
}

} // namespace Tabs

// Tab "Wejścia specjalne": the panic input (special slot 3) and the arming
// input (slot 5), each with its two reactions. Slots 4 and 6 have hidden
// controls only, which carry their SMS texts through the window unchanged.

#include "Tabs.h"

#include "TEdit.h"
#include "WidgetKit.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <string>

namespace Tabs {
namespace {

enum Column { BlockLabel, OutputButton, NotifyButton, SmsText };

std::string Reaction(int slot, int r) {
    return "special[" + std::to_string(slot) + "].reactions[" + std::to_string(r) + "]";
}

// The panic input and the arming input; the catalogue names their groups
// and the edges of their reactions.
const int ShownSlots[] = {3, 5};

} // namespace

void BuildSpecialInputs(QWidget* page) {
    // The buttons sit directly on the page: the dialogs tell them from the
    // inputs' and the outputs' buttons by their parent's name, "TabSheet4".
    auto* grid = new QGridLayout(page);
    grid->setVerticalSpacing(2);
    grid->setHorizontalSpacing(8);
    grid->setContentsMargins(12, 8, 12, 8);

    const struct {
        Column column;
        const char* text;
    } headers[] = {
        {OutputButton, "Reakcja wyjść na:"},
        {NotifyButton, "Powiadomienie:"},
        {SmsText, "Treść wiadomości SMS:"},
    };
    for (const auto& h : headers)
        grid->addWidget(Kit::Label(page, QString::fromUtf8(h.text)), 0, h.column);

    int row = 1;
    for (const int slot : ShownSlots) {
        grid->addWidget(Kit::HLine(page), row++, 0, 1, SmsText + 1);
        grid->addWidget(Kit::Label(page, Kit::GroupTitle(Reaction(slot, 1) + ".outputs")), row,
                        BlockLabel);
        for (int r = 1; r <= 2; ++r, ++row) {
            AddReactionRow(grid, page, QStringLiteral("SpecWe%1Re%2").arg(slot).arg(r),
                           Reaction(slot, r), QStringLiteral("SMS/CLIP"), row, OutputButton);
        }
    }
    grid->setColumnMinimumWidth(BlockLabel, 140);
    grid->setColumnStretch(SmsText, 1);
    grid->setRowStretch(row, 1);

    // Slots 4 and 6: never shown, kept so their bytes and texts pass through.
    for (int slot : {4, 6}) {
        for (int r = 1; r <= 2; ++r) {
            const QString we = QStringLiteral("SpecWe%1Re%2").arg(slot).arg(r);
            Kit::Button(page, QStringLiteral("BB_ConfigNumer") + we, QStringLiteral("podanie masy"))->hide();
            Kit::Button(page, QStringLiteral("BBConfigWork") + we, QStringLiteral("SMS/CLIP"))->hide();
            Kit::Edit(page, Reaction(slot, r) + ".sms_text")->hide();
        }
    }
}

} // namespace Tabs

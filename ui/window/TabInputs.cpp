// Tab "Wejścia": the eight alarm inputs in a scrolling area, each with its
// reaction and lock times and, for both reactions, the output-reaction
// button, the notification button and the SMS text.

#include "Tabs.h"

#include "TEdit.h"
#include "TSpinEdit.h"
#include "WidgetKit.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <string>

namespace Tabs {
namespace {

// For n 3 and part "lock_time" the key is "inputs[3].lock_time".
std::string Key(int n, const char* part) {
    return "inputs[" + std::to_string(n) + "]." + part;
}
// Reaction(2, 1) gives "inputs[2].reactions[1]"; the opening bracket comes from the part passed to
// Key.
std::string Reaction(int n, int r) {
    return Key(n, "reactions[") + std::to_string(r) + "]";
}

// The values are the grid's column indices 0 to 5, so SmsText + 1 is the number of columns.
enum Column { RowLabel, ReactionTime, LockTime, OutputButton, NotifyButton, SmsText };

} // namespace

void BuildInputs(QWidget* page) {
    auto* pageBox = new QVBoxLayout(page);
    pageBox->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(page);
    scroll->setObjectName(QStringLiteral("ScrollArea1"));
    // With a resizable widget, the box follows the scroll area's width, so the stretching SMS text
    // column widens with the window.
    scroll->setWidgetResizable(true);
    pageBox->addWidget(scroll);

    // The dialogs tell these buttons from the special inputs' by this name.
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("ScrollBox1"));
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(2);
    grid->setHorizontalSpacing(8);
    scroll->setWidget(box);

    const struct {
        Column column;
        const char* text;
    } headers[] = {
        {ReactionTime, "Czas reakcji  [ x 0,1s]"},
        {LockTime, "Blokada wejścia po reakcji. [x 10s]"},
        {OutputButton, "Reakcja wyjść na:"},
        {NotifyButton, "Powiadomienie:"},
        {SmsText, "Treść wiadomości SMS:"},
    };
    for (const auto& h : headers) {
        QLabel* l = Kit::Label(box, QString::fromUtf8(h.text));
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        grid->addWidget(l, 0, h.column);
    }

    // Row 0 holds the headers. Each input takes a separator row and then two reaction rows, so the
    // eight inputs fill rows 1 to 24 and row 25 is left to stretch.
    int row = 1;
    for (int n = 1; n <= 8; ++n) {
        grid->addWidget(Kit::HLine(box), row++, 0, 1, SmsText + 1);
        // The label, reaction time and lock time sit on the first reaction's row; the second
        // reaction's row leaves those columns empty.
        grid->addWidget(Kit::Label(box, Kit::GroupTitle(Key(n, "reaction_time"))), row, RowLabel);
        grid->addWidget(Kit::Spin(box, Key(n, "reaction_time")), row, ReactionTime);
        grid->addWidget(Kit::Spin(box, Key(n, "lock_time")), row, LockTime);
        for (int r = 1; r <= 2; ++r, ++row) {
            // The row's name joins the input and reaction numbers, for example "We3Re2" for input
            // 3, reaction 2.
            AddReactionRow(grid, box, QStringLiteral("We%1Re%2").arg(n).arg(r), Reaction(n, r),
                           QStringLiteral("CLIP/SMS"), row, OutputButton);
        }
    }
    grid->setColumnMinimumWidth(ReactionTime, 90);
    grid->setColumnMinimumWidth(LockTime, 110);
    grid->setColumnStretch(SmsText, 1);
    // The empty row after the last input takes the spare height, so the rows stay at the top.
    grid->setRowStretch(row, 1);
}

} // namespace Tabs

// Tab "numery telefonów": for each of the four users the phone number, the
// name and free notes.

#include "Tabs.h"

#include "TEdit.h"
#include "TMemo.h"
#include "WidgetKit.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>

#include <string>

namespace Tabs {

void BuildPhones(QWidget* page) {
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(12, 6, 12, 6);
    grid->setVerticalSpacing(3);
    int row = 0;
    for (int k = 1; k <= 4; ++k) {
        // The key stem, for example "users[2]." when k is 2, gives the phone, name and notes keys
        // that name each user's controls.
        const std::string user = "users[" + std::to_string(k) + "].";
        const std::string phone = user + "phone", name = user + "name", notes = user + "notes";
        // From the second user on, a separator spanning all four columns takes a row of its own,
        // so the grid ends with 4 × 3 + 3 = 15 rows.
        if (k > 1)
            grid->addWidget(Kit::HLine(page), row++, 0, 1, 4);
        QLabel* head = Kit::Label(page, Kit::GroupTitle(phone));
        QFont bold = head->font();
        bold.setBold(true);
        head->setFont(bold);
        grid->addWidget(head, row, 0, 1, 2);
        grid->addWidget(Kit::FieldLabel(page, notes), row, 3);
        ++row;
        TMemo* memo = Kit::Memo(page, notes);
        grid->addWidget(Kit::FieldLabel(page, phone), row, 0);
        grid->addWidget(Kit::Edit(page, phone), row, 1);
        // The memo spans the phone row and the name row in column 3.
        grid->addWidget(memo, row, 3, 2, 1);
        ++row;
        grid->addWidget(Kit::FieldLabel(page, name), row, 0);
        grid->addWidget(Kit::Edit(page, name), row, 1);
        ++row;
    }
    grid->setColumnMinimumWidth(1, 200);
    // Column 2 holds no control: it only keeps a 16-pixel gap between the edits and the memos,
    // while column 3 takes all the spare width.
    grid->setColumnMinimumWidth(2, 16);
    grid->setColumnStretch(3, 1);
}

} // namespace Tabs

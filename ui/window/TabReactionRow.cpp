// The row of one reaction, shared by the inputs' tab and the special inputs'.

#include "Tabs.h"

#include "TEdit.h"
#include "WidgetKit.h"

#include <QGridLayout>
#include <QPushButton>

namespace Tabs {

void AddReactionRow(QGridLayout* grid, QWidget* parent, const QString& family,
                    const std::string& reaction, const QString& notifyCaption, int row,
                    int column) {
    QPushButton* out = Kit::Button(parent, QStringLiteral("BB_ConfigNumer") + family,
                                   Kit::RowCaption(reaction + ".outputs"));
    out->setMinimumWidth(96);
    grid->addWidget(out, row, column);
    grid->addWidget(Kit::Button(parent, QStringLiteral("BBConfigWork") + family, notifyCaption),
                    row, column + 1);
    grid->addWidget(Kit::Edit(parent, reaction + ".sms_text"), row, column + 2);
}

} // namespace Tabs

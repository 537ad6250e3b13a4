#pragma once
// Which control of the window and of the two reaction dialogs shows which
// field of the catalogue (or which check box of a flag byte): the names
// built as the window and the dialogs build them. The tooltips and the
// keyboard and screen-reader help read it; none of them knows a control's
// name of its own.

#include <QString>

#include <vector>

namespace Catalogue {
struct Field;
struct Flag;
} // namespace Catalogue

struct TFieldControl {
    QString name; // the control's object name
    const Catalogue::Field* field = nullptr;
    const Catalogue::Flag* flag = nullptr; // a check box of a flag byte; nullptr: the whole field
};

// The object name of the main window's control that shows the whole field;
// empty when the window has none.
QString ControlName(const Catalogue::Field& field);
// The object name of the main window's check box of one bit of a flag
// byte; empty when the bit has a box only in a reaction dialog.
QString CheckBoxName(const Catalogue::Field& field, const Catalogue::Flag& flag);

// The main window's controls, in the window's reading order: tab by tab,
// group by group, row by row, and within a row as the catalogue lists it.
const std::vector<TFieldControl>& WindowFieldControls();

// The check boxes of the output-reaction dialog (FconfigNumberWeRe) and of
// the notification dialog (FConfigWorkWeRe) for the flags of field, which
// is a reaction or a notification byte.
std::vector<TFieldControl> DialogFieldControls(const Catalogue::Field& field);

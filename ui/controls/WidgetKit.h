#pragma once
// Small makers for the window's controls: each gives the control its fixed
// object name, caption and limits in one call, so the tab builders read as
// tables of what stands where. A control that shows a field of the
// catalogue is made from the field's key: its object name, its limits, its
// typing limit, its label, its unit and the title of its group are the
// catalogue's, so the window holds no number or caption of its own for it.

#include <QRect>
#include <QString>

#include <string_view>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;
class TEdit;
class TMemo;
class TSpinEdit;

namespace Kit {

// The spin field of a Number field, with the field's limits.
TSpinEdit* Spin(QWidget* parent, std::string_view key);
// The edit of a Text or Code field. Its typing limit is the field's (a code
// takes its two characters); the edit of a field the window never shows
// takes none, since nothing is typed into it.
TEdit* Edit(QWidget* parent, std::string_view key);
// The memo of a Text field (the users' notes), with no typing limit.
TMemo* Memo(QWidget* parent, std::string_view key);
// The check box of one bit of a flag byte: field key and flag name.
QCheckBox* FlagCheck(QWidget* parent, std::string_view key, std::string_view flag);

// Breaks the check box's caption at the last space before it grows wider
// than width (the indicator included), so that it shows whole on two lines
// where one is too narrow for it.
void WrapCaption(QCheckBox* box, int width);

// The field's label as the window writes it.
QLabel* FieldLabel(QWidget* parent, std::string_view key, const QString& name = {});
// The field's unit in brackets: "[s]".
QLabel* UnitLabel(QWidget* parent, std::string_view key, const QString& name = {});
// The caption of a row that several fields share (an input's edge).
QString RowCaption(std::string_view key);
// The label of the group in which the entry (a field, or a check box on a
// line of its own: "clip_user.forward_unknown_sms") stands.
QString GroupTitle(std::string_view entryKey);

QCheckBox* Check(QWidget* parent, const QString& name, const QString& caption);
QLabel* Label(QWidget* parent, const QString& text, const QString& name = {});
QPushButton* Button(QWidget* parent, const QString& name, const QString& caption);
// A group placed at its 96-dpi position within its tab.
QGroupBox* Group(QWidget* parent, const QString& name, const QString& title, const QRect& place);
QFrame* HLine(QWidget* parent);

} // namespace Kit

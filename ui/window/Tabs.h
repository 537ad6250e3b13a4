#pragma once
// Builders of the five tab pages. Each fills its page (TabSheet1 ..
// TabSheet5, made by the window) with every control of that tab under its
// fixed object name; the window wires the rules afterwards by those names.
// The page already lives where it will be shown (in its scrolling area,
// inside the tab area), so that its controls take the window's face as they
// are made rather than all at once when the page is added.

#include <string>

class QGridLayout;
class QString;
class QWidget;

namespace Tabs {

void BuildBasic(QWidget* page);         // "Podstawowe"         TabSheet1
void BuildPhones(QWidget* page);        // "numery telefonów"   TabSheet2
void BuildInputs(QWidget* page);        // "Wejścia"            TabSheet3
void BuildSpecialInputs(QWidget* page); // "Wejścia specjalne"  TabSheet4
void BuildOutputs(QWidget* page);       // "Wyjścia"            TabSheet5

// The groups of "Podstawowe" keep their places at 96 dpi; when the window's
// face is wider than the one the window was drawn for, a column widens just
// enough to show every caption whole and the groups beside and below follow.
// Run once the page is in the window and has the window's font.
void FitBasicColumns(QWidget* page);

// One reaction's row on "Wejścia" and "Wejścia specjalne": the output
// reaction's button (captioned with the edge it reacts to), the notification
// button and the SMS text, in three columns from `column`. `family` ends the
// controls' names ("We3Re1", "SpecWe5Re2"); `reaction` is the reaction's key
// in the catalogue ("inputs[3].reactions[1]").
void AddReactionRow(QGridLayout* grid, QWidget* parent, const QString& family,
                    const std::string& reaction, const QString& notifyCaption, int row, int column);

} // namespace Tabs

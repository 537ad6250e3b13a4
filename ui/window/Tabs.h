#pragma once
// Builders of the five tab pages. Each creates its page (named TabSheet1 ..
// TabSheet5) with every control of that tab under its fixed object name;
// the window wires the rules afterwards by those names. The page is built
// where it will live inside the tab area (a page's scrolling area), so that
// its controls take the window's face as they are made rather than all at
// once when the page is added.

#include <string>

class QGridLayout;
class QString;
class QWidget;

namespace Tabs {

QWidget* BuildBasic(QWidget* tabArea);         // "Podstawowe"         TabSheet1
QWidget* BuildPhones(QWidget* tabArea);        // "numery telefonów"   TabSheet2
QWidget* BuildInputs(QWidget* tabArea);        // "Wejścia"            TabSheet3
QWidget* BuildSpecialInputs(QWidget* tabArea); // "Wejścia specjalne"  TabSheet4
QWidget* BuildOutputs(QWidget* tabArea);       // "Wyjścia"            TabSheet5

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

#pragma once
// The differences between two configurations, one row per field: where the
// field is on the window and what it holds on each side, in words. Shown
// after a comparison with the module or with a file and after a check of
// the module that did not pass. The table sorts by any column and copies as
// text (Ctrl+C or its context menu for the chosen rows, "Kopiuj wszystko"
// for the whole table) so an installer can paste it into a report or a
// message. One button can load the other side into the window; the dialog
// itself changes nothing.

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

struct TDifferenceRow {
    QString Field;  // the field as the window names it
    QString Ours;   // its value on the left side (on screen, or sent)
    QString Theirs; // its value on the right side (in the module, in the file)
};

struct TDifferencesView {
    QString Title;        // the window's caption
    QString Summary;      // the line above the table
    QString Same;         // the one line shown instead of an empty table
    QString OursHeader;   // "Na ekranie", "Wysłano"
    QString TheirsHeader; // "W module", "W pliku"
    QString LoadCaption;  // "Wczytaj z modułu"; empty: no such button
};

class TDifferencesDialog final : public QDialog {
    Q_OBJECT
public:
    // What the dialog ends with when the installer chose to load the other side.
    static constexpr int LoadChosen = 2;

    TDifferencesDialog(const TDifferencesView& view, const QList<TDifferenceRow>& rows,
                       QWidget* parent = nullptr);

    // The table as text: a line of headers, then one line per row in the
    // order shown, the cells separated by tabs. Only the chosen rows when
    // selectedOnly is set.
    QString TableText(bool selectedOnly = false) const;

    QTableWidget* Table() const { return m_table; }
    QLabel* SummaryLabel() const { return m_summary; }
    QPushButton* LoadButton() const { return m_load; }
    QPushButton* CloseButton() const { return m_close; }

protected:
    // Ctrl+C in the table copies whole rows, not the one cell the table
    // itself would copy.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CopyToClipboard(bool selectedOnly) const;

    QTableWidget* m_table = nullptr;
    QLabel* m_summary = nullptr;
    QPushButton* m_load = nullptr;
    QPushButton* m_close = nullptr;
};

// Shows the differences window-modally and runs load (when given) if the
// installer chooses to load the other side. The dialog deletes itself when
// closed; errors of load go to the error box.
TDifferencesDialog* ShowDifferencesDialog(QWidget* parent, const TDifferencesView& view,
                                          const QList<TDifferenceRow>& rows,
                                          std::function<void()> load = {});

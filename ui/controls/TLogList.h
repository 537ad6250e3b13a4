#pragma once
// The message log ("Informacje"): the lines the transfers add, seven at most.
// A long line wraps (anywhere, when a word is longer than the log is wide),
// so the newest line is always wholly in view and no horizontal scroll bar
// covers it. No line is selected unless the installer selects one. Each line
// shows on hover the time it got its text. "Kopiuj" in the context menu and
// Ctrl+C copy the selected lines, or all of them when none is selected.

#include <QListWidget>

class QAction;

class TLogList final : public QListWidget {
    Q_OBJECT
public:
    explicit TLogList(QWidget* parent = nullptr);

    // Stamps the line with the time now (shown on hover).
    static void Stamp(QListWidgetItem* line);

    // The text "Kopiuj" puts on the clipboard: the selected lines in their
    // order, or every line when none is selected; one line per row.
    QString CopyText() const;
    // The context menu's "Kopiuj" (Ctrl+C while the log has the focus).
    QAction* CopyAction() const { return m_copy; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QAction* m_copy = nullptr;
};

// The differences dialog: a summary line, the table and its buttons.

#include "DifferencesDialog.h"

#include "GuardedAction.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The order here is the table's column order, the order of the header labels and the order of
// cells in a copied line; ColumnCount must stay last, since it gives the table its four columns
// and ends every loop over them.
enum Column { Number, Field, Ours, Theirs, ColumnCount };

// The smallest width in pixels the dialog opens with, whether or not it has rows.
constexpr int MinimumWidth = 480;

// Cells are selectable but lack Qt::ItemIsEditable, so they cannot be edited even apart from the
// table's edit triggers; setItem hands each one to the table to own.
QTableWidgetItem* Cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->setToolTip(text); // long labels and texts stay readable when cut
    return item;
}

} // namespace

TDifferencesDialog::TDifferencesDialog(const TDifferencesView& view,
                                       const QList<TDifferenceRow>& rows, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("DifferencesDialog"));
    setWindowTitle(view.Title);
    setSizeGripEnabled(true);
    auto* column = new QVBoxLayout(this);

    // The caller formats both texts; an empty list picks view.Same and also hides the table and
    // the copy button and drops the load button below.
    m_summary = new QLabel(rows.isEmpty() ? view.Same : view.Summary, this);
    m_summary->setObjectName(QStringLiteral("Summary"));
    // With no table under it the line stays one line, whatever its length.
    m_summary->setWordWrap(!rows.isEmpty());
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(m_summary);

    // The rows are filled while sorting is still off: with sorting on, each setItem could move a
    // row while the loop is still writing to it by index r.
    m_table = new QTableWidget(int(rows.size()), ColumnCount, this);
    m_table->setObjectName(QStringLiteral("Differences"));
    m_table->setHorizontalHeaderLabels(
        {QStringLiteral("Lp."), QStringLiteral("Ustawienie"), view.OursHeader, view.TheirsHeader});
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(false);
    m_table->setAlternatingRowColors(true);
    for (int r = 0; r < rows.size(); ++r) {
        // The number keeps the window's order at hand once another column
        // was sorted: a click on "Lp." brings it back.
        auto* number = Cell({});
        // The number is stored as an int, not text, so "Lp." sorts numerically: 2 comes before 10,
        // where text would put "10" first.
        number->setData(Qt::DisplayRole, r + 1);
        number->setToolTip({});
        m_table->setItem(r, Number, number);
        m_table->setItem(r, Field, Cell(rows[r].Field));
        m_table->setItem(r, Ours, Cell(rows[r].Ours));
        m_table->setItem(r, Theirs, Cell(rows[r].Theirs));
    }
    m_table->setSortingEnabled(true);
    // Starts in the order the rows were given and shows the sort arrow on "Lp.".
    m_table->sortByColumn(Number, Qt::AscendingOrder);
    m_table->resizeColumnsToContents();
    m_table->horizontalHeader()->setStretchLastSection(true);
    // The setting's path is the long text: it gets the most room before it
    // is cut (the whole text stays in the tooltip and in a copy).
    m_table->setColumnWidth(Field, std::min(m_table->columnWidth(Field), 520));
    // Ours and Theirs are capped at 360 each; Theirs, the last column, can still stretch to fill
    // spare room.
    for (int c = Ours; c < ColumnCount; ++c)
        m_table->setColumnWidth(c, std::min(m_table->columnWidth(c), 360));
    m_table->setVisible(!rows.isEmpty());
    column->addWidget(m_table, 1);

    // Both actions belong to the table and show in its context menu; with WidgetShortcut the Copy
    // shortcut applies only while the table has focus, and eventFilter catches the same key as
    // well.
    auto* copySelected = new QAction(QStringLiteral("Kopiuj"), m_table);
    copySelected->setObjectName(QStringLiteral("CopyRows"));
    copySelected->setShortcut(QKeySequence::Copy);
    copySelected->setShortcutContext(Qt::WidgetShortcut);
    connect(copySelected, &QAction::triggered, this, [this] { CopyToClipboard(true); });
    auto* copyAll = new QAction(QStringLiteral("Kopiuj wszystko"), m_table);
    connect(copyAll, &QAction::triggered, this, [this] { CopyToClipboard(false); });
    m_table->addActions({copySelected, copyAll});
    m_table->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_table->installEventFilter(this);

    auto* buttons = new QHBoxLayout;
    auto* copyButton = new QPushButton(QStringLiteral("Kopiuj wszystko"), this);
    copyButton->setObjectName(QStringLiteral("CopyAll"));
    // Without autoDefault, Enter goes to Close, the default button, even when a copy or load
    // button has focus.
    copyButton->setAutoDefault(false);
    copyButton->setVisible(!rows.isEmpty());
    connect(copyButton, &QPushButton::clicked, this, [this] { CopyToClipboard(false); });
    buttons->addWidget(copyButton);
    buttons->addStretch(1);
    // Loading makes sense only when there is something to load.
    if (!view.LoadCaption.isEmpty() && !rows.isEmpty()) {
        m_load = new QPushButton(view.LoadCaption, this);
        m_load->setObjectName(QStringLiteral("Load"));
        m_load->setAutoDefault(false);
        // 2 differs from QDialog::Rejected (0) and Accepted (1), so ShowDifferencesDialog can tell
        // a load apart from a close.
        connect(m_load, &QPushButton::clicked, this, [this] { done(LoadChosen); });
        buttons->addWidget(m_load);
    }
    m_close = new QPushButton(QStringLiteral("Zamknij"), this);
    m_close->setObjectName(QStringLiteral("Close"));
    m_close->setDefault(true);
    // Close ends the dialog with Rejected, so the load function never runs.
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(m_close);
    column->addLayout(buttons);

    if (rows.isEmpty()) {
        // Room for the caption too, which the window manager would cut.
        resize(std::max(sizeHint().width(), MinimumWidth), sizeHint().height());
        return;
    }
    // Wide enough for the table as laid out, never wider than the screen.
    int width = 40;
    for (int c = 0; c < ColumnCount; ++c)
        width += m_table->columnWidth(c);
    QSize wanted(std::max(width, MinimumWidth), 420);
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        wanted = wanted.boundedTo(screen->availableGeometry().size() * 9 / 10);
    resize(wanted);
}

// Rows are read by visual index after any sort, so the text follows the order on screen.
QString TDifferencesDialog::TableText(bool selectedOnly) const {
    QStringList lines;
    QStringList headers;
    for (int c = 0; c < ColumnCount; ++c)
        headers << m_table->horizontalHeaderItem(c)->text();
    lines << headers.join(u'\t');
    for (int r = 0; r < m_table->rowCount(); ++r) {
        // With whole-row selection a row is either fully selected or not, so its Field cell stands
        // for the whole row.
        if (selectedOnly && !m_table->item(r, Field)->isSelected())
            continue;
        QStringList cells;
        for (int c = 0; c < ColumnCount; ++c)
            cells << m_table->item(r, c)->text();
        lines << cells.join(u'\t');
    }
    // The final newline makes the last row a complete line when it is pasted.
    return lines.join(u'\n') + u'\n';
}

bool TDifferencesDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_table && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        CopyToClipboard(true);
        // Returning true consumes the key, so the table's own one-cell copy does not run
        // afterwards.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TDifferencesDialog::CopyToClipboard(bool selectedOnly) const {
    QGuiApplication::clipboard()->setText(TableText(selectedOnly));
}

TDifferencesDialog* ShowDifferencesDialog(QWidget* parent, const TDifferencesView& view,
                                          const QList<TDifferenceRow>& rows,
                                          std::function<void()> load) {
    auto* dialog = new TDifferencesDialog(view, rows, parent);
    // The returned pointer is valid only until the dialog closes, because it then deletes itself.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The handler belongs to parent and owns the moved load function; it runs once, when the
    // dialog ends.
    QObject::connect(dialog, &QDialog::finished, parent,
                     [parent, load = std::move(load)](int result) {
                         if (result == TDifferencesDialog::LoadChosen && load)
                             RunGuarded(parent, load);
                     });
    // open() returns at once; the result is handled only in the finished handler above.
    dialog->open();
    return dialog;
}

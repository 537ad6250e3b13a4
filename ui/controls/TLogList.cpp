// The message log: wrapped lines, time on hover, copying.

#include "TLogList.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QTime>

#include <algorithm>
#include <cmath>

namespace {

// Room around a line's text, as the style leaves it in a list row.
constexpr int HorizontalMargin = 3;
constexpr int VerticalMargin = 1;

// Lays the text out in lines of the given width: at word boundaries, and
// inside a word only when the word alone is wider (the progress marks).
// Returns the height taken.
qreal LayOut(QTextLayout& layout, qreal width) {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max<qreal>(width, 1));
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

// Draws each line of the log wrapped to the width of the log.
class WrappedLineDelegate final : public QStyledItemDelegate {
public:
    explicit WrappedLineDelegate(QListWidget* log) : QStyledItemDelegate(log), m_log(log) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int width = m_log->viewport()->width();
        QTextLayout layout(index.data(Qt::DisplayRole).toString(), option.font);
        const qreal height = LayOut(layout, width - 2 * HorizontalMargin);
        return {width, int(std::ceil(height)) + 2 * VerticalMargin};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem row = option;
        initStyleOption(&row, index);
        const QString text = row.text;
        // The row's background, selection and focus frame as the style
        // draws them; the text is drawn here, wrapped.
        row.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &row, painter, widget);

        const QPalette::ColorGroup group = !(row.state & QStyle::State_Enabled) ? QPalette::Disabled
                                           : (row.state & QStyle::State_Active) ? QPalette::Active
                                                                                 : QPalette::Inactive;
        const bool selected = row.state & QStyle::State_Selected;
        QTextLayout layout(text, row.font);
        LayOut(layout, row.rect.width() - 2 * HorizontalMargin);
        painter->save();
        painter->setPen(row.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        layout.draw(painter, QPointF(row.rect.left() + HorizontalMargin, row.rect.top() + VerticalMargin));
        painter->restore();
    }

private:
    QListWidget* m_log;
};

} // namespace

TLogList::TLogList(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new WrappedLineDelegate(this));
    setWordWrap(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Lines are measured again when the log's width changes.
    setResizeMode(QListView::Adjust);
    // The installer may pick lines to copy; the program never selects one.
    setSelectionMode(QAbstractItemView::ExtendedSelection);

    m_copy = new QAction(QStringLiteral("Kopiuj"), this);
    m_copy->setObjectName(QStringLiteral("LogCopy"));
    m_copy->setShortcut(QKeySequence::Copy);
    m_copy->setShortcutContext(Qt::WidgetShortcut);
    connect(m_copy, &QAction::triggered, this, [this] { QApplication::clipboard()->setText(CopyText()); });
    addAction(m_copy);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TLogList::Stamp(QListWidgetItem* line) {
    line->setToolTip(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
}

QString TLogList::CopyText() const {
    QStringList lines;
    const bool all = selectedItems().isEmpty();
    for (int i = 0; i < count(); ++i)
        if (all || item(i)->isSelected())
            lines << item(i)->text();
    return lines.join(u'\n');
}

void TLogList::resizeEvent(QResizeEvent* event) {
    QListWidget::resizeEvent(event);
    // Narrower, the lines take more rows: the newest stays in view.
    scrollToBottom();
}

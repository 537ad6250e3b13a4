// A tab page that is measured only once it has been shown.

#include "TTabSheet.h"

#include <algorithm>

TTabSheet::TTabSheet(const QString& name, QWidget* tabArea) : QWidget(tabArea) {
    setObjectName(name);
}

QSize TTabSheet::Measured(bool minimum) const {
    if (!m_shown)
        return {};
    if (layout())
        return minimum ? QWidget::minimumSizeHint() : QWidget::sizeHint();
    // Groups at fixed places: the room up to their far edges, with the same
    // margin on the right as on the left.
    const QRect taken = childrenRect();
    return {taken.right() + 1 + std::max(taken.left(), 0), taken.bottom() + 1};
}

QSize TTabSheet::sizeHint() const { return Measured(false); }

QSize TTabSheet::minimumSizeHint() const { return Measured(true); }

void TTabSheet::showEvent(QShowEvent* event) {
    if (!m_shown) {
        m_shown = true;
        updateGeometry();
    }
    QWidget::showEvent(event);
}

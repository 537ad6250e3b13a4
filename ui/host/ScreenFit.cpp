// Fitting the main window to its screen.

#include "ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

ScreenPlace PlaceOnScreen(const QSize& wanted, const QSize& frameExtra, const QRect& available) {
    const QSize room = (available.size() - frameExtra).expandedTo(QSize(1, 1));
    const QSize size = wanted.boundedTo(room);
    const QRect frame = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size + frameExtra, available);
    // A frame larger than the area (a frame guessed too small) keeps its
    // title bar on the screen.
    return {size, QPoint(std::max(frame.left(), available.left()), std::max(frame.top(), available.top()))};
}

namespace {

QRect AvailableArea(const QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// Until the desktop has framed the window: a title bar and thin borders as
// the style draws them.
QSize GuessedFrame(const QWidget& window) {
    const int border = 4;
    const int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return {2 * border, title + 2 * border};
}

// Checks the place once the real frame is known.
class FramedFit final : public QObject {
public:
    FramedFit(QWidget& window, QSize wanted) : QObject(&window), m_window(&window), m_wanted(wanted) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const auto type = event->type();
        if (type != QEvent::Move && type != QEvent::Resize && type != QEvent::Show)
            return false;
        QWidget& w = *m_window;
        const QRect frame = w.frameGeometry();
        if (!w.isVisible() || frame == w.geometry())
            return false; // not framed yet
        const QRect available = AvailableArea(w);
        const QSize frameExtra = frame.size() - w.size();
        const ScreenPlace place = PlaceOnScreen(m_wanted, frameExtra, available);
        const bool sticksOut = !available.contains(frame);
        const bool roomLeft = w.size() != place.size;
        w.removeEventFilter(this);
        deleteLater();
        if (available.isValid() && (sticksOut || roomLeft)) {
            w.resize(place.size);
            w.move(place.frameTopLeft);
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
    QSize m_wanted;
};

} // namespace

void FitToScreen(QWidget& window) {
    const QRect available = AvailableArea(window);
    if (!available.isValid())
        return;
    const QSize wanted = window.size();
    const ScreenPlace place = PlaceOnScreen(wanted, GuessedFrame(window), available);
    window.resize(place.size);
    // For a window, move places the frame's top-left corner.
    window.move(place.frameTopLeft);
    new FramedFit(window, wanted);
}

#pragma once
// Puts a top-level window on the screen it opens on: at its own size where
// the screen has room for it, else as large as the screen's available area
// allows (a small screen, a large scale factor), and always wholly inside
// that area, its title bar included.

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

struct ScreenPlace {
    QSize size;          // of the window without its frame
    QPoint frameTopLeft; // where the frame's top-left corner goes
};

// The place of a window that wants this size and whose frame adds
// frameExtra (borders and title bar together), centred in available.
ScreenPlace PlaceOnScreen(const QSize& wanted, const QSize& frameExtra, const QRect& available);

// Sizes and places window, not yet shown, by PlaceOnScreen in the available
// area of its screen, guessing the frame the desktop will give it. Once the
// desktop has framed the window, the place is put right if the real frame
// sticks out or leaves room the guess took away.
void FitToScreen(QWidget& window);

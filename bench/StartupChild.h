#pragma once
// What both programs of the start-up benchmark do once their window is
// shown: wait until it has been painted and the event loop has handled
// every event still pending, then leave at once. Start-up is measured, not
// tearing the windows down: both leave the same way.

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace StartupChildDetail {

class FirstPaintQuits : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_painted = false;
};

} // namespace StartupChildDetail

// Shown means painted: once the window's first paint has run, a zero timer
// fires when every event still pending has been handled.
[[noreturn]] inline void RunUntilPaintedAndIdle(QWidget& shown) {
    StartupChildDetail::FirstPaintQuits quitter;
    shown.installEventFilter(&quitter);
    const int result = QApplication::exec();
    std::fflush(nullptr);
    std::_Exit(result);
}

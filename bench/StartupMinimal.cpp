// The smallest Qt Widgets program, the start-up benchmark's yardstick: one
// label in a window, linked with Qt Widgets alone, so that it maps none of
// Velotar's own libraries. Started by startup_bench exactly as Velotar is:
// shown, painted, the event loop run dry, then it leaves.

#include "StartupChild.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel minimal(QStringLiteral("Velotar"));
    minimal.show();
    RunUntilPaintedAndIdle(minimal);
}

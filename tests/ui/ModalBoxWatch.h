#pragma once
// Watches the message boxes the window opens, as the installer meets them:
// a box is answered with OK only once it is in front (the active window),
// since nobody can answer a box before it is up, and after each answer the
// window is made active again, as a desktop does when a box closes. Answering
// a box whose own activation was still on its way would let that activation
// arrive after the box had gone, taking the focus out of the window.

#include "TEdit.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <vector>

class ModalBoxWatch final {
public:
    struct Box {
        QString caption;
        QString text;
        QString informative;
    };

    explicit ModalBoxWatch(QWidget* reactivate = nullptr) {
        m_poll.setInterval(1);
        QObject::connect(&m_poll, &QTimer::timeout, [this, reactivate] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || QApplication::activeWindow() != box)
                return;
            boxes.push_back({box->windowTitle(), box->text(), box->informativeText()});
            box->accept();
            if (reactivate)
                QApplication::setActiveWindow(reactivate);
        });
        m_poll.start();
    }

    // Waits until no box the focus has left waits for its exit rule any
    // more and no message box is open: every check of the last move has run
    // and its box, if any, was answered.
    static bool Settle() {
        return QTest::qWaitFor([] { return !TEdit::ExitCheckPending() && !QApplication::activeModalWidget(); },
                               20000);
    }

    std::vector<Box> boxes;

private:
    QTimer m_poll;
};

#pragma once
// The boundary between Qt's event loop and the program's actions. An error
// raised by an action (a port that cannot be opened, a file that cannot be
// read) ends that action and is shown to the installer in an error box, its
// explanation (if it has one) below the message; the program goes on. The
// message boxes go through replaceable reporters so the tests can see them
// without a modal box blocking.

#include <QString>

#include <functional>

class QWidget;

// Runs action; a VelotarError or any other std::exception it raises is shown
// by the error reporter with its message. Never lets an exception out.
void RunGuarded(QWidget* parent, const std::function<void()>& action);

// Shows an error box (QMessageBox::critical) unless a reporter is set: the
// message as its text, the explanation as its informative text.
void ShowErrorBox(QWidget* parent, const QString& message, const QString& explanation = {});

// Shows the modal box of the entry rules: caption "Uwaga", one OK button.
void ShowWarningBox(QWidget* parent, const QString& message);

using BoxReporter = std::function<void(QWidget* parent, const QString& message)>;
using ExplainedBoxReporter =
    std::function<void(QWidget* parent, const QString& message, const QString& explanation)>;

// Replaces how error boxes are shown; an empty function restores the real
// box. Returns the reporter that was in place. The first form sees only the
// messages.
BoxReporter SetErrorReporter(BoxReporter reporter);
ExplainedBoxReporter SetErrorReporter(ExplainedBoxReporter reporter);

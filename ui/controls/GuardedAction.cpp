// Catches what an action raises and shows it, so no exception crosses Qt's
// event loop.

#include "GuardedAction.h"

#include "VelotarError.h"

#include <QMessageBox>

#include <exception>
#include <utility>

namespace {

// A function-local static, so the reporter exists on first use; it stays empty, meaning the real
// box, until SetErrorReporter fills it.
ExplainedBoxReporter& ErrorReporter() {
    static ExplainedBoxReporter reporter;
    return reporter;
}

} // namespace

void ShowErrorBox(QWidget* parent, const QString& message, const QString& explanation) {
    if (const ExplainedBoxReporter& reporter = ErrorReporter()) {
        reporter(parent, message, explanation);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Velotar"), message, QMessageBox::Ok, parent);
    box.setInformativeText(explanation);
    box.exec();
}

void ShowWarningBox(QWidget* parent, const QString& message) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Uwaga"), message, QMessageBox::Ok, parent);
    box.exec();
}

void RunGuarded(QWidget* parent, const std::function<void()>& action) {
    // The VelotarError handler comes first so its explanation reaches the box; anything not
    // derived from std::exception gets the fixed message.
    try {
        action();
    } catch (const VelotarError& e) {
        ShowErrorBox(parent, QString::fromUtf8(e.what()), QString::fromUtf8(e.Explanation()));
    } catch (const std::exception& e) {
        ShowErrorBox(parent, QString::fromUtf8(e.what()));
    } catch (...) {
        ShowErrorBox(parent, QStringLiteral("Nieznany błąd."));
    }
}

ExplainedBoxReporter SetErrorReporter(ExplainedBoxReporter reporter) {
    // std::exchange installs the new reporter and hands back the old one in one step.
    return std::exchange(ErrorReporter(), std::move(reporter));
}

// The message-only reporter is wrapped to drop the explanation; the one returned is wrapped
// likewise, and an empty one stays empty, so passing it back restores the real box.
BoxReporter SetErrorReporter(BoxReporter reporter) {
    ExplainedBoxReporter explained;
    if (reporter)
        explained = [reporter](QWidget* parent, const QString& message, const QString&) { reporter(parent, message); };
    ExplainedBoxReporter previous = SetErrorReporter(std::move(explained));
    if (!previous)
        return {};
    return [previous](QWidget* parent, const QString& message) { previous(parent, message, {}); };
}

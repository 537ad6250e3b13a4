// Undo and redo of the replacements of the whole screen.

#include "ScreenUndo.h"

#include "WindowHost.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

TScreenUndo::TScreenUndo(TWindowHost& host) : QObject(&host), m_host(host) {
    setObjectName(QStringLiteral("ScreenUndo"));
    EditMenu =
        m_host.AddMenu(QStringLiteral("Edycja"), QStringLiteral("Edycja1"), TMenuPlace::AfterFile);
    Undo = EditMenu->addAction(QStringLiteral("Cofnij"));
    Undo->setObjectName(QStringLiteral("Cofnij1"));
    Undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    Redo = EditMenu->addAction(QStringLiteral("Ponów"));
    Redo->setObjectName(QStringLiteral("Ponow1"));
    Redo->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    connect(Undo, &QAction::triggered, this, &TScreenUndo::UndoClick);
    connect(Redo, &QAction::triggered, this, &TScreenUndo::RedoClick);
    // Every whole-screen replacement the host announces records a step here, before the screen
    // changes.
    connect(&m_host, &TWindowHost::ScreenAboutToBeReplaced, this, &TScreenUndo::Replacing);
    UpdateItems();
}

void TScreenUndo::Replacing(const QString& action) {
    // The step holds the screen still shown and the file name the save dialog would propose, both
    // taken before the replacement.
    m_undo.push_back({action, m_host.ShownConfiguration(), m_host.ProposedFileName()});
    // With Steps at 30, the 31st replacement drops the oldest step from the front.
    if (m_undo.size() > std::size_t(Steps))
        m_undo.pop_front();
    // A new replacement makes the redo steps meaningless, so they are dropped.
    m_redo.clear();
    UpdateItems();
}

void TScreenUndo::UndoClick() {
    Swap(m_undo, m_redo);
}

void TScreenUndo::RedoClick() {
    Swap(m_redo, m_undo);
}

void TScreenUndo::Swap(std::deque<Step>& from, std::deque<Step>& to) {
    if (from.empty())
        return;
    // The present screen goes onto the other stack under the same action name before the old one
    // is shown, so the opposite command returns to it.
    Step step = std::move(from.back());
    from.pop_back();
    to.push_back({step.action, m_host.ShownConfiguration(), m_host.ProposedFileName()});
    m_host.ShowTakenBack(step.screen, step.fileName);
    UpdateItems();
}

void TScreenUndo::UpdateItems() {
    // The item's text names its newest step, for example "Cofnij: " followed by that step's
    // action; with no steps only the verb shows and the item is disabled.
    const auto name = [](const QString& verb, const std::deque<Step>& steps) {
        return steps.empty() ? verb : verb + QStringLiteral(": ") + steps.back().action;
    };
    Undo->setText(name(QStringLiteral("Cofnij"), m_undo));
    Undo->setEnabled(!m_undo.empty());
    Redo->setText(name(QStringLiteral("Ponów"), m_redo));
    Redo->setEnabled(!m_redo.empty());
}

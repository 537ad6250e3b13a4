#pragma once
// "Edycja" → "Cofnij" and "Ponów" for what replaces the whole screen at
// once: a file opened (by "Odczytaj ...", the recent files, the command line
// or a drop), a read from the module, "Przywróć ustawienia sprzed
// zamknięcia", and the loads of the differences dialog. An installer who
// reads a module over unsaved edits by mistake gets them back. Each step
// keeps the screen as it was, unsaved edits included, and the file the save
// dialog proposed then; undoing keeps the screen it leaves for "Ponów", so
// edits made after the replacement are not lost either.
//
// Typing is not undone here: a text box keeps its own Ctrl+Z while the
// focus is in it (it takes the key before the window's shortcut does).

#include "Configuration.h"

#include <QObject>
#include <QString>

#include <deque>

class QAction;
class QMenu;
class TWindowHost;

class TScreenUndo final : public QObject {
    Q_OBJECT
public:
    // How many replacements can be undone; older ones are forgotten.
    static constexpr int Steps = 30;

    explicit TScreenUndo(TWindowHost& host);

    void UndoClick();
    void RedoClick();

    QMenu* EditMenu = nullptr; // "Edycja"
    QAction* Undo = nullptr;   // "Cofnij: odczyt z modułu"
    QAction* Redo = nullptr;   // "Ponów: odczyt z modułu"

private:
    struct Step {
        QString action;
        Configuration screen;
        QString fileName;
    };

    void Replacing(const QString& action);
    // Shows the step's screen and keeps the present one on the other stack.
    void Swap(std::deque<Step>& from, std::deque<Step>& to);
    void UpdateItems();

    TWindowHost& m_host;
    std::deque<Step> m_undo; // newest last
    std::deque<Step> m_redo;
};

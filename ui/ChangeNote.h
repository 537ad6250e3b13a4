#pragma once
// The status bar's note "zmienione — nie zapisane": the configuration on
// screen differs from what was last opened, saved, read from the module or
// programmed into it. Edits reach the records only when a file is saved or
// the module programmed, so the comparison never stores into them: the
// controls are stored over copies of the records, and the copies are
// compared with the copies taken at the last of those moments.
//
// The settings and the user notes are kept apart: a read or a programming
// run settles the settings only, since the notes live in files alone.

#include "Udecl.h"

#include <QObject>
#include <QTimer>

#include <functional>

class QDialog;
class QLabel;
class QStatusBar;
class QWidget;

class TChangeNote final : public QObject {
    Q_OBJECT
public:
    // The configuration on screen, stored over copies of the records.
    using StoredView = std::function<void(TSettings& settings, TUserNotes& notes)>;

    static const QString Text;
    // How long after the last edit the note follows it.
    static constexpr int PauseMs = 200;

    // Takes what is on screen now as settled.
    TChangeNote(QStatusBar& bar, StoredView stored, QObject* parent = nullptr);

    // Every named edit, spin field, memo and check box under root counts.
    void WatchControls(QWidget& root);
    // A reaction dialog writes its byte into Settings when confirmed.
    void WatchDialog(QDialog& dialog);

    // What is on screen now is what was opened or saved (settings and notes)...
    void KeepShown();
    // ...or what was read from the module (the settings alone).
    void KeepShownSettings();
    // A programming run packed these settings; once the module has taken
    // them all, they are what it holds.
    void ProgrammingStarts(const TSettings& packed);
    void ProgrammingSucceeded();

    // Compares at once (the note otherwise follows the edits a moment after
    // the last one) and says whether the screen differs.
    bool Changed();

private:
    void Compare();

    QStatusBar& m_bar;
    StoredView m_stored;
    TSettings m_keptSettings{};
    TUserNotes m_keptNotes{};
    TSettings m_programming{};
    bool m_programmingRuns = false;
    QLabel* m_label = nullptr; // made the first time the note shows
    QTimer m_pending;
    bool m_changed = false;
};

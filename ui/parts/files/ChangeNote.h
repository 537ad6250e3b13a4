#pragma once
// The status bar's note "zmienione — nie zapisane": the configuration on
// screen differs from what was last opened, saved, read from the module or
// programmed into it. Edits reach the records only when a file is saved or
// the module programmed, so the comparison never stores into them: it takes
// the window's configuration on screen (stored over copies of the records)
// and compares it with the copy taken at the last of those moments.
//
// The settings and the user notes are kept apart: a read or a programming
// run settles the settings only, since the notes live in files alone.

#include "Configuration.h"

#include <QObject>
#include <QTimer>

class QLabel;
class TWindowHost;

class TChangeNote final : public QObject {
    Q_OBJECT
public:
    static const QString Text;
    // How long after the last edit the note follows it.
    static constexpr int PauseMs = 200;

    // Takes what is on screen now as settled, and follows the window.
    explicit TChangeNote(TWindowHost& host);

    // Compares at once (the note otherwise follows the edits a moment after
    // the last one) and says whether the screen differs.
    bool Changed();

private:
    // What is on screen now is what was opened or saved (settings and notes)...
    void KeepShown();
    // ...or what the module holds (the settings alone).
    void KeepSettings(const TSettings& settings);
    void Compare();

    TWindowHost& m_host;
    Configuration m_kept;
    QLabel* m_label = nullptr; // made the first time the note shows
    QTimer m_pending;
    bool m_changed = false;
};

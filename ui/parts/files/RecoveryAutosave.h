#pragma once
// The configuration on screen written to the recovery file while the
// installer edits (AutosaveSchedule says when), not only on close, so that
// a crash, a killed process or a laptop losing power loses at most the last
// half minute. The program holds a lock file while it runs; finding one
// left by a process that is gone at start-up means the last run did not
// close, and the log says so and where the last edits are. That run's copy
// is the installer's only way back to its edits: until it is restored, or
// declined by closing this run, this run's edits go to a file of their own
// and never over it.

#include "AutosaveSchedule.h"

#include <QElapsedTimer>
#include <QLockFile>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class TWindowHost;

class TRecoveryAutosave final : public QObject {
    Q_OBJECT
public:
    // The log's note at a start after a run that did not close; the second
    // form when a recovery file is there to bring back.
    static const QString UncleanEnd;
    static const QString UncleanEndWithFile;
    // For tests of the whole program only: a shorter pause after the last
    // change, in milliseconds; unset, the pause is AutosaveSchedule's.
    static constexpr const char* QuietVariable = "VELOTAR_AUTOSAVE_QUIET_MS";

    // write: writes the screen to the file given, false on failure.
    TRecoveryAutosave(TWindowHost& host, std::function<bool(const QString& file)> write,
                      TAutosaveSchedule schedule = Configured());
    ~TRecoveryAutosave() override;

    // The schedule of the program: AutosaveSchedule's, or the test pause.
    static TAutosaveSchedule Configured();
    // Whether the start found a run that did not close.
    bool FoundUncleanEnd() const { return m_uncleanEnd; }
    // Where the screen is written: the recovery file, or while the copy of
    // a run that did not close waits to be restored, this run's own file.
    QString Target() const;

    // The copy of the run that did not close is on screen: the recovery
    // file takes this run's edits again.
    void CrashedCopyRestored();

private:
    void Changed();
    void Plan();
    void WriteNow();
    void Closing();

    TWindowHost& m_host;
    std::function<bool(const QString& file)> m_write;
    TAutosaveSchedule m_schedule;
    QElapsedTimer m_clock;
    QTimer m_timer;
    std::unique_ptr<QLockFile> m_running;
    bool m_uncleanEnd = false;
    bool m_keepCrashedCopy = false; // the recovery file holds that run's edits
    bool m_failed = false; // the last write failed: said once in the log
};

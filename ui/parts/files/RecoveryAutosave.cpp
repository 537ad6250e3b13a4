// The recovery file kept up to date while the installer edits.

#include "RecoveryAutosave.h"

#include "ProgramPlaces.h"
#include "WindowHost.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

const QString TRecoveryAutosave::UncleanEnd =
    QStringLiteral("Velotar nie został poprzednio zamknięty poprawnie.");
const QString TRecoveryAutosave::UncleanEndWithFile =
    QStringLiteral("Velotar nie został poprzednio zamknięty poprawnie; ostatnie zmiany przywróci "
                   "\"Plik\" → \"Przywróć ustawienia sprzed zamknięcia\".");

namespace {

QString RunningLockFile() {
    return ProgramPlaces::DataFolder() + QStringLiteral("/velotar.lock");
}

// This run's edits while the recovery file keeps those of a run that did
// not close.
QString OwnFile() {
    return ProgramPlaces::DataFolder() + QStringLiteral("/biezace-po-awarii.zmk");
}

} // namespace

TAutosaveSchedule TRecoveryAutosave::Configured() {
    bool ok = false;
    const int quiet = qEnvironmentVariableIntValue(QuietVariable, &ok);
    return ok && quiet > 0 ? TAutosaveSchedule(quiet) : TAutosaveSchedule();
}

TRecoveryAutosave::TRecoveryAutosave(TWindowHost& host,
                                     std::function<bool(const QString& file)> write,
                                     TAutosaveSchedule schedule)
    : QObject(&host), m_host(host), m_write(std::move(write)), m_schedule(schedule) {
    setObjectName(QStringLiteral("RecoveryAutosave"));
    m_clock.start();
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &TRecoveryAutosave::WriteNow);
    connect(&m_host, &TWindowHost::ScreenEdited, this, &TRecoveryAutosave::Changed);
    connect(&m_host, &TWindowHost::AboutToClose, this, &TRecoveryAutosave::Closing);

    // A lock left by a process that is gone is stale: that run never
    // reached its close. One held by a running Velotar is that program's,
    // and says nothing about the last run.
    QDir().mkpath(ProgramPlaces::DataFolder());
    const bool left = QFileInfo::exists(RunningLockFile());
    m_running = std::make_unique<QLockFile>(RunningLockFile());
    if (!m_running->tryLock(0))
        return;
    m_uncleanEnd = left;
    m_keepCrashedCopy = m_uncleanEnd && QFileInfo::exists(ProgramPlaces::RecoveryFile());
    if (m_uncleanEnd)
        m_host.AddLogLine(m_keepCrashedCopy ? UncleanEndWithFile : UncleanEnd);
}

TRecoveryAutosave::~TRecoveryAutosave() = default;

QString TRecoveryAutosave::Target() const {
    return m_keepCrashedCopy ? OwnFile() : ProgramPlaces::RecoveryFile();
}

void TRecoveryAutosave::CrashedCopyRestored() {
    if (!m_keepCrashedCopy)
        return;
    // What this run's file held was replaced on screen by the restored
    // copy; the screen goes to the recovery file at the next write.
    m_keepCrashedCopy = false;
    QFile::remove(OwnFile());
    Changed();
}

void TRecoveryAutosave::Changed() {
    m_schedule.Changed(m_clock.elapsed());
    Plan();
}

void TRecoveryAutosave::Plan() {
    const auto due = m_schedule.Due();
    if (!due) {
        m_timer.stop();
        return;
    }
    m_timer.start(int(std::max<qint64>(0, *due - m_clock.elapsed())));
}

void TRecoveryAutosave::WriteNow() {
    const bool written = m_write(Target());
    if (written) {
        m_schedule.Written(m_clock.elapsed());
    } else {
        // Tried again after the next change; the installer hears of it
        // once, not every half minute.
        if (!m_failed)
            m_host.AddLogLine(QStringLiteral("Nie można zapisać kopii bieżących ustawień (%1).")
                                  .arg(QDir::toNativeSeparators(Target())));
        m_schedule.Written(m_clock.elapsed());
    }
    m_failed = !written;
}

void TRecoveryAutosave::Closing() {
    // The file history writes the screen on close, over a copy of a run
    // that did not close: the installer had the whole run to restore it.
    // The run ends cleanly.
    m_timer.stop();
    if (m_keepCrashedCopy)
        QFile::remove(OwnFile());
    if (m_running)
        m_running->unlock();
}

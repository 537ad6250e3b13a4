// The device lock as a lock file of our own in the temporary folder, named
// after the device (two names of one device are one lock: SameDevice). It
// counts as stale only when the process that made it is gone, never by its
// age.

#include "PortLock.h"

#include "PortTools.h"

#include <QDir>
#include <QLockFile>

#include <cerrno>

struct PortLock::Hold {
    explicit Hold(const QString& file) : lock(file) {}
    QLockFile lock;
};

void PortLock::Drop::operator()(Hold* hold) const {
    delete hold;
}

int PortLock::Acquire(const QString& devicePath) {
    Release();
    QString name = SameDevice(devicePath);
    for (QChar& c : name)
        if (!c.isLetterOrNumber())
            c = u'_';
    auto hold = std::make_unique<Hold>(
        QDir::temp().filePath(QStringLiteral("velotar-port-") + name + QStringLiteral(".lock")));
    hold->lock.setStaleLockTime(0);
    if (!hold->lock.tryLock(0))
        return hold->lock.error() == QLockFile::LockFailedError ? EBUSY : EACCES;
    m_held.reset(hold.release());
    return 0;
}

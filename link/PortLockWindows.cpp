// The device lock on Windows as a named mutex per COM port, for the
// session: Windows itself opens a COM port for one program only, but Wine
// does not when the port is a terminal, and a second Velotar must hear "in
// use" there too. The system drops the mutex with its last holder, so
// nothing is ever left stale.

#include "PortLock.h"

#include "PortTools.h"

#include <cerrno>

#include <windows.h>

struct PortLock::Hold {
    explicit Hold(HANDLE mutex) : mutex(mutex) {}
    ~Hold() { CloseHandle(mutex); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    HANDLE mutex;
};

void PortLock::Drop::operator()(Hold* hold) const {
    delete hold;
}

int PortLock::Acquire(const QString& devicePath) {
    Release();
    QString name = SameDevice(devicePath);
    name.replace(u'\\', u'_'); // the one backslash allowed is the namespace's
    const QString mutexName = QStringLiteral("Local\\Velotar.port.") + name;
    const HANDLE mutex = CreateMutexW(nullptr, FALSE, reinterpret_cast<LPCWSTR>(mutexName.utf16()));
    if (!mutex)
        return EACCES;
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return EBUSY;
    }
    m_held.reset(new Hold(mutex));
    return 0;
}

// What the device lock is on every system; taking it is each system's own
// (PortLockLinux, PortLockQt, PortLockWindows).

#include "PortLock.h"

PortLock::PortLock() = default;

PortLock::~PortLock() {
    Release();
}

void PortLock::Release() {
    m_held.reset();
}

// The device lock on Windows: nothing beyond the port itself. Windows opens
// a COM port for one program only, and a second one is refused with the
// port-in-use error, so a lock file would only add a way to go stale.

#include "PortLock.h"

struct PortLock::Hold {};

PortLock::PortLock() = default;

PortLock::~PortLock() {
    Release();
}

int PortLock::Acquire(const QString&) {
    m_held = std::make_unique<Hold>();
    return 0;
}

void PortLock::Release() {
    m_held.reset();
}

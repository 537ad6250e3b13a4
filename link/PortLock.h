#pragma once
// Keeps a serial device for one owner at a time. On Linux the terminal's
// exclusive mode is ignored for root, and the lock file that QSerialPort
// leaves in /run/lock counts as stale after 30 seconds even while its owner
// lives; an flock() on the device itself holds for every user for as long as
// we keep it (PortLockLinux). Windows itself opens a COM port for one
// program only, but Wine does not when the port is a terminal: a named mutex
// per port keeps a second Velotar out there (PortLockWindows). Elsewhere a
// lock file of our own, which only a dead owner leaves stale, does
// (PortLockQt).

#include <QString>

#include <memory>

class PortLock final {
public:
    PortLock();
    ~PortLock();
    PortLock(const PortLock&) = delete;
    PortLock& operator=(const PortLock&) = delete;

    // Takes the device; on failure returns the errno (EBUSY when another
    // owner holds it) and holds nothing.
    int Acquire(const QString& devicePath);
    void Release();
    bool Held() const { return m_held != nullptr; }

private:
    struct Hold; // what the system's side keeps while the device is ours
    // Defined beside Hold, so that this class's own members (PortLock.cpp)
    // are one for every system.
    struct Drop {
        void operator()(Hold* hold) const;
    };
    std::unique_ptr<Hold, Drop> m_held;
};

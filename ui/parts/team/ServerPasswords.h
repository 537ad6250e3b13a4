#pragma once
// The team server's password in the desktop's keyring (the Secret Service
// of GNOME or KDE; the Credential Manager on Windows), never in
// velotar.conf nor in the register. One entry per server as the register
// remembers it, login included, so two logins keep two passwords. The
// desktop's keyring comes from a module loaded by the first call
// (Keyring.h); without it the answer is an error saying why, and the
// installer types the password in the server's dialog. Every call answers later, on the
// context's thread, and never if the context is gone by then.

#include <QString>

#include <functional>

class QObject;

namespace ServerPasswords {

// The password kept for this server: empty when none is. error says in
// Polish why the keyring could not be asked (none running, access refused).
void Read(const QString& server, QObject* context,
          std::function<void(const QString& password, const QString& error)> done);
// Keeps the password (an empty one forgets it); error empty when kept.
void Write(const QString& server, const QString& password, QObject* context,
           std::function<void(const QString& error)> done);

} // namespace ServerPasswords

#pragma once
// What the keyring module (velotar-keyring) gives the program: the
// desktop's keyring through qtkeychain, and with it Qt D-Bus, loaded the
// first time the team's server needs its password rather than at every
// start. The program and the module are built together; this header is
// the whole of what passes between them.

#include <QString>

#include <functional>

class QObject;

class TKeyring {
public:
    // The password kept under entry: empty when none is; error says in
    // Polish why the keyring could not be asked.
    virtual void Read(const QString& entry, QObject* context,
                      std::function<void(const QString& password, const QString& error)> done) = 0;
    // Keeps the password under entry (an empty one forgets it); error empty
    // when kept.
    virtual void Write(const QString& entry, const QString& password, QObject* context,
                       std::function<void(const QString& error)> done) = 0;

protected:
    ~TKeyring() = default; // the module's own, never deleted by the program
};

// The module's one exported function, giving its keyring.
using TKeyringEntry = TKeyring* (*)();
inline constexpr char KeyringModule[] = "velotar-keyring";
inline constexpr char KeyringEntry[] = "VelotarKeyring";

// The one sentence for a password the keyring did not take or give:
// what is "odczytać", "zapisać" or "usunąć", why the reason.
inline QString KeyringProblem(const QString& what, const QString& why) {
    return QStringLiteral("Nie można %1 hasła serwera rejestru w pęku kluczy pulpitu (%2).")
        .arg(what, why);
}

// The desktop's keyring, reached through the keyring module: loaded by the
// first call, so that a window whose register has no team server never
// maps qtkeychain. Without the module (missing from the installation)
// every call answers with the reason, and the installer types the password
// in the server's dialog.

#include "ServerPasswords.h"

#include "Keyring.h"
#include "ProgramModules.h"

#include <QObject>

namespace ServerPasswords {

namespace {

QString EntryOf(const QString& server) {
    return QStringLiteral("rejestr zespołu: ") + server;
}

// The module's keyring; nullptr with why when there is none.
TKeyring* Keyring(QString& why) {
    const auto entry = reinterpret_cast<TKeyringEntry>(
        ProgramModules::Entry(QString::fromLatin1(KeyringModule), KeyringEntry, &why));
    return entry ? entry() : nullptr;
}

// The answer without a keyring comes later, as the keyring's would.
void Later(QObject* context, std::function<void()> answer) {
    QMetaObject::invokeMethod(context, std::move(answer), Qt::QueuedConnection);
}

} // namespace

void Read(const QString& server, QObject* context,
          std::function<void(const QString& password, const QString& error)> done) {
    QString why;
    if (TKeyring* keyring = Keyring(why))
        return keyring->Read(EntryOf(server), context, std::move(done));
    Later(context, [done = std::move(done), why] {
        done({}, KeyringProblem(QStringLiteral("odczytać"), why));
    });
}

void Write(const QString& server, const QString& password, QObject* context,
           std::function<void(const QString& error)> done) {
    QString why;
    if (TKeyring* keyring = Keyring(why))
        return keyring->Write(EntryOf(server), password, context, std::move(done));
    const QString what = password.isEmpty() ? QStringLiteral("usunąć") : QStringLiteral("zapisać");
    Later(context, [done = std::move(done), what, why] { done(KeyringProblem(what, why)); });
}

} // namespace ServerPasswords

// The Credential Manager of Windows ("Menedżer poświadczeń"), one generic
// credential per server, kept for the Windows user on this computer. Its
// calls are quick and local, yet the answer still comes later, through the
// context's event queue, as from the keyring on Linux.

#include "ServerPasswords.h"

#include <QMetaObject>
#include <QObject>

#include <windows.h>
#include <wincred.h>

namespace ServerPasswords {

namespace {

// Each server string gets its own generic credential, so two connection strings for one server
// keep two separate passwords.
std::wstring EntryOf(const QString& server) {
    return (QStringLiteral("Velotar/rejestr zespołu: ") + server).toStdWString();
}

// Only ERROR_ACCESS_DENIED gets its own words; every other code appears as its bare number inside
// the sentence.
QString Problem(DWORD error, const QString& what) {
    const QString why = error == ERROR_ACCESS_DENIED
                            ? QStringLiteral("odmówiono dostępu do menedżera poświadczeń")
                            : QStringLiteral("błąd systemu Windows %1").arg(error);
    return QStringLiteral("Nie można %1 hasła serwera rejestru w menedżerze poświadczeń Windows (%2).")
        .arg(what, why);
}

void Later(QObject* context, std::function<void()> answer) {
    QMetaObject::invokeMethod(context, std::move(answer), Qt::QueuedConnection);
}

} // namespace

// The Credential Manager is asked at once on the calling thread; only the answer is queued, and it
// is dropped if context is gone by then.
void Read(const QString& server, QObject* context,
          std::function<void(const QString& password, const QString& error)> done) {
    PCREDENTIALW credential = nullptr;
    QString password;
    QString error;
    // The blob holds the UTF-16 that Write stored, so its byte size halved gives the character
    // count: a 10-byte blob yields 5 characters. The copy is made before CredFree releases the
    // blob.
    if (CredReadW(EntryOf(server).c_str(), CRED_TYPE_GENERIC, 0, &credential)) {
        password = QString::fromUtf16(reinterpret_cast<const char16_t*>(credential->CredentialBlob),
                                      credential->CredentialBlobSize / 2);
        CredFree(credential);
    } else if (GetLastError() != ERROR_NOT_FOUND) {
        error = Problem(GetLastError(), QStringLiteral("odczytać"));
    }
    Later(context, [done = std::move(done), password, error] { done(password, error); });
}

void Write(const QString& server, const QString& password, QObject* context,
           std::function<void(const QString& error)> done) {
    std::wstring entry = EntryOf(server);
    QString error;
    // Deleting a credential that does not exist counts as done.
    if (password.isEmpty()) {
        if (!CredDeleteW(entry.c_str(), CRED_TYPE_GENERIC, 0) && GetLastError() != ERROR_NOT_FOUND)
            error = Problem(GetLastError(), QStringLiteral("usunąć"));
    } else {
        // credential points into secret and entry, so both must stay alive until CredWriteW
        // returns.
        std::u16string secret = password.toStdU16String();
        CREDENTIALW credential{};
        credential.Type = CRED_TYPE_GENERIC;
        credential.TargetName = entry.data();
        // The size is in bytes: 5 characters give 10, which matches the halving in Read.
        credential.CredentialBlobSize = DWORD(secret.size() * sizeof(char16_t));
        credential.CredentialBlob = reinterpret_cast<LPBYTE>(secret.data());
        // A credential kept this way survives logoffs and restarts for this Windows user on this
        // computer.
        credential.Persist = CRED_PERSIST_LOCAL_MACHINE;
        if (!CredWriteW(&credential, 0))
            error = Problem(GetLastError(), QStringLiteral("zapisać"));
    }
    // Even a finished write answers through the event queue, so callers see the same order as with
    // the keyring on Linux.
    Later(context, [done = std::move(done), error] { done(error); });
}

} // namespace ServerPasswords

// The keyring module: the desktop's keyring through qtkeychain. Its jobs
// delete themselves once they have finished; a keyring that is not there
// fails the job at once. The unencrypted fallback file is never used: a
// password left in a settings file is what the keyring is for.

#include "Keyring.h"

#include <qt6keychain/keychain.h>

#include <QObject>

namespace {

// Every entry is kept under this one service name, and entries differ only by their key.
const QString Service = QStringLiteral("Velotar");

// Each job frees itself after emitting finished, so callers connect to finished before start() and
// never touch the job once it has ended; with the fallback off, a desktop without a keyring makes
// the job fail instead of falling back to a plain file.
template <typename JobType> JobType* Prepared(const QString& entry) {
    auto* job = new JobType(Service);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(entry);
    return job;
}

// A missing backend and both kinds of refused access get their own Polish reason; any other error
// passes on qtkeychain's own errorString, and KeyringProblem wraps the reason into the full
// sentence.
QString Problem(const QKeychain::Job& job, const QString& what) {
    const QString why =
        job.error() == QKeychain::NoBackendAvailable
            ? QStringLiteral("pęk kluczy pulpitu nie działa")
        : job.error() == QKeychain::AccessDenied || job.error() == QKeychain::AccessDeniedByUser
            ? QStringLiteral("odmówiono dostępu do pęku kluczy")
            : job.errorString();
    return KeyringProblem(what, why);
}

class TDesktopKeyring final : public TKeyring {
public:
    void Read(const QString& entry, QObject* context,
              std::function<void(const QString& password, const QString& error)> done) override {
        auto* job = Prepared<QKeychain::ReadPasswordJob>(entry);
        // The connection is bound to context, so if context is destroyed before the job finishes,
        // done is never called. A missing entry is not an error here: done gets an empty password
        // and an empty error.
        QObject::connect(job, &QKeychain::Job::finished, context,
                         [job, done = std::move(done)](QKeychain::Job*) {
                             if (job->error() == QKeychain::NoError)
                                 done(job->textData(), {});
                             else if (job->error() == QKeychain::EntryNotFound)
                                 done({}, {});
                             else
                                 done({}, Problem(*job, QStringLiteral("odczytać")));
                         });
        job->start();
    }

    void Write(const QString& entry, const QString& password, QObject* context,
               std::function<void(const QString& error)> done) override {
        // The delete and write paths share this. A missing entry counts as success only when
        // deleting, so forgetting a password that was never kept still reports no error.
        const auto finished = [context, done = std::move(done)](QKeychain::Job* job, QString what) {
            QObject::connect(
                job, &QKeychain::Job::finished, context, [job, done, what](QKeychain::Job*) {
                    const bool fine =
                        job->error() == QKeychain::NoError ||
                        (what == u"usunąć" && job->error() == QKeychain::EntryNotFound);
                    done(fine ? QString() : Problem(*job, what));
                });
            job->start();
        };
        if (password.isEmpty())
            return finished(Prepared<QKeychain::DeletePasswordJob>(entry),
                            QStringLiteral("usunąć"));
        auto* job = Prepared<QKeychain::WritePasswordJob>(entry);
        job->setTextData(password);
        finished(job, QStringLiteral("zapisać"));
    }
};

} // namespace

// C linkage keeps the symbol's name exactly as KeyringEntry, so the program can find it in the
// loaded module; the static object lives as long as the module, and its protected destructor keeps
// the program from deleting it.
extern "C" Q_DECL_EXPORT TKeyring* VelotarKeyring() {
    static TDesktopKeyring keyring;
    return &keyring;
}

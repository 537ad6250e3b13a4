// Opening a register: a new one built whole beside its place and renamed
// into it, an older one migrated in one transaction, a damaged one refused
// before SQLite may write to it, a newer or unwritable one opened read-only;
// and a damaged register moved aside for a new one. The installer's name.

#include "LocalRegister.h"

#include "AccountName.h"
#include "RegisterDatabase.h"
#include "RegisterFileCheck.h"
#include "RegisterSchema.h"
#include "RegisterSentences.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

using RegisterSentences::Quoted;

// The files SQLite keeps beside a database while it is in use.
const QStringList Companions{QStringLiteral("-wal"), QStringLiteral("-shm"),
                             QStringLiteral("-journal")};

RegisterError Damaged(const QString& path, const QString& why) {
    return RegisterFailure(RegisterFault::Damaged, RegisterSentences::Damaged(path, why));
}

// The schema version of the register at path, after making sure that it is
// a register and whole, through a connection that cannot write.
RegisterResult<int> InspectedVersion(const QString& path) {
    // A file this process has open was whole when it was opened; reading its
    // header now would cost the open connections their locks.
    const QString damage =
        RegisterDatabase::OpenInThisProcess(path) ? QString() : FileDamage(path);
    if (!damage.isEmpty())
        return Damaged(path, damage);
    RegisterResult<std::unique_ptr<RegisterDatabase>> db =
        RegisterDatabase::Open(path, RegisterDatabase::Access::ReadOnly);
    if (!db)
        return db.failure();
    RegisterResult<QVariant> application = (*db)->Value(QStringLiteral("PRAGMA application_id"));
    if (!application)
        return application.failure();
    if (application->toInt() != RegisterSchema::ApplicationId)
        return Damaged(path, QStringLiteral("to nie jest rejestr programu Velotar"));
    RegisterResult<QVariant> version = (*db)->Value(QStringLiteral("PRAGMA user_version"));
    if (!version)
        return version.failure();
    QStringList tables;
    RegisterStatus listed =
        (*db)->Run(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"), {},
                   [&tables](const QSqlQuery& row) { tables << row.value(0).toString(); });
    if (!listed)
        return listed.failure();
    for (const QString& table : RegisterSchema::Tables(version->toInt()))
        if (!tables.contains(table))
            return Damaged(path, QStringLiteral("brak tabeli %1").arg(Quoted(table)));
    return version->toInt();
}

// A free name beside path for a file moved aside: "rejestr-WORD-2026-05-02.sqlite",
// then "-2", "-3" ... when that is taken.
QString KeptName(const QString& path, const QString& word) {
    const QFileInfo info(path);
    const QString stem = info.absolutePath() + u'/' + info.completeBaseName() + u'-' + word + u'-' +
                         QDate::currentDate().toString(Qt::ISODate);
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    for (int n = 1;; ++n) {
        const QString name = n == 1 ? stem + suffix : stem + u'-' + QString::number(n) + suffix;
        bool taken = QFileInfo::exists(name);
        for (const QString& companion : Companions)
            taken = taken || QFileInfo::exists(name + companion);
        if (!taken)
            return name;
    }
}

// Moves a register's file (when there is one) with its companions: a
// write-ahead log left beside a new register would be taken for its own.
RegisterStatus MoveRegisterFiles(const QString& from, const QString& to) {
    QStringList suffixes{QString()};
    suffixes << Companions;
    for (const QString& suffix : suffixes) {
        QFile file(from + suffix);
        if (file.exists() && !file.rename(to + suffix))
            return RegisterFailure(
                RegisterFault::WriteFailed,
                QStringLiteral("Nie można przenieść pliku %1 do %2: %3.")
                    .arg(Quoted(from + suffix), Quoted(to + suffix), file.errorString()));
    }
    return {};
}

// Builds a new register beside path and renames it into place, so a
// register is either whole or not there. When another program created one
// meanwhile, that one stays and is opened.
RegisterStatus Create(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    const auto failed = [&path](const QString& why) {
        return RegisterFailure(
            RegisterFault::WriteFailed,
            QStringLiteral("Nie można założyć rejestru %1: %2").arg(Quoted(path), why));
    };
    if (!QDir().mkpath(folder))
        return failed(QStringLiteral("nie można utworzyć folderu %1.").arg(Quoted(folder)));
    bool strayCompanion = false;
    for (const QString& companion : Companions)
        strayCompanion = strayCompanion || QFileInfo::exists(path + companion);
    if (strayCompanion)
        if (RegisterStatus moved =
                MoveRegisterFiles(path, KeptName(path, QStringLiteral("bez-pliku")));
            !moved)
            return moved;

    // The name is reserved by a temporary file that is let go at once: on
    // Windows the file cannot be renamed while its QTemporaryFile lives.
    QString temp;
    {
        QTemporaryFile reserved(folder + QStringLiteral("/.velotar-rejestr-XXXXXX"));
        if (!reserved.open())
            return failed(reserved.errorString() + u'.');
        reserved.setAutoRemove(false);
        temp = reserved.fileName();
    }
    // Whatever happens below, no half-built register stays behind.
    struct Cleanup {
        QString path;
        ~Cleanup() {
            QFile::remove(path);
            for (const QString& companion : Companions)
                QFile::remove(path + companion);
        }
    } cleanup{temp};
    {
        RegisterResult<std::unique_ptr<RegisterDatabase>> db =
            RegisterDatabase::Open(temp, RegisterDatabase::Access::ReadWrite);
        if (!db)
            return failed(QString::fromStdString(db.error()));
        RegisterDatabase& built = **db;
        // PRAGMA takes no bound values; the number is this program's own.
        RegisterStatus marked = built.Run(
            QStringLiteral("PRAGMA application_id = %1").arg(RegisterSchema::ApplicationId));
        if (marked)
            marked = built.Write([&built]() -> RegisterStatus {
                for (int step = 1; step <= RegisterSchema::Current; ++step)
                    if (RegisterStatus done = RegisterSchema::Step(built, step); !done)
                        return done;
                return {};
            });
        if (!marked)
            return failed(QString::fromStdString(marked.error()));
    } // closing folds the write-ahead log into the file and removes it
    // Never over a register another program created meanwhile: that one stays.
    QFile built(temp);
    if (!built.rename(path) && !QFileInfo::exists(path))
        return failed(built.errorString() + u'.');
    return {};
}

// Whether this account may write the register: the file, and its folder for
// the write-ahead log (unless the log's files are there already).
bool CanWrite(const QString& path) {
    const QFileInfo file(path);
    if (!file.isWritable())
        return false;
    if (QFileInfo(file.absolutePath()).isWritable())
        return true;
    return QFileInfo(path + Companions[0]).isWritable() &&
           QFileInfo(path + Companions[1]).isWritable();
}

// Runs the steps from the register's version to this program's, in one
// transaction that reads the version again: another program may have
// migrated the register meanwhile.
RegisterStatus Migrate(RegisterDatabase& db) {
    RegisterResult<QVariant> seen = db.Value(QStringLiteral("PRAGMA user_version"));
    if (!seen)
        return seen.failure();
    if (seen->toInt() >= RegisterSchema::Current)
        return {};
    return db.Write([&db]() -> RegisterStatus {
        RegisterResult<QVariant> version = db.Value(QStringLiteral("PRAGMA user_version"));
        if (!version)
            return version.failure();
        for (int step = version->toInt() + 1; step <= RegisterSchema::Current; ++step)
            if (RegisterStatus done = RegisterSchema::Step(db, step); !done)
                return done;
        return {};
    });
}

} // namespace

QString LocalRegister::DefaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Velotar/rejestr.sqlite");
}

QString LocalRegister::ChosenPath() {
    const QString chosen = qEnvironmentVariable("VELOTAR_REGISTER");
    return chosen.isEmpty() ? DefaultPath() : chosen;
}

LocalRegister::LocalRegister(QString path, std::unique_ptr<RegisterDatabase> db,
                             QString readOnlyReason)
    : m_path(std::move(path)), m_db(std::move(db)), m_readOnlyReason(std::move(readOnlyReason)) {}

LocalRegister::~LocalRegister() = default;

RegisterResult<std::unique_ptr<LocalRegister>> LocalRegister::Open(const QString& givenPath,
                                                                   RegisterOptions options) {
    const QString path = QFileInfo(givenPath).absoluteFilePath();
    if (QFileInfo(path).isDir())
        return RegisterFailure(
            RegisterFault::BadInput,
            QStringLiteral("%1 to folder, a nie plik rejestru.").arg(Quoted(path)));
    if (!QFileInfo::exists(path))
        if (RegisterStatus created = Create(path); !created)
            return created.failure();

    RegisterResult<int> version = InspectedVersion(path);
    if (!version)
        return version.failure();
    QString readOnly;
    if (*version > RegisterSchema::Current) {
        readOnly = QStringLiteral("Rejestr %1 zapisała nowsza wersja programu Velotar (schemat %2, "
                                  "ten program zna schemat %3): otwarto go tylko do odczytu.")
                       .arg(Quoted(path), QString::number(*version),
                            QString::number(RegisterSchema::Current));
    } else if (!CanWrite(path)) {
        if (*version < RegisterSchema::Current)
            return RegisterFailure(
                RegisterFault::ReadOnly,
                QStringLiteral("Rejestr %1 pochodzi ze starszej wersji programu Velotar i trzeba "
                               "go uaktualnić, a brak prawa zapisu do niego lub jego folderu.")
                    .arg(Quoted(path)));
        readOnly = QStringLiteral("Brak prawa zapisu do rejestru %1 lub jego folderu: otwarto go "
                                  "tylko do odczytu.")
                       .arg(Quoted(path));
    }

    RegisterResult<std::unique_ptr<RegisterDatabase>> db =
        RegisterDatabase::Open(path,
                               readOnly.isEmpty() ? RegisterDatabase::Access::ReadWrite
                                                  : RegisterDatabase::Access::ReadOnly,
                               options.durable);
    if (!db)
        return db.failure();
    if (readOnly.isEmpty())
        if (RegisterStatus migrated = Migrate(**db); !migrated)
            return migrated.failure();
    return std::unique_ptr<LocalRegister>(new LocalRegister(path, std::move(db).value(), readOnly));
}

RegisterResult<LocalRegister::Replacement> LocalRegister::ReplaceDamaged(const QString& givenPath) {
    const QString path = QFileInfo(givenPath).absoluteFilePath();
    if (QFileInfo::exists(path)) {
        RegisterResult<int> version = InspectedVersion(path);
        if (version)
            return RegisterFailure(RegisterFault::BadInput,
                                   QStringLiteral("Rejestr %1 nie jest uszkodzony: nie założono "
                                                  "nowego w jego miejsce.")
                                       .arg(Quoted(path)));
        if (version.failure().fault != RegisterFault::Damaged)
            return version.failure();
    }
    QString keptAs;
    if (QFileInfo::exists(path)) {
        keptAs = KeptName(path, QStringLiteral("uszkodzony"));
        if (RegisterStatus moved = MoveRegisterFiles(path, keptAs); !moved)
            return moved.failure();
    }
    RegisterResult<std::unique_ptr<LocalRegister>> opened = Open(path);
    if (!opened)
        return opened.failure();
    return Replacement{std::move(opened).value(), keptAs};
}

RegisterStatus LocalRegister::Writable() const {
    if (ReadOnly())
        return RegisterFailure(RegisterFault::ReadOnly,
                               QStringLiteral("Nie zapisano: ") + m_readOnlyReason);
    return {};
}

QString LocalRegister::Installer() const {
    RegisterResult<QVariant> stored =
        m_db->Value(QStringLiteral("SELECT value FROM register_info WHERE key = 'installer'"));
    if (stored && !stored->toString().isEmpty())
        return stored->toString();
    return AccountFullName();
}

RegisterStatus LocalRegister::SetInstaller(const QString& name) {
    if (RegisterStatus writable = Writable(); !writable)
        return writable;
    const QString trimmed = name.trimmed();
    return m_db->Write([this, &trimmed]() -> RegisterStatus {
        if (trimmed.isEmpty())
            return m_db->Run(QStringLiteral("DELETE FROM register_info WHERE key = 'installer'"));
        return m_db->Run(QStringLiteral("INSERT OR REPLACE INTO register_info (key, value) "
                                        "VALUES ('installer', ?)"),
                         {trimmed});
    });
}

// The rule for a password-database entry, the same on every system (the
// Windows build reads no such entry, but keeps the rule and its tests).

#include "AccountName.h"

QString FullNameFromGecos(const QByteArray& gecos, const QString& login) {
    const qsizetype comma = gecos.indexOf(',');
    const QString name = QString::fromUtf8(comma < 0 ? gecos : gecos.left(comma)).trimmed();
    return name.isEmpty() ? login : name;
}

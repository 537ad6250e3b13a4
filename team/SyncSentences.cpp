// The sync's sentences.

#include "SyncSentences.h"

#include "RegisterSentences.h"

namespace SyncSentences {

QString Synced(const QDateTime& finished) {
    return QStringLiteral("Rejestr: zsynchronizowano %1")
        .arg(finished.toLocalTime().toString(QStringLiteral("HH:mm")));
}

QString OutOfReach(int waiting) {
    return QStringLiteral("Rejestr: bez połączenia — czeka %1").arg(waiting);
}

QString Failed(const QString& reason) {
    return QStringLiteral("Rejestr: %1").arg(reason);
}

QString LastSync(const QDateTime& lastSync) {
    return lastSync.isValid() ? RegisterSentences::LocalTime(lastSync) : QStringLiteral("nigdy");
}

} // namespace SyncSentences

// The sync's sentences.

#include "SyncSentences.h"

#include "RegisterSentences.h"

namespace SyncSentences {

namespace {

// A count as it is written in Polish: thousands set apart by a space.
QString Count(qint64 count) {
    QString digits = QString::number(count);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u' ');
    return digits;
}

} // namespace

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

QString Fetching(qint64 fetched, qint64 total) {
    return QStringLiteral("Rejestr: pobieranie %1 z %2…").arg(Count(fetched), Count(total));
}

QString LastSync(const QDateTime& lastSync) {
    return lastSync.isValid() ? RegisterSentences::LocalTime(lastSync) : QStringLiteral("nigdy");
}

} // namespace SyncSentences

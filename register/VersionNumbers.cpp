// Settling a site's version numbers on the server's.

#include "VersionNumbers.h"

#include "RegisterDatabase.h"

#include <QSet>

#include <algorithm>
#include <limits>

namespace VersionNumbers {

namespace {

struct Row {
    qint64 id = 0;
    QString uuid;
    int number = 0;
    bool waiting = false;
    int target = 0;
};

} // namespace

int Placeholder(int index) {
    return std::numeric_limits<int>::min() + index;
}

RegisterStatus Settle(RegisterDatabase& db, qint64 site, const QHash<QString, int>& known) {
    std::vector<Row> rows;
    RegisterStatus read =
        db.Run(QStringLiteral("SELECT v.id, v.uuid, v.number, o.id IS NOT NULL FROM versions v "
                              "LEFT JOIN outbox o ON o.row_uuid = v.uuid WHERE v.site_id = ? "
                              "ORDER BY v.id"),
               {site}, [&rows](const QSqlQuery& row) {
                   rows.push_back({row.value(0).toLongLong(), row.value(1).toString(),
                                   row.value(2).toInt(), row.value(3).toBool(), 0});
               });
    if (!read)
        return read;

    // The server's numbers first; then what the server numbered before and
    // no other row now takes; then the rest after the highest of them.
    QSet<int> taken;
    for (Row& row : rows)
        if (const auto given = known.constFind(row.uuid); given != known.constEnd()) {
            row.target = *given;
            taken.insert(row.target);
        }
    for (Row& row : rows)
        if (row.target == 0 && !row.waiting && row.number > 0 && !taken.contains(row.number)) {
            row.target = row.number;
            taken.insert(row.target);
        }
    int next = 1;
    for (int number : taken)
        next = std::max(next, number + 1);
    for (Row& row : rows)
        if (row.target == 0)
            row.target = next++;

    std::vector<const Row*> moving;
    for (const Row& row : rows)
        if (row.target != row.number)
            moving.push_back(&row);
    // Out of the way first (to numbers below zero that no other row holds),
    // then into place: UNIQUE (site_id, number) holds after every statement.
    for (const Row* row : moving)
        if (row->number > 0)
            if (RegisterStatus moved =
                    db.Run(QStringLiteral("UPDATE versions SET number = ? WHERE id = ?"),
                           {-row->id, row->id});
                !moved)
                return moved;
    for (const Row* row : moving)
        if (RegisterStatus placed =
                db.Run(QStringLiteral("UPDATE versions SET number = ? WHERE id = ?"),
                       {row->target, row->id});
            !placed)
            return placed;
    return {};
}

} // namespace VersionNumbers

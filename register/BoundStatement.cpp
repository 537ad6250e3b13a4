// Preparing, binding and running one statement, once or again and again.

#include "BoundStatement.h"

#include <QSqlDatabase>

namespace BoundStatement {

bool Run(QSqlQuery& query, const QString& sql, const QVariantList& values) {
    // The query is set to forward-only before it runs, whichever branch runs it.
    query.setForwardOnly(true);
    // Without values the text runs unprepared, so a script of several statements runs whole.
    if (values.isEmpty())
        return query.exec(sql);
    if (!query.prepare(sql))
        return false;
    // Values are bound by position in list order, matching the statement's placeholders.
    for (const QVariant& value : values)
        query.addBindValue(value);
    return query.exec();
}

std::shared_ptr<QSqlQuery> Kept::Run(const QString& sql, const QVariantList& values) {
    // The connection is looked up by name without opening it.
    const QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    const auto kept = m_queries.constFind(sql);
    // The map holds one reference. A use count above one means a caller still holds the kept
    // query, so this call, like one without values, gets a fresh query that is never stored.
    if (values.isEmpty() || (kept != m_queries.constEnd() && kept->use_count() > 1)) {
        auto own = std::make_shared<QSqlQuery>(db);
        BoundStatement::Run(*own, sql, values);
        return own;
    }
    std::shared_ptr<QSqlQuery> query;
    if (kept != m_queries.constEnd()) {
        query = *kept;
    } else {
        query = std::make_shared<QSqlQuery>(db);
        query->setForwardOnly(true);
        // A query that fails to prepare is returned unstored, so the next call prepares it again;
        // the caller reads lastError().
        if (!query->prepare(sql))
            return query;
        if (m_queries.size() >= MostKept)
            m_queries.removeIf([](const auto& entry) { return entry.value().use_count() == 1; });
        m_queries.insert(sql, query);
    }
    for (qsizetype i = 0; i < values.size(); ++i)
        query->bindValue(static_cast<int>(i), values[i]);
    query->exec();
    return query;
}

} // namespace BoundStatement

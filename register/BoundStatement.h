#pragma once
// One statement on a Qt SQL connection, for the register's SQLite file and
// the team's PostgreSQL server alike: its values bound in order, never
// written into its text. A statement without values runs as it is written,
// so that a script of several statements (the server's schema) runs whole.

#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <memory>

namespace BoundStatement {

// A forward-only query on the connection that has run the statement;
// query.lastError() says why when it returns false.
bool Run(QSqlQuery& query, const QString& sql, const QVariantList& values);

// The statements of one connection, each prepared the first time it runs
// and then run again with new values. A sync stores tens of thousands of
// rows with a handful of statements: parsing and planning each one again
// for every row (and, on the server, a round trip to prepare it and one to
// drop it) cost more than storing the row.
//
// A query handed out is the kept one; its holder calls finish() once it
// has read what it needs, so that it holds no read lock. A statement asked
// for while its query is still held (a row's callback running the same
// statement) gets a query of its own.
class Kept final {
public:
    explicit Kept(QString connection) : m_connection(std::move(connection)) {}
    Kept(const Kept&) = delete;
    Kept& operator=(const Kept&) = delete;

    // As Run above, on the kept query for `sql` (statements with values
    // only; the rest run as Run runs them, on a query of their own). The
    // query is active when it ran; lastError() says why when it did not.
    std::shared_ptr<QSqlQuery> Run(const QString& sql, const QVariantList& values);

    // Drops every kept query: before the connection closes, and when its
    // schema changes under them.
    void Clear() { m_queries.clear(); }

private:
    // Statements made of a varying number of rows would otherwise keep one
    // query for every length they ever had.
    static constexpr qsizetype MostKept = 64;

    QString m_connection;
    QHash<QString, std::shared_ptr<QSqlQuery>> m_queries;
};

} // namespace BoundStatement

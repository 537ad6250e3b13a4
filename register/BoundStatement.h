#pragma once
// One statement on a Qt SQL connection, for the register's SQLite file and
// the team's PostgreSQL server alike: its values bound in order, never
// written into its text. A statement without values runs as it is written,
// so that a script of several statements (the server's schema) runs whole.

#include <QSqlQuery>
#include <QString>
#include <QVariant>

namespace BoundStatement {

// A forward-only query on the connection that has run the statement;
// query.lastError() says why when it returns false.
bool Run(QSqlQuery& query, const QString& sql, const QVariantList& values);

} // namespace BoundStatement

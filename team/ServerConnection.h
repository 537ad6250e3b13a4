#pragma once
// A connection to the team's server as an installer writes it: a libpq
// connection string ("host=rejestr.firma.pl dbname=velotar sslmode=verify-full"),
// a URI ("postgresql://jan@rejestr.firma.pl/velotar?sslmode=verify-full") or a
// service ("service=firma"). Passwords follow libpq's conventions
// (~/.pgpass, PGPASSWORD, the service file); the register remembers the
// connection without one.

#include "TeamServerError.h"

#include <QList>
#include <QPair>
#include <QString>

namespace ServerConnection {

using Parameters = QList<QPair<QString, QString>>;

// The key=value parameters of a connection string or URI, in order;
// refused when it cannot be read.
ServerResult<Parameters> Parse(const QString& connection);

// The connection as key=value text with the password left out.
QString WithoutPassword(const Parameters& parameters);

// The connection as key=value text with this password in place of any it
// held: for one connection, never to be remembered.
QString WithPassword(const Parameters& parameters, const QString& password);

// One parameter's value ("" when absent).
QString Value(const Parameters& parameters, const QString& key);

} // namespace ServerConnection

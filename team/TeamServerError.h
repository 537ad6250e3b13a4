#pragma once
// What the team's server operations give back when they fail: the kind of
// fault, so that a face can act on it (the command line's exit status, the
// window's status line), and the message the installer reads, in Polish,
// with the server's own words after it where they help.

#include "Expected.h"

#include <QString>

#include <string>

enum class ServerFault {
    BadConnection, // a connection string that cannot be used as given
    Unreachable,   // no server there, or it does not answer
    WrongPassword, // the server refused the login
    TlsRefused,    // an encrypted connection was required and not made
    NoSchema,      // no register on the server: `server init` first
    NewerSchema,   // the register of a newer Velotar
    Denied,        // the server refused an operation to this login
    Failed,        // the server failed otherwise (or the line broke mid-way)
    Register,      // the register on this computer failed
};

struct ServerError {
    ServerFault fault = ServerFault::Failed;
    std::string message; // UTF-8
};

template <class T> using ServerResult = Expected<T, ServerError>;
using ServerStatus = BasicStatus<ServerError>;

inline ServerError ServerFailure(ServerFault fault, const QString& message) {
    return ServerError{fault, message.toStdString()};
}

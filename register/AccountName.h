#pragma once
// Who is at the keyboard, for the installer's name recorded with every entry
// of the register until one is set in the register itself. Each system has
// its own source: on Linux the account's entry in the password database; a
// Windows build adds a file of its own with the account's display name.

#include <QByteArray>
#include <QString>

// The full name of the account running the program, or its login name when
// the account has no full name; empty only when the system tells neither.
QString AccountFullName();

// The rule for a password-database entry: the GECOS field holds the full
// name up to its first comma (then room, telephone numbers ...); an empty
// name falls back to the login.
QString FullNameFromGecos(const QByteArray& gecos, const QString& login);

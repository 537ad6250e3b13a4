#pragma once
// A look at a register's file before SQLite opens it, so that a file that
// is no database, or one cut short, is refused before anything could write
// to it (SQLite would otherwise treat an empty file as a new database, and
// find a cut-off file's damage only when a query reaches the missing pages).

#include <QString>

// Empty when the file may be opened; otherwise what is wrong with it, in
// words that follow "Rejestr "path" jest uszkodzony: ".
QString FileDamage(const QString& path);

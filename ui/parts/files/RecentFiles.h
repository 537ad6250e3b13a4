#pragma once
// The settings files opened or saved last, newest first, as "Plik → Ostatnio
// otwierane" offers them. The list is remembered between runs in the
// program's store; a store that is missing or damaged gives an empty list.

#include <QStringList>

namespace RecentFiles {

constexpr int Limit = 8;

// The list with fileName in front, named once (as an absolute, clean path),
// cut to Limit entries.
QStringList With(QStringList list, const QString& fileName);
// The list without fileName.
QStringList Without(QStringList list, const QString& fileName);

// The remembered list: absolute paths only, each once, at most Limit.
QStringList Remembered();
// Puts fileName in front of the remembered list.
void Add(const QString& fileName);
// Takes fileName off the remembered list.
void Remove(const QString& fileName);

} // namespace RecentFiles

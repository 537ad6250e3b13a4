#pragma once
// Rows of words in columns for a terminal: each column as wide as its
// widest cell, two spaces between columns, nothing after the last word of
// a row. The site list and the history print through it.

#include <QList>
#include <QString>
#include <QStringList>

QString TextTable(const QList<QStringList>& rows);

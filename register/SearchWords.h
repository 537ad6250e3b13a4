#pragma once
// The words by which an installer finds a site: what the register's word
// index keeps for each site and what a search looks up there. Case and the
// marks of letters are folded, so "lodz" finds "Łódź"; every word typed is
// a beginning, so "kowal" finds "Kowalscy".

#include <QString>
#include <QStringList>

namespace SearchWords {

// One word folded: lower case, without the marks of its letters ("Żółć" → "zolc").
QString Fold(const QString& word);

// The words of a free text (a name, an address, notes): runs of letters and
// digits, folded; the rest separates them.
QStringList OfText(const QString& text);

// The words of a phone number (the SIM, the users' numbers): all its digits,
// and the last nine of a longer one, so that the number is found with or
// without its country code: "+48 601 000 310" gives "48601000310" and
// "601000310".
QStringList OfNumber(const QString& number);

// What an installer typed, as word beginnings to look up: the ways to read
// it, each a list of which a site must have every word. A text of digits
// with the signs of a phone number ("+48 601 000 310", "12-345") reads both
// as one number (its digits) and as words; any other text as words only.
// Nothing to look up: no way at all.
QList<QStringList> OfQuery(const QString& query);

} // namespace SearchWords

#pragma once
// The value of a catalogue entry in Polish words, as the listing, the
// differences, the printed report and the window's compare table all show
// it: "30 s", "„Alarm garaż”", "załącz wyjście 1, syrena", "SMS: Jan, Anna;
// CLIP: Jan". A value that the window would not let an installer type, or
// would change when it shows or stores it, carries a mark in brackets:
// "0 s [okno przyjmuje 1..240]".

#include "Catalogue.h"

#include <string>
#include <string_view>

namespace Catalogue {

// How the words are meant to be read. The defaults suit a screen and a
// terminal: one line per value, everything shown. The printed report keeps
// the line breaks of the notes and, when it leaves the installer's hands
// by e-mail, hides what would let a stranger call the users or use the SIM
// card and the module.
struct WordsStyle {
    bool masked = false;     // phone numbers, the PIN and the access code hidden (Privacy)
    bool lineBreaks = false; // a line break in a text stays one, instead of "↵"
};

std::string EntryWords(const Configuration& config, const Entry& entry, WordsStyle style = {});

// The same, followed by the bytes that the words do not show (what is left
// after a text, control characters): for two values whose words are equal
// but whose bytes are not.
std::string EntryWordsInDetail(const Configuration& config, const Entry& entry);

// True when the entry makes the module do nothing: an inactive reaction,
// nobody told, an empty text.
bool EntryIdle(const Configuration& config, const Entry& entry);

// The part an entry contributes to a row it shares (a reaction): its words,
// led by its part label when it has one ("treść: „Alarm”").
std::string EntryPart(const Configuration& config, const Entry& entry, WordsStyle style = {});

// User k (1..4) as the notification dialog names them: the name from the
// notes, or "Użytkownik k" when it is empty.
std::string UserName(const Configuration& config, int k);

// A count of characters or bytes with the Polish form of its noun: "1 znak",
// "4 znaki", "13 znaków".
std::string CharacterCount(std::size_t n);
std::string ByteCount(std::size_t n);

// Record characters for reading: Windows-1250 to UTF-8, a line break as
// "↵" (or as one "\n" with lineBreaks), other control characters as \xNN.
std::string ReadableText(std::string_view bytes, bool lineBreaks = false);

// Readable text (UTF-8) with what privacy hides replaced by "•": the middle
// digits of a number (at least half of them; "+48•••••••11"), every
// character of a secret.
std::string Masked(std::string_view readable, Privacy privacy);

} // namespace Catalogue

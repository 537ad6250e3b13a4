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

std::string EntryWords(const Configuration& config, const Entry& entry);

// The same, followed by the bytes that the words do not show (what is left
// after a text, control characters): for two values whose words are equal
// but whose bytes are not.
std::string EntryWordsInDetail(const Configuration& config, const Entry& entry);

// True when the entry makes the module do nothing: an inactive reaction,
// nobody told, an empty text.
bool EntryIdle(const Configuration& config, const Entry& entry);

// The part an entry contributes to a row it shares (a reaction): its words,
// led by its part label when it has one ("treść: „Alarm”").
std::string EntryPart(const Configuration& config, const Entry& entry);

// User k (1..4) as the notification dialog names them: the name from the
// notes, or "Użytkownik k" when it is empty.
std::string UserName(const Configuration& config, int k);

// A count with the Polish form of its noun: "1 znak", "4 znaki", "13 znaków".
std::string CountOf(std::size_t n, std::string_view one, std::string_view few,
                    std::string_view many);
std::string CharacterCount(std::size_t n);
std::string ByteCount(std::size_t n);

// Record characters for reading: Windows-1250 to UTF-8, a line break as
// "↵", other control characters as \xNN.
std::string ReadableText(std::string_view bytes);

} // namespace Catalogue

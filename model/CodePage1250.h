#pragma once
// Windows-1250, the module's code page, to and from UTF-8 without any
// library: the records, the module and the settings files hold 8-bit
// characters, while documents, listings and the command line speak UTF-8.
// Decoding is total: the five byte values the code page leaves undefined
// (0x81, 0x83, 0x88, 0x90, 0x98) become the control characters U+0081 etc.,
// as the window's converter does, so every byte comes back unchanged.

#include "Expected.h"

#include <string>
#include <string_view>

namespace CodePage1250 {

// The character of one byte of the code page.
char32_t CharOf(unsigned char byte);

// The byte of a character, or -1 when the code page lacks it.
int ByteOf(char32_t c);

// Record characters to UTF-8.
std::string ToUtf8(std::string_view bytes);

// UTF-8 to record characters. Fails on malformed UTF-8 and on the first
// character the code page lacks; the message names the character, its
// code point and its place (counted in characters from 1).
Expected<std::string> FromUtf8(std::string_view utf8);

// The same, but a character the code page lacks becomes 0x1A (SUB), a
// malformed byte too, and a character Unicode marks as ignorable (a
// zero-width space, a direction mark) is left out: as the window's
// converter writes them.
std::string FromUtf8Substituting(std::string_view utf8);

// How many characters of a UTF-8 text the code page lacks (a malformed
// byte counts as one): what the window's boxes refuse to take in.
std::size_t CountLacking(std::string_view utf8);

// Appends the UTF-8 form of c.
void AppendUtf8(std::string& out, char32_t c);

} // namespace CodePage1250

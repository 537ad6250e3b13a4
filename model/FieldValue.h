#pragma once
// Reading and writing one field of a configuration through its catalogue
// entry. The writers are shared by documents and the command line: each
// checks the value against what the field's bytes can hold (not against the
// window's limits: files and the module hold values the window would not
// let an installer type), names the key in its message, and changes nothing
// when it refuses.

#include "Catalogue.h"
#include "Expected.h"

#include <string>
#include <string_view>
#include <vector>

namespace Catalogue {

// The field's bytes.
std::string_view RawBytes(const Configuration& config, const Field& field);

int NumberOf(const Configuration& config, const Field& field);
// A text's characters (Windows-1250), as many as its length byte says, never more than it holds.
std::string TextOf(const Configuration& config, const Field& field);
// A text's character bytes after the text: what earlier, longer texts left there.
std::string TailOf(const Configuration& config, const Field& field);
// A code's two bytes; empty when both are zero (no code).
std::string CodeOf(const Configuration& config, const Field& field);
Byte ByteOf(const Configuration& config, const Field& field);

// True when the option bit that lets the window keep this text or code is
// off: the window empties the field as soon as it shows it, so its value
// never reaches the module from the window.
bool EmptiedByItsOption(const Configuration& config, const Field& field);

// True when the field keeps bytes that mean nothing to a person: a text's
// tail, a flag byte's bits without a name, reserved bytes.
bool HasHiddenBytes(const Field& field);
// Those bytes as hexadecimal digits, trailing zero bytes left out; empty
// when they are all zero.
std::string HiddenHex(const Configuration& config, const Field& field);

// True when the bits an entry shows are the same in both.
bool SameEntry(const Configuration& a, const Configuration& b, const Entry& entry);

Status SetNumber(Configuration& config, const Field& field, long long value);
// UTF-8 text; the character bytes after it keep what they held, as when the
// window stores a shorter text.
Status SetText(Configuration& config, const Field& field, std::string_view utf8);
// Two characters, or none for no code; "\0" stands for a zero byte.
Status SetCode(Configuration& config, const Field& field, std::string_view utf8);
// Exactly the named flags on, the other named flags off; bits without a
// name keep their values.
Status SetFlags(Configuration& config, const Field& field, const std::vector<std::string>& names);
Status SetFlag(Configuration& config, const Field& field, const Flag& flag, bool on);
// The hidden bytes from hexadecimal digits; bytes the digits do not reach
// become 0.
Status SetHiddenHex(Configuration& config, const Field& field, std::string_view hex);

// The list of a flag byte's names, for messages.
std::string FlagNames(const Field& field);

} // namespace Catalogue

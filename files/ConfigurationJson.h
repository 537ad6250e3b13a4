#pragma once
// Configurations as JSON documents, for people and scripts.
//
// A document nests its objects as the catalogue's keys do ("users[2].phone"
// is {"users": {"2": {"phone": ...}}}), in the catalogue's order: numbers as
// numbers, texts as UTF-8 strings, codes as strings of two characters (""
// for no code), flag bytes as objects of named booleans. The member
// "velotar" gives the format's version.
//
// What has no meaning to a person sits in one object at the end, "hidden",
// keyed by field key, as hexadecimal digits with trailing zero bytes left
// out: the bytes after a text's end (left there by an earlier, longer
// text), the bits of a flag byte that have no name, and the reserved bytes.
// A field whose hidden bytes are all zero is not listed.
//
// Reading a document starts from a base configuration (what the window
// programs right after start-up, or a given file): whatever the document
// omits keeps the base's value, so a template of a few lines is a whole
// document. A flag object may name only some flags; a list of names
// (["on1", "siren"]) sets exactly those. With a "hidden" object present,
// every hidden byte it does not list is 0; without it, hidden bytes come
// from the base and a shorter text leaves the base's later characters after
// it, as the window does. A document this program wrote, read over any
// base, gives back both records byte for byte.

#include "Configuration.h"
#include "Expected.h"

#include <string>
#include <string_view>

inline constexpr int ConfigurationFormatVersion = 1;

std::string ConfigurationToJson(const Configuration& config);

// Nothing is changed on any fault: malformed JSON (the message gives line
// and column), an unknown key, a wrong type, a number a byte cannot hold,
// a text longer than its field, a character Windows-1250 lacks, a flag name
// that does not exist, a key given twice.
Expected<Configuration> ConfigurationFromJson(std::string_view text, const Configuration& base);

// The JSON Schema of the format, made from the catalogue.
std::string ConfigurationSchema();

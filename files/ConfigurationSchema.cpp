// The JSON Schema of configuration documents, made from the catalogue so
// that it cannot drift from what the reader accepts. The copy kept beside
// the sources (ConfigurationSchema.json) is checked against it by a test.

#include "ConfigurationJson.h"

#include "Catalogue.h"
#include "CodePage1250.h"
#include "FieldValue.h"
#include "FieldWords.h"
#include "JsonText.h"
#include "KeyTree.h"
#include "Wording.h"

#include <cstdio>

using namespace Catalogue;

namespace {

// Index is cast to size_t without a check, so it must lie within Fields(); the key tree's field
// numbers are used as such.
const Field& FieldAt(int index) {
    return Fields()[static_cast<std::size_t>(index)];
}
// Node 0 is the root of the key tree, which ConfigurationSchema starts from.
const KeyNode& NodeAt(int index) {
    return KeyNodes()[static_cast<std::size_t>(index)];
}

// A regular-expression class of the 256 characters of Windows-1250.
std::string CodePageClass() {
    std::string set = "[\\u0000-\\u007f";
    for (int b = 0x80; b <= 0xFF; ++b) {
        const char32_t c = CodePage1250::CharOf(static_cast<unsigned char>(b));
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
        set += escaped;
    }
    return set + "]";
}

// Builds the text from the label path, then a unit in brackets, then a range only when it is
// narrower than a whole byte: low 1, high 99 adds "; okno przyjmuje 1..99", while 0..255 adds
// nothing. A text field adds its typed limit only when that is nonzero.
std::string Description(const Field& field) {
    std::string d = LabelPath(field);
    if (!field.unit.empty())
        d += " [" + field.unit + "]";
    if (field.kind == Kind::Number && (field.low != 0 || field.high != 255))
        d += "; okno przyjmuje " + std::to_string(field.low) + ".." + std::to_string(field.high);
    if (field.kind == Kind::Text && field.typed != 0)
        d += "; okno przyjmuje najwyżej " + CharacterCount(field.typed);
    return d;
}

// Offers the two forms the reader takes for a flag byte: an object of booleans closed to the named
// flags, or an array of distinct names drawn from the same list, in the catalogue's order.
Json FlagsSchema(const Field& field) {
    Json properties = Json::object();
    Json names = Json::array();
    for (const Flag& f : field.flags) {
        properties[f.name] = {{"type", "boolean"}, {"description", f.label}};
        names.push_back(f.name);
    }
    // A byte whose boxes lie in several groups of the window (the options)
    // is described by its boxes.
    std::string description = Description(field);
    // With a nonzero OwnLineMask the description is replaced outright by the list of boxes. For
    // flags a and b it reads "Pola wyboru: a (…), b (…)". The last box is found by comparing its
    // address with flags.back(), so it gets no comma.
    if (field.OwnLineMask() != 0) {
        description = "Pola wyboru:";
        for (const Flag& f : field.flags)
            description += " " + f.name + " (" + Wording::Quoted(f.label) + ")" +
                           (&f == &field.flags.back() ? "" : ",");
    }
    return {{"description", description},
            {"oneOf",
             {{{"type", "object"}, {"properties", properties}, {"additionalProperties", false}},
              {{"type", "array"}, {"items", {{"enum", names}}}, {"uniqueItems", true}}}}};
}

Json FieldSchema(const Field& field) {
    switch (field.kind) {
    // The schema admits every byte value; the field's own low..high appears only in the
    // description from Description.
    case Kind::Number:
        return {{"description", Description(field)},
                {"type", "integer"},
                {"minimum", 0},
                {"maximum", 255}};
    case Kind::Text:
        // maxLength is the stored capacity, not the typed limit. The anchored pattern rejects any
        // character outside the code page.
        return {{"description", Description(field)},
                {"type", "string"},
                {"maxLength", field.capacity},
                {"pattern", "^" + CodePageClass() + "*$"}};
    case Kind::Code:
        // The optional group allows either the empty string (no code) or exactly two code page
        // characters, and nothing else.
        return {{"description", Description(field) + "; dwa znaki, pusty: brak kodu"},
                {"type", "string"},
                {"pattern", "^(" + CodePageClass() + "{2})?$"}};
    case Kind::Flags:
        return FlagsSchema(field);
    // Reserved fields, and any kind not listed, get an empty schema, which constrains nothing.
    case Kind::Reserved:
        break;
    }
    return Json::object();
}

// A node tied to a field is a leaf and takes that field's schema. Any other node becomes an object
// whose members are its children by name. additionalProperties false makes an unknown key invalid
// here too.
Json NodeSchema(int node) {
    const KeyNode& n = NodeAt(node);
    if (n.field >= 0)
        return FieldSchema(FieldAt(n.field));
    Json properties = Json::object();
    for (int child : n.children)
        properties[NodeAt(child).name] = NodeSchema(child);
    return {{"type", "object"}, {"properties", properties}, {"additionalProperties", false}};
}

// Lists only the fields with hidden bytes. A text may hide up to its capacity, a flag byte one
// byte, anything else its whole size. Because trailing zero bytes are dropped, the pattern allows
// from 0 up to that many pairs of digits: capacity 16 gives {0,16}. Digits may be either case.
Json HiddenSchema() {
    Json properties = Json::object();
    for (const Field& field : Fields()) {
        if (!HasHiddenBytes(field))
            continue;
        const std::size_t bytes = field.kind == Kind::Text    ? field.capacity
                                  : field.kind == Kind::Flags ? 1
                                                              : field.size;
        properties[field.key] = {
            {"type", "string"}, {"pattern", "^([0-9A-Fa-f]{2}){0," + std::to_string(bytes) + "}$"}};
    }
    return {{"description",
             "Bajty bez znaczenia dla człowieka, jako cyfry szesnastkowe bez końcowych zer: "
             "znaki po końcu tekstu, bity bajtu opcji bez nazwy, bajty zastrzeżone. Z tym "
             "obiektem każdy bajt, którego nie wymienia, ma wartość 0; bez niego bajty te "
             "pochodzą z konfiguracji bazowej."},
            {"type", "object"},
            {"properties", properties},
            {"additionalProperties", false}};
}

} // namespace

// Members follow the document's order: "velotar" first, then the root's members copied in tree
// order, then "hidden" last.
std::string ConfigurationSchema() {
    Json schema = {{"$schema", "https://json-schema.org/draft/2020-12/schema"},
                   {"title", "Konfiguracja modułu Velotar"},
                   {"description",
                    "Ustawienia modułu i notatki o użytkownikach. Pominięte pola "
                    "pochodzą z konfiguracji bazowej (ustawień domyślnych albo podanego "
                    "pliku)."},
                   {"type", "object"}};
    Json properties = {{"velotar", {{"const", ConfigurationFormatVersion}}}};
    const Json tree = NodeSchema(0);
    for (const auto& [name, value] : tree["properties"].items())
        properties[name] = value;
    properties["hidden"] = HiddenSchema();
    schema["properties"] = properties;
    schema["additionalProperties"] = false;
    return schema.dump(2, ' ', false) + "\n";
}

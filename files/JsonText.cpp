// The document writer. Scalars are written here rather than through the
// library's serializer: a full configuration holds some two thousand of them.

#include "JsonText.h"

#include <algorithm>
#include <cstdio>

namespace {

// Write calls this only for non-empty objects, so an empty object never counts as a line of
// booleans.
bool AllBooleans(const Json& object) {
    return std::all_of(object.begin(), object.end(), [](const Json& v) { return v.is_boolean(); });
}

// UTF-8 passes as it is; quotes, backslashes and control characters are escaped.
void WriteString(const std::string& s, std::string& out) {
    out += '"';
    // Bytes of 0x20 and up, including every byte of a UTF-8 sequence, are copied unchanged.
    for (char c : s) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

// Strings, booleans and integers are written by hand. Unsigned is tested before signed. Anything
// else, such as a float or null, falls to the library's dump without ASCII escaping.
void WriteScalar(const Json& value, std::string& out) {
    if (value.is_string())
        WriteString(value.get_ref<const std::string&>(), out);
    else if (value.is_boolean())
        out += value.get<bool>() ? "true" : "false";
    else if (value.is_number_unsigned())
        out += std::to_string(value.get<std::uint64_t>());
    else if (value.is_number_integer())
        out += std::to_string(value.get<std::int64_t>());
    else
        out += value.dump(-1, ' ', false);
}

// A non-empty object of booleans stays on one line, as {"on1": true, "siren": false}. Any other
// object puts each member on its own line at indent+2 and its closing brace at indent. Arrays are
// always written on one line.
void Write(const Json& value, std::string& out, int indent) {
    if (value.is_object() && !value.empty()) {
        const bool oneLine = AllBooleans(value);
        out += oneLine ? "{" : "{\n";
        std::size_t i = 0;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (!oneLine)
                out.append(static_cast<std::size_t>(indent + 2), ' ');
            WriteString(it.key(), out);
            out += ": ";
            Write(it.value(), out, indent + 2);
            // A separator follows every member but the last, found by counting i against size().
            if (++i < value.size())
                out += oneLine ? ", " : ",\n";
        }
        if (!oneLine) {
            out += "\n";
            out.append(static_cast<std::size_t>(indent), ' ');
        }
        out += "}";
        return;
    }
    if (value.is_array() && !value.empty()) {
        out += "[";
        std::size_t i = 0;
        for (const Json& item : value) {
            Write(item, out, indent);
            if (++i < value.size())
                out += ", ";
        }
        out += "]";
        return;
    }
    if (value.is_object())
        out += "{}";
    else if (value.is_array())
        out += "[]";
    else
        WriteScalar(value, out);
}

} // namespace

std::string JsonText(const Json& value) {
    std::string out;
    // Reserving 16 KiB up front limits reallocation while some two thousand scalars are appended.
    out.reserve(16 * 1024);
    Write(value, out, 0);
    out += "\n";
    return out;
}

// CSV quoting.

#include "CsvLine.h"

namespace {

// A field free of commas, quotes and line breaks is returned as it is. Otherwise quotes are
// doubled and the whole is quoted, so a"b,c becomes "a""b,c".
std::string CsvField(const std::string& field) {
    if (field.find_first_of(",\"\r\n") == std::string::npos)
        return field;
    std::string quoted = "\"";
    for (char c : field) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

} // namespace

// An empty list gives a line holding only "\n".
std::string CsvLine(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += ',';
        line += CsvField(fields[i]);
    }
    return line + '\n';
}

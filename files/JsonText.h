#pragma once
// Writing documents the way a person reads them: two spaces of indent, and
// an object of booleans (a flag byte) on one line.

#include <nlohmann/json.hpp>

#include <string>

using Json = nlohmann::ordered_json;

std::string JsonText(const Json& value);

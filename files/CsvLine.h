#pragma once
// One line of a CSV file as spreadsheets read it (RFC 4180): fields joined
// by commas, a field holding a comma, a quote or a line break put in quotes
// with its quotes doubled, and the line's end.

#include <string>
#include <vector>

std::string CsvLine(const std::vector<std::string>& fields);

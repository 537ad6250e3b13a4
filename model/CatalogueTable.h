#pragma once
// Builds the catalogue's groups and fields once; Catalogue.cpp keeps them.

#include "Catalogue.h"

namespace Catalogue {

struct Table {
    std::vector<Group> groups;
    std::vector<Field> fields;
};

Table BuildTable();

} // namespace Catalogue

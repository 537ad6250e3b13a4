#pragma once
// One configuration as a value: the settings record that goes to the module
// and the user notes that stay in the settings file, together. Documents,
// listings, differences and the command line work on this pair.

#include "Udecl.h"

#include <cstddef>

// The two records of a configuration.
enum class Record { Settings, UserNotes };

struct Configuration {
    TSettings settings{};
    TUserNotes notes{};

    // Both records as the program starts with them: all zero, then the
    // start-up values of the settings.
    static Configuration Defaults();

    Byte* Bytes(Record record);
    const Byte* Bytes(Record record) const;
    static std::size_t Size(Record record);

    // Byte for byte, reserved bytes and the bytes after short texts included.
    friend bool operator==(const Configuration& a, const Configuration& b);
};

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
    // What a module's image holds, unpacked over an all-zero record: the
    // bytes the image does not carry (the reserved bytes, the characters
    // after a text's end) are 0, whatever configuration was at hand. The
    // module keeps no names or notes; they come as given.
    static Configuration FromModule(const TDeviceImage& image, const TUserNotes& notes = {});

    Byte* Bytes(Record record);
    const Byte* Bytes(Record record) const;
    static std::size_t Size(Record record);

    // Byte for byte, reserved bytes and the bytes after short texts included.
    friend bool operator==(const Configuration& a, const Configuration& b);
};

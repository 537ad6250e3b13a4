// The configuration value: the two records side by side.

#include "Configuration.h"

#include <cstring>

Configuration Configuration::Defaults() {
    // Both records start value-initialised; only the settings get start-up values, the notes stay
    // zero.
    Configuration c;
    SetDefaultSettings(c.settings);
    return c;
}

Configuration Configuration::FromModule(const TDeviceImage& image, const TUserNotes& notes) {
    Configuration c;
    // Unpacks over the zeroed settings of c, so bytes the image lacks stay 0.
    ImageToSettings(image, c.settings);
    c.notes = notes;
    return c;
}

Byte* Configuration::Bytes(Record record) {
    // The raw bytes of one record; catalogue offsets index into this, up to Size(record).
    return record == Record::Settings ? reinterpret_cast<Byte*>(&settings)
                                      : reinterpret_cast<Byte*>(&notes);
}

const Byte* Configuration::Bytes(Record record) const {
    return record == Record::Settings ? reinterpret_cast<const Byte*>(&settings)
                                      : reinterpret_cast<const Byte*>(&notes);
}

std::size_t Configuration::Size(Record record) {
    return record == Record::Settings ? sizeof(TSettings) : sizeof(TUserNotes);
}

bool operator==(const Configuration& a, const Configuration& b) {
    // Compares whole records with memcmp, so padding and reserved bytes count as differences.
    return std::memcmp(&a.settings, &b.settings, sizeof a.settings) == 0 &&
           std::memcmp(&a.notes, &b.notes, sizeof a.notes) == 0;
}

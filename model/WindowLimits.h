#pragma once
// What the window lets an installer type, applied to whole configurations:
// the configuration the window programs right after start-up, and the
// fields of a configuration holding values that the window would not let an
// installer type. The listing marks such values with the same words.

#include "Catalogue.h"

#include <string>
#include <string_view>
#include <vector>

namespace Catalogue {

// The defaults as the window's controls hold them right after start-up: the
// defaults of the settings record with every number brought into the limits
// of its spin field (a 0 shows, and is programmed, as the field's lower
// limit: 10 for "Oczekianie na potwiedzenie", 1 for the others). What
// "programuj" sends before any edit, and so what a document leaves out.
Configuration WindowStartConfiguration();

// What the window accepts, said of a value that it would not let an
// installer type; empty when it would. Texts in record characters.
std::string NumberLimitMark(const Field& field, int value);            // "okno przyjmuje 1..240"
std::string TextLengthMark(const Field& field, std::string_view text); // "... najwyżej 13 znaków"
std::string TextCharactersMark(const Field& field, std::string_view text); // "... tylko cyfry"

// A field whose value the window would not let an installer type.
struct OutsideWindow {
    std::string key;   // "sms_send_attempts"
    std::string value; // "0", or a text: "„+486010003101”"
    std::string marks; // "okno przyjmuje 1..10"

    // "sms_send_attempts = 0: okno przyjmuje 1..10"
    std::string Text() const;
};

// In the catalogue's order (the order of a document); empty when the window
// could have made every value.
std::vector<OutsideWindow> ValuesOutsideWindow(const Configuration& config);

} // namespace Catalogue

// The window's start-up configuration and its typing limits over whole
// configurations.

#include "WindowLimits.h"

#include "FieldValue.h"
#include "FieldWords.h"
#include "Wording.h"

#include <algorithm>

namespace Catalogue {

Configuration WindowStartConfiguration() {
    Configuration c = Configuration::Defaults();
    // Only number fields are changed: a default of 0 with limits 1..10 becomes 1. Texts, codes and
    // flags keep the record's defaults.
    for (const Field& field : Fields())
        if (field.kind == Kind::Number)
            SetNumber(c, field, std::clamp(NumberOf(c, field), field.low, field.high));
    return c;
}

std::string NumberLimitMark(const Field& field, int value) {
    // Both limits are inclusive.
    if (value >= field.low && value <= field.high)
        return {};
    return "okno przyjmuje " + std::to_string(field.low) + ".." + std::to_string(field.high);
}

std::string TextLengthMark(const Field& field, std::string_view text) {
    // A typed length of 0 means the window sets no limit. The length is counted in bytes of the
    // text as given.
    if (field.typed == 0 || text.size() <= field.typed)
        return {};
    return "okno przyjmuje najwyżej " + CharacterCount(field.typed);
}

std::string TextCharactersMark(const Field& field, std::string_view text) {
    // An empty text passes, because find_first_not_of then returns npos.
    if (!field.digitsOnly || text.find_first_not_of("0123456789") == std::string_view::npos)
        return {};
    return "okno przyjmuje tylko cyfry";
}

std::string OutsideWindow::Text() const {
    return key + " = " + value + ": " + marks;
}

std::vector<OutsideWindow> ValuesOutsideWindow(const Configuration& config) {
    std::vector<OutsideWindow> found;
    // Fields that are neither numbers nor texts get no marks and are never listed.
    for (const Field& field : Fields()) {
        std::vector<std::string> marks;
        std::string value;
        if (field.kind == Kind::Number) {
            const int v = NumberOf(config, field);
            marks.push_back(NumberLimitMark(field, v));
            value = std::to_string(v);
        } else if (field.kind == Kind::Text) {
            const std::string text = TextOf(config, field);
            marks.push_back(TextLengthMark(field, text));
            marks.push_back(TextCharactersMark(field, text));
            value = Wording::Quoted(ReadableText(text));
        }
        std::string said;
        // Non-empty marks are joined with ", ", e.g. "okno przyjmuje najwyżej 13 znaków, okno
        // przyjmuje tylko cyfry" when a text fails both checks.
        for (const std::string& m : marks)
            if (!m.empty())
                said += (said.empty() ? "" : ", ") + m;
        if (!said.empty())
            found.push_back({field.key, std::move(value), std::move(said)});
    }
    return found;
}

} // namespace Catalogue

// The refusals before programming, over the catalogue's text fields.

#include "Refusals.h"

#include "FieldValue.h"

namespace Catalogue {
namespace {

// The shortest text a rule lets through, an empty one aside.
std::size_t ShortestOf(TooShort rule) {
    // Never falls through to 0, which no count is below, so that rule refuses nothing.
    switch (rule) {
    case TooShort::UserNumber:
        return 3;
    case TooShort::Code:
        return 4;
    case TooShort::Never:
        break;
    }
    return 0;
}

} // namespace

std::string_view MessageOf(TooShort rule) {
    // Never has no message and gives an empty view.
    return rule == TooShort::UserNumber ? UserNumbersTooShort
           : rule == TooShort::Code     ? CodeTooShort
                                        : std::string_view{};
}

bool RefusedAsTooShort(const Field& field, std::size_t characters) {
    // An empty text is never refused. With the Code rule, 3 characters are refused, while 0 or 4
    // are not.
    return characters >= 1 && characters < ShortestOf(field.tooShort);
}

std::vector<Refusal> RefusalsBeforeProgramming(const Configuration& config) {
    std::vector<Refusal> refusals;
    // The outer loop over rules puts every user number before any code; the text's size is the
    // count checked.
    for (TooShort rule : {TooShort::UserNumber, TooShort::Code})
        for (const Field& field : Fields())
            if (field.tooShort == rule && !EmptiedByItsOption(config, field) &&
                RefusedAsTooShort(field, TextOf(config, field).size()))
                refusals.push_back({rule, field.key, std::string(MessageOf(rule))});
    return refusals;
}

} // namespace Catalogue

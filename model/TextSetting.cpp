// Setting a field from text: the value is parsed by the field's kind and
// written by the same writers that documents use.

#include "TextSetting.h"

#include "Catalogue.h"
#include "FieldValue.h"
#include "KeyTree.h"
#include "Wording.h"

#include <charconv>
#include <string>
#include <vector>

namespace Catalogue {
namespace {

// Strips only spaces and tabs from both ends, so " 5\t" becomes "5"; any other whitespace, such as
// a newline, stays and then fails a number or a flag word.
std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

Status SetNumberFromText(Configuration& config, const Field& field, std::string_view text) {
    const std::string_view digits = Trimmed(text);
    long long value = 0;
    // The text is parsed into a long long so that a value outside 0..255 still parses and
    // SetNumber decides its range. The whole trimmed text must be used up, so "", "5x" and "5 5"
    // are refused. std::from_chars takes no leading '+', so "+5" is refused too. The message
    // quotes the text as it was given, untrimmed.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        return Fail(field.key + ": " + Wording::Quoted(text) +
                    " to nie liczba; pole przyjmuje 0..255");
    return SetNumber(config, field, value);
}

Status SetFlagsFromText(Configuration& config, const Field& field, std::string_view text) {
    std::vector<std::string> names;
    std::size_t at = 0;
    // The loop runs while at <= size so that the part after the last comma is visited; at = size +
    // 1 ends it. Each name is trimmed and empty ones are dropped, so "on1, ,siren," gives {on1,
    // siren}, and "" gives an empty list that SetFlags still receives.
    while (at <= text.size()) {
        const std::size_t comma = std::min(text.find(',', at), text.size());
        const std::string_view name = Trimmed(text.substr(at, comma - at));
        if (!name.empty())
            names.emplace_back(name);
        at = comma + 1;
    }
    return SetFlags(config, field, names);
}

Status SetFlagFromText(Configuration& config, const Field& field, const Flag& flag,
                       std::string_view text) {
    const std::string_view word = Trimmed(text);
    // The words must match exactly, in lower case: "Tak" or "TRUE" is refused.
    for (std::string_view yes : {"true", "tak", "1"})
        if (word == yes)
            return SetFlag(config, field, flag, true);
    for (std::string_view no : {"false", "nie", "0"})
        if (word == no)
            return SetFlag(config, field, flag, false);
    return Fail(field.key + "." + flag.name + ": " + Wording::Quoted(text) +
                " to nie wartość tak/nie; możliwe: true, false, tak, nie, 1, 0");
}

} // namespace

Status SetFromText(Configuration& config, std::string_view key, std::string_view value) {
    // Only the key is trimmed here. Text and code values go on exactly as given, while numbers and
    // flags trim their own value.
    const Expected<KeyTarget> target = ResolveKey(Trimmed(key));
    if (!target)
        return Fail(target.error());
    const Field& field = Fields()[static_cast<std::size_t>(target->field)];
    // A key that names one flag (flag index >= 0) sets only that flag, whatever the field's kind.
    if (target->flag >= 0)
        return SetFlagFromText(config, field, field.flags[static_cast<std::size_t>(target->flag)],
                               value);
    switch (field.kind) {
    case Kind::Number:
        return SetNumberFromText(config, field, value);
    case Kind::Text:
        return SetText(config, field, value);
    case Kind::Code:
        return SetCode(config, field, value);
    case Kind::Flags:
        return SetFlagsFromText(config, field, value);
    // Reserved bytes break out of the switch to the refusal below, and so does any kind not listed
    // here.
    case Kind::Reserved:
        break;
    }
    return Fail(field.key + ": bajty zastrzeżone nie mają wartości do ustawienia");
}

Status SetFromAssignment(Configuration& config, std::string_view assignment) {
    // The split is at the first '=', so the value may itself hold '=': "a=b=c" gives key "a" and
    // value "b=c".
    const std::size_t equals = assignment.find('=');
    if (equals == std::string_view::npos)
        return Fail(Wording::Quoted(assignment) + ": oczekiwano KLUCZ=WARTOŚĆ");
    return SetFromText(config, assignment.substr(0, equals), assignment.substr(equals + 1));
}

} // namespace Catalogue

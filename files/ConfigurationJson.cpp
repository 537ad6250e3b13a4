// Export and import of configuration documents, walking the catalogue's key tree.

#include "ConfigurationJson.h"

#include "Catalogue.h"
#include "CodePage1250.h"
#include "FieldValue.h"
#include "JsonText.h"
#include "KeyTree.h"

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

using namespace Catalogue;

namespace {

// ConfigurationFromJson checks these two top-level names before it looks a key up in the
// catalogue's key tree.
constexpr const char* VersionKey = "velotar";
constexpr const char* HiddenKey = "hidden";

// Indices into the catalogue's tables; KeyNode::field and KeyNode::children hold such indices.
const Field& FieldAt(int index) {
    return Fields()[static_cast<std::size_t>(index)];
}
const KeyNode& NodeAt(int index) {
    return KeyNodes()[static_cast<std::size_t>(index)];
}

// Text and codes are converted from code page 1250 to UTF-8. Flags become an object of name to
// bool, each true when the flag's mask shares a bit with the byte: mask 0x04 over byte 0x05 gives
// true. Reserved fields and unlisted kinds give null.
Json ValueOf(const Configuration& config, const Field& field) {
    switch (field.kind) {
    case Kind::Number:
        return NumberOf(config, field);
    case Kind::Text:
        return CodePage1250::ToUtf8(TextOf(config, field));
    case Kind::Code:
        return CodePage1250::ToUtf8(CodeOf(config, field));
    case Kind::Flags: {
        Json flags = Json::object();
        const Byte b = ByteOf(config, field);
        for (const Flag& f : field.flags)
            flags[f.name] = (b & f.mask) != 0;
        return flags;
    }
    case Kind::Reserved:
        break;
    }
    return nullptr;
}

// Members of the tree below node, in the catalogue's order.
Json Subtree(const Configuration& config, int node) {
    Json object = Json::object();
    for (int child : NodeAt(node).children) {
        const KeyNode& c = NodeAt(child);
        object[c.name] = c.field >= 0 ? ValueOf(config, FieldAt(c.field)) : Subtree(config, child);
    }
    return object;
}

std::string TypeName(const Json& v) {
    if (v.is_string())
        return "tekst";
    if (v.is_boolean())
        return "true/false";
    if (v.is_number())
        return "liczba";
    if (v.is_object())
        return "obiekt";
    if (v.is_array())
        return "lista";
    return "null";
}

Failure WrongType(const std::vector<std::string>& path, const std::string& wanted, const Json& v) {
    return Fail(JoinKey(path) + ": oczekiwano " + wanted + ", a jest " + TypeName(v));
}

// The parser stores non-negative integers as unsigned, so this first branch catches every value
// from 0 upward. It refuses values over 255 before the cast to long long. Negative integers go on
// to SetNumber, and fractions such as 1.5 are refused with their text.
Status ApplyNumber(Configuration& c, const Field& field, const Json& v,
                   const std::vector<std::string>& path) {
    if (v.is_number_unsigned()) {
        const auto n = v.get<std::uint64_t>();
        if (n > 255)
            return Fail(field.key + ": wartość " + std::to_string(n) +
                        " nie mieści się w bajcie (0..255)");
        return SetNumber(c, field, static_cast<long long>(n));
    }
    if (v.is_number_integer())
        return SetNumber(c, field, v.get<long long>());
    if (v.is_number())
        return Fail(field.key + ": oczekiwano liczby całkowitej 0..255, a jest " + v.dump());
    return WrongType(path, "liczby 0..255", v);
}

// Takes either a list of names, handed whole to SetFlags, or an object of name to bool, applied
// one flag at a time through SetFlag, so flags the object leaves out keep their value from `c`. In
// the object form, each name must be a child of the flags node, and that child gives the flag's
// index.
Status ApplyFlags(Configuration& c, const Field& field, int node, const Json& v,
                  std::vector<std::string>& path) {
    if (v.is_array()) {
        std::vector<std::string> names;
        for (const Json& item : v) {
            if (!item.is_string())
                return WrongType(path, "listy nazw", item);
            names.push_back(item.get<std::string>());
        }
        return SetFlags(c, field, names);
    }
    if (!v.is_object())
        return WrongType(path, "obiektu nazw z wartościami true/false albo listy nazw", v);
    for (const auto& [name, on] : v.items()) {
        path.push_back(name);
        const int child = ChildNode(node, name);
        if (child < 0)
            return Fail(UnknownKeyMessage(node, path));
        if (!on.is_boolean())
            return WrongType(path, "true albo false", on);
        const Status set = SetFlag(
            c, field, field.flags[static_cast<std::size_t>(NodeAt(child).flag)], on.get<bool>());
        if (!set)
            return set;
        path.pop_back();
    }
    return {};
}

// Reserved fields are refused here, because their bytes can be set only through the "hidden"
// member.
Status ApplyField(Configuration& c, int node, const Json& v, std::vector<std::string>& path) {
    const Field& field = FieldAt(NodeAt(node).field);
    switch (field.kind) {
    case Kind::Number:
        return ApplyNumber(c, field, v, path);
    case Kind::Text:
        if (!v.is_string())
            return WrongType(path, "tekstu", v);
        return SetText(c, field, v.get_ref<const std::string&>());
    case Kind::Code:
        if (!v.is_string())
            return WrongType(path, "tekstu (dwa znaki albo pusty)", v);
        return SetCode(c, field, v.get_ref<const std::string&>());
    case Kind::Flags:
        return ApplyFlags(c, field, node, v, path);
    case Kind::Reserved:
        break;
    }
    return Fail(field.key + ": bajty zastrzeżone podaje się w „hidden”");
}

// Mirrors Subtree: leaves go to ApplyField, and inner nodes must be objects whose every member
// names a child. Members the document omits leave `c` as it was, so a document patches `base`. The
// first error stops the walk, and `path` then holds the trail of keys that the message names.
Status Walk(Configuration& c, int node, const Json& v, std::vector<std::string>& path) {
    const KeyNode& n = NodeAt(node);
    if (n.field >= 0)
        return ApplyField(c, node, v, path);
    if (!v.is_object())
        return WrongType(path, n.numbered ? "obiektu z numerami jako kluczami" : "obiektu", v);
    for (const auto& [name, member] : v.items()) {
        path.push_back(name);
        const int child = ChildNode(node, name);
        if (child < 0)
            return Fail(UnknownKeyMessage(node, path));
        const Status applied = Walk(c, child, member, path);
        if (!applied)
            return applied;
        path.pop_back();
    }
    return {};
}

// Two passes: the first checks every key and value before anything changes. The second visits
// every field that has hidden bytes, and passes an empty view for fields that "hidden" omits, so
// those are still handed to SetHiddenHex rather than skipped.
Status ApplyHidden(Configuration& c, const Json& hidden) {
    if (!hidden.is_object())
        return WrongType({HiddenKey}, "obiektu", hidden);
    for (const auto& [key, value] : hidden.items()) {
        const Field* field = FindField(key);
        if (!field || !HasHiddenBytes(*field))
            return Fail(std::string(HiddenKey) + "." + key + ": nieznane pole z ukrytymi bajtami");
        if (!value.is_string())
            return WrongType({HiddenKey, key}, "cyfr szesnastkowych", value);
    }
    for (const Field& field : Fields()) {
        if (!HasHiddenBytes(field))
            continue;
        const auto it = hidden.find(field.key);
        const Status set = SetHiddenHex(
            c, field, it == hidden.end() ? std::string_view{} : it->get_ref<const std::string&>());
        if (!set)
            return set;
    }
    return {};
}

// Refuses a key given twice in one object: which of the two was meant is
// not for the program to guess.
class DuplicateWatch {
public:
    // A parser callback that returns true for every event, so parsing keeps every value; it only
    // records the first repeated key.
    bool operator()(int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
        case Json::parse_event_t::object_start:
        case Json::parse_event_t::array_start:
            // Arrays open a level too, so that each end event pops a matching pair. An array's
            // level never receives a key, so its path entry stays empty and is skipped when the
            // path is built.
            m_open.emplace_back();
            m_path.emplace_back();
            break;
        case Json::parse_event_t::object_end:
        case Json::parse_event_t::array_end:
            if (!m_open.empty()) {
                m_open.pop_back();
                m_path.pop_back();
            }
            break;
        case Json::parse_event_t::key:
            if (!m_open.empty() && parsed.is_string()) {
                const std::string& name = parsed.get_ref<const std::string&>();
                // Only the first duplicate is recorded. For {"a":{"b":1,"b":2}}, m_path is
                // ["a","b"] when the second "b" arrives, and JoinKey of that becomes the message's
                // key.
                if (!m_open.back().insert(name).second && !duplicate) {
                    m_path.back() = name;
                    std::vector<std::string> path;
                    for (const std::string& p : m_path)
                        if (!p.empty())
                            path.push_back(p);
                    duplicate = JoinKey(path);
                }
                m_path.back() = name;
            }
            break;
        case Json::parse_event_t::value:
            break;
        }
        return true;
    }

    std::optional<std::string> duplicate;

private:
    std::vector<std::set<std::string>> m_open;
    std::vector<std::string> m_path;
};

std::string WhereInText(std::string_view text, std::size_t byte) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n')
            ++line, column = 1;
        else if ((c & 0xC0) != 0x80)
            ++column;
    }
    return "wiersz " + std::to_string(line) + ", kolumna " + std::to_string(column);
}

// The parser's tokens as the message names them.
std::string TokenName(std::string token) {
    // Token descriptions as the parser writes them. Any token not listed here is shown unchanged.
    static const std::pair<const char*, const char*> Names[] = {
        {"string literal", "tekst"},
        {"number literal", "liczba"},
        {"true literal", "true"},
        {"false literal", "false"},
        {"null literal", "null"},
        {"end of input", "koniec dokumentu"},
        {"'[', '{', or a literal", "wartość"},
    };
    for (const auto& [english, polish] : Names)
        if (token == english)
            return polish;
    return token;
}

// The parser's reason in the installer's words.
std::string SyntaxDetail(const std::string& what) {
    // Only the text after the first " - " is matched. The specific phrases are tested before the
    // general "unexpected … ; expected …" form.
    const std::size_t dash = what.find(" - ");
    const std::string reason = dash == std::string::npos ? what : what.substr(dash + 3);
    if (reason.find("UTF-8") != std::string::npos)
        return "niepoprawny zapis UTF-8";
    if (reason.find("missing closing quote") != std::string::npos)
        return "tekst bez cudzysłowu na końcu";
    if (reason.find("control character") != std::string::npos)
        return "znak sterujący w tekście trzeba zapisać jako \\uXXXX";
    if (reason.find("invalid literal") != std::string::npos)
        return "nieznane słowo (znane: true, false, null)";
    if (reason.find("invalid number") != std::string::npos)
        return "niepoprawna liczba";
    if (reason.rfind("unexpected end of input", 0) == 0)
        return "dokument urywa się";
    const std::size_t expected = reason.find("; expected ");
    // Both "unexpected " and "; expected " are 11 characters long. For "unexpected '}'; expected
    // string literal" the result is "oczekiwano: tekst, jest: '}'".
    if (reason.rfind("unexpected ", 0) == 0 && expected != std::string::npos)
        return "oczekiwano: " + TokenName(reason.substr(expected + 11)) +
               ", jest: " + TokenName(reason.substr(11, expected - 11));
    return "błąd składni";
}

Failure SyntaxError(std::string_view text, const Json::parse_error& e) {
    return Fail(WhereInText(text, e.byte) + ": błąd składni JSON: " + SyntaxDetail(e.what()));
}

// A number beyond what the parser can hold (1e400); the parser quotes it.
Failure NumberOverflow(const std::string& what) {
    // Takes the text between the message's first and last apostrophe as the number. If the message
    // has no quoted part, the number is left empty.
    const std::size_t open = what.find('\'');
    const std::size_t close = what.rfind('\'');
    const std::string number =
        open != std::string::npos && close > open ? what.substr(open + 1, close - open - 1) : "";
    return Fail("liczba " + number + " jest poza zakresem każdego pola");
}

} // namespace

// The version comes first, then the tree's top-level members are moved in beside it. Last comes
// "hidden", which holds only fields with non-empty hex and is present even when empty.
std::string ConfigurationToJson(const Configuration& config) {
    Json doc = Json::object();
    doc[VersionKey] = ConfigurationFormatVersion;
    Json tree = Subtree(config, 0);
    for (auto& [name, value] : tree.items())
        doc[name] = std::move(value);
    Json hidden = Json::object();
    for (const Field& field : Fields())
        if (HasHiddenBytes(field))
            if (std::string hex = HiddenHex(config, field); !hex.empty())
                hidden[field.key] = std::move(hex);
    doc[HiddenKey] = std::move(hidden);
    return JsonText(doc);
}

Expected<Configuration> ConfigurationFromJson(std::string_view text, const Configuration& base) {
    DuplicateWatch watch;
    Json doc;
    try {
        doc = Json::parse(text.begin(), text.end(), std::ref(watch));
    } catch (const Json::parse_error& e) {
        return SyntaxError(text, e);
    } catch (const Json::out_of_range& e) {
        return NumberOverflow(e.what());
    }
    if (watch.duplicate)
        return Fail(*watch.duplicate + ": klucz podany dwa razy");
    if (!doc.is_object())
        return Fail("dokument ma być obiektem JSON, a jest " + TypeName(doc));

    // The document is applied to a copy of `base`, so a failure returns no half-applied
    // configuration.
    Configuration c = base;
    std::vector<std::string> path;
    const Json* hidden = nullptr;
    for (const auto& [name, member] : doc.items()) {
        if (name == VersionKey) {
            // The version must be an integer equal to ConfigurationFormatVersion, so 1.0 or "1" is
            // refused. A document without the version key passes, since nothing requires it.
            if (!member.is_number_integer() ||
                member.get<long long>() != ConfigurationFormatVersion)
                return Fail(std::string(VersionKey) + ": nieznana wersja formatu " + member.dump() +
                            "; ten program zna wersję " +
                            std::to_string(ConfigurationFormatVersion));
            continue;
        }
        if (name == HiddenKey) {
            hidden = &member;
            continue;
        }
        // The key path restarts at each top-level member.
        path.assign(1, name);
        const int child = ChildNode(0, name);
        if (child < 0)
            return Fail(UnknownKeyMessage(0, path));
        const Status applied = Walk(c, child, member, path);
        if (!applied)
            return Fail(applied.error());
    }
    // "hidden" is applied after every tree member, wherever it stands in the document.
    if (hidden)
        if (const Status applied = ApplyHidden(c, *hidden); !applied)
            return Fail(applied.error());
    return c;
}

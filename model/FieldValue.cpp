// One field's value, read and written through its bytes.

#include "FieldValue.h"

#include "CodePage1250.h"
#include "FieldWords.h"
#include "Wording.h"

#include <algorithm>
#include <cstring>

namespace Catalogue {
namespace {

// A field's bytes start at its offset within its record's bytes; the const overload below is the
// same for reading.
Byte* At(Configuration& config, const Field& field) {
    return config.Bytes(field.record) + field.offset;
}
const Byte* At(const Configuration& config, const Field& field) {
    return config.Bytes(field.record) + field.offset;
}

// The first byte holds the length and is clamped to the capacity, so reads never pass the field: a
// length byte of 200 in a 13-character field gives 13.
std::size_t TextLength(const Byte* at, const Field& field) {
    return std::min<std::size_t>(at[0], field.capacity);
}

// The hidden bytes: where they start within the field and how many there are.
struct HiddenSpan {
    std::size_t from = 0;
    std::size_t count = 0;
};

// A text is a length byte followed by capacity character bytes; its hidden part starts right after
// the text. With capacity 13 and length 4 it starts at 5 and spans 9 bytes. Reserved fields are
// hidden whole. Flag bytes return nothing here, and callers handle them by mask.
HiddenSpan HiddenOf(const Byte* at, const Field& field) {
    switch (field.kind) {
    case Kind::Text: {
        const std::size_t length = TextLength(at, field);
        return {1 + length, field.capacity - length};
    }
    case Kind::Reserved:
        return {0, field.size};
    default:
        return {};
    }
}

constexpr char HexDigits[] = "0123456789abcdef";

// Trailing zero bytes are dropped first, so an all-zero span gives an empty string, and {0x0a,
// 0x00} gives "0a". Digits are lowercase, two per byte.
std::string Hex(const Byte* bytes, std::size_t count) {
    while (count > 0 && bytes[count - 1] == 0)
        --count;
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        out += HexDigits[bytes[i] >> 4];
        out += HexDigits[bytes[i] & 0x0F];
    }
    return out;
}

// Accepts upper and lower case; -1 marks any other character.
int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// An odd count is refused before any parsing. The first bad pair is quoted in the message, and an
// empty input gives an empty result.
Expected<std::string> FromHex(std::string_view hex) {
    if (hex.size() % 2 != 0)
        return Fail("zapis szesnastkowy ma nieparzystą liczbę cyfr");
    std::string out;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = HexValue(hex[i]);
        const int lo = HexValue(hex[i + 1]);
        if (hi < 0 || lo < 0)
            return Fail(Wording::Quoted(hex.substr(i, 2)) + " to nie cyfry szesnastkowe");
        out += static_cast<char>(hi * 16 + lo);
    }
    return out;
}

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx): "ó" is two bytes but counts
// as one.
std::size_t CountChars(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

} // namespace

std::string_view RawBytes(const Configuration& config, const Field& field) {
    return {reinterpret_cast<const char*>(At(config, field)), field.size};
}

int NumberOf(const Configuration& config, const Field& field) {
    return At(config, field)[0];
}

std::string TextOf(const Configuration& config, const Field& field) {
    const Byte* at = At(config, field);
    return std::string(reinterpret_cast<const char*>(at + 1), TextLength(at, field));
}

std::string TailOf(const Configuration& config, const Field& field) {
    const Byte* at = At(config, field);
    const std::size_t length = TextLength(at, field);
    return std::string(reinterpret_cast<const char*>(at + 1 + length), field.capacity - length);
}

// Only two zero bytes mean no code; a code with a single zero byte still returns both bytes.
std::string CodeOf(const Configuration& config, const Field& field) {
    const Byte* at = At(config, field);
    if (at[0] == 0 && at[1] == 0)
        return {};
    return std::string(reinterpret_cast<const char*>(at), 2);
}

Byte ByteOf(const Configuration& config, const Field& field) {
    return At(config, field)[0];
}

// The guarded field is kept only while at least one of the mask's bits is on in the option's byte.
bool EmptiedByItsOption(const Configuration& config, const Field& field) {
    if (field.emptiedUnlessField < 0)
        return false;
    const Field& option = Fields()[static_cast<std::size_t>(field.emptiedUnlessField)];
    return (ByteOf(config, option) & field.emptiedUnlessMask) == 0;
}

// A flag byte has hidden bits only when its named masks do not cover all eight bits.
bool HasHiddenBytes(const Field& field) {
    return field.kind == Kind::Text || field.kind == Kind::Reserved ||
           (field.kind == Kind::Flags && field.NamedMask() != 0xFF);
}

std::string HiddenHex(const Configuration& config, const Field& field) {
    const Byte* at = At(config, field);
    if (field.kind == Kind::Flags) {
        // The unnamed bits come out as one byte, so the result is empty when they are all zero.
        const Byte unnamed = static_cast<Byte>(at[0] & ~field.NamedMask());
        return Hex(&unnamed, 1);
    }
    const HiddenSpan span = HiddenOf(at, field);
    return Hex(at + span.from, span.count);
}

// Flag bytes are compared only on the entry's mask bits. Other kinds compare the whole field,
// including a text's tail and the length byte.
bool SameEntry(const Configuration& a, const Configuration& b, const Entry& entry) {
    const Field& field = entry.TheField();
    const Byte* x = At(a, field);
    const Byte* y = At(b, field);
    if (field.kind == Kind::Flags)
        return ((x[0] ^ y[0]) & entry.mask) == 0;
    return std::memcmp(x, y, field.size) == 0;
}

Status SetNumber(Configuration& config, const Field& field, long long value) {
    // The range is checked before writing, so a refused value leaves the byte as it was.
    if (value < 0 || value > 255)
        return Fail(field.key + ": wartość " + std::to_string(value) +
                    " nie mieści się w bajcie (0..255)");
    At(config, field)[0] = static_cast<Byte>(value);
    return {};
}

Status SetText(Configuration& config, const Field& field, std::string_view utf8) {
    // Conversion and the capacity check come before any write. The capacity is compared in
    // Windows-1250 bytes, while the message counts the UTF-8 characters the installer typed.
    Expected<std::string> bytes = CodePage1250::FromUtf8(utf8);
    if (!bytes)
        return Fail(field.key + ": " + bytes.error());
    if (bytes->size() > field.capacity)
        return Fail(field.key + ": tekst ma " + CharacterCount(CountChars(utf8)) +
                    ", pole mieści " + std::to_string(field.capacity));
    Byte* at = At(config, field);
    // Characters are written first and the length byte after; the bytes past the new text are not
    // touched.
    std::memcpy(at + 1, bytes->data(), bytes->size());
    at[0] = static_cast<Byte>(bytes->size());
    return {};
}

Status SetCode(Configuration& config, const Field& field, std::string_view utf8) {
    Expected<std::string> bytes = CodePage1250::FromUtf8(utf8);
    if (!bytes)
        return Fail(field.key + ": " + bytes.error());
    // Accepts either nothing or exactly two bytes after conversion.
    if (!bytes->empty() && bytes->size() != 2)
        return Fail(field.key + ": kod ma dwa znaki albo żadnego, a podano " +
                    std::to_string(CountChars(utf8)));
    Byte* at = At(config, field);
    // No code is written as two zero bytes, which CodeOf reads back as empty.
    at[0] = bytes->empty() ? 0 : static_cast<Byte>((*bytes)[0]);
    at[1] = bytes->empty() ? 0 : static_cast<Byte>((*bytes)[1]);
    return {};
}

std::string FlagNames(const Field& field) {
    std::string names;
    for (const Flag& f : field.flags)
        names += (names.empty() ? "" : ", ") + f.name;
    return names;
}

// The whole mask is built before the byte is touched, so one unknown name changes nothing; a
// repeated name simply ORs the same bit twice.
Status SetFlags(Configuration& config, const Field& field, const std::vector<std::string>& names) {
    Byte on = 0;
    for (const std::string& name : names) {
        const Flag* flag = field.FindFlag(name);
        if (!flag)
            return Fail(field.key + ": nieznana nazwa " + Wording::Quoted(name) +
                        "; możliwe: " + FlagNames(field));
        on |= flag->mask;
    }
    Byte& b = At(config, field)[0];
    // Clears every named bit, keeps the unnamed ones, then sets the chosen bits. With NamedMask
    // 0x0F, byte 0xA5 and chosen 0x02: (0xA5 & 0xF0) | 0x02 = 0xA2.
    b = static_cast<Byte>((b & ~field.NamedMask()) | on);
    return {};
}

Status SetFlag(Configuration& config, const Field& field, const Flag& flag, bool on) {
    Byte& b = At(config, field)[0];
    // Changes only this flag's bits; the rest of the byte is kept.
    b = static_cast<Byte>(on ? (b | flag.mask) : (b & ~flag.mask));
    return {};
}

// Messages use "hidden." plus the field key, the form under which these bytes are addressed.
Status SetHiddenHex(Configuration& config, const Field& field, std::string_view hex) {
    const std::string key = "hidden." + field.key;
    if (!HasHiddenBytes(field))
        return Fail(key + ": to pole nie ma ukrytych bajtów");
    Expected<std::string> bytes = FromHex(hex);
    if (!bytes)
        return Fail(key + ": " + bytes.error());
    Byte* at = At(config, field);
    if (field.kind == Kind::Flags) {
        const Byte unnamed = static_cast<Byte>(~field.NamedMask());
        const Byte value = bytes->empty() ? 0 : static_cast<Byte>((*bytes)[0]);
        // At most one byte, and only unnamed bits. With NamedMask 0x0F the unnamed bits are 0xF0,
        // so "30" is taken and "03" is refused.
        if (bytes->size() > 1 || (value & ~unnamed) != 0)
            return Fail(key + ": bity bez nazwy to tylko " + Hex(&unnamed, 1) +
                        "; bity z nazwą podaje się w polu");
        // Named bits keep their values; only the unnamed ones take the new byte.
        at[0] = static_cast<Byte>((at[0] & ~unnamed) | value);
        return {};
    }
    // For a text, the span starts after the current length. Set the text first; a later SetText of
    // a different length shifts which bytes count as hidden.
    const HiddenSpan span = HiddenOf(at, field);
    if (bytes->size() > span.count)
        return Fail(key + ": podano " + ByteCount(bytes->size()) + ", a miejsca jest na " +
                    std::to_string(span.count));
    // The span is zeroed before copying, so bytes the digits do not reach become 0 rather than
    // keeping old values.
    std::memset(at + span.from, 0, span.count);
    std::memcpy(at + span.from, bytes->data(), bytes->size());
    return {};
}

} // namespace Catalogue

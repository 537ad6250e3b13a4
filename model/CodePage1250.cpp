// Windows-1250 to and from UTF-8 by a table of the upper half.

#include "CodePage1250.h"

#include "Wording.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace CodePage1250 {
namespace {

// Bytes 0x80..0xFF; the lower half is ASCII.
constexpr std::array<char16_t, 128> UpperHalf = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9, // F8
};

// Written by FromUtf8Substituting for each malformed byte and each character the code page lacks
// that is not ignorable.
constexpr char Substitute = 0x1A;

// Characters Unicode marks as ignorable by default (zero-width spaces and
// joiners, direction marks, variation selectors, tags): a converter drops
// them instead of writing SUB, and so does the window's.
bool IgnorableByDefault(char32_t c) {
    struct Range {
        char32_t first, last;
    };
    // Inclusive ranges, checked one by one; a single code point is a range whose first and last
    // agree.
    static constexpr Range Ranges[] = {
        {0x034F, 0x034F}, {0x061C, 0x061C},   {0x115F, 0x1160},   {0x17B4, 0x17B5},
        {0x180B, 0x180F}, {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x206F},
        {0x3164, 0x3164}, {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},
        {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
    };
    for (const Range& r : Ranges)
        if (c >= r.first && c <= r.last)
            return true;
    return false;
}

// One character read from UTF-8; length 0 marks a malformed sequence.
struct Decoded {
    char32_t c = 0;
    // 0 for a malformed sequence, else the byte count 1 to 4 the reader advances by.
    std::size_t length = 0;
};

Decoded DecodeOne(std::string_view s, std::size_t at) {
    // Precondition: at < s.size(); every caller loops while that holds.
    const auto b0 = static_cast<unsigned char>(s[at]);
    if (b0 < 0x80)
        return {b0, 1};
    std::size_t n = 0;
    char32_t c = 0;
    char32_t least = 0;
    // The lead byte gives the sequence length, its payload bits and least, the smallest code point
    // that length may encode; a stray continuation byte (0x80..0xBF) or a lead from 0xF8 up falls
    // to the empty result.
    if ((b0 & 0xE0) == 0xC0)
        n = 2, c = b0 & 0x1F, least = 0x80;
    else if ((b0 & 0xF0) == 0xE0)
        n = 3, c = b0 & 0x0F, least = 0x800;
    else if ((b0 & 0xF8) == 0xF0)
        n = 4, c = b0 & 0x07, least = 0x10000;
    else
        return {};
    // A sequence cut off by the end of the text is malformed.
    if (at + n > s.size())
        return {};
    for (std::size_t i = 1; i < n; ++i) {
        const auto b = static_cast<unsigned char>(s[at + i]);
        if ((b & 0xC0) != 0x80)
            return {};
        // Example: C3 B3 starts with c = 0x03, then (0x03 << 6) | 0x33 = 0xF3, at least 0x80, so
        // the result is U+00F3 with length 2; C0 80 would decode to 0, below 0x80, and be refused
        // as overlong.
        c = (c << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and code points beyond Unicode are malformed.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return {};
    return {c, n};
}

std::string CodePointName(char32_t c) {
    char buffer[16];
    // At least four hex digits: 0xF3 gives "U+00F3", 0x1F600 gives "U+1F600".
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
    return buffer;
}

} // namespace

char32_t CharOf(unsigned char byte) {
    // Total: bytes below 0x80 map to themselves, every other byte to its table entry.
    return byte < 0x80 ? byte : UpperHalf[byte - 0x80];
}

int ByteOf(char32_t c) {
    if (c < 0x80)
        return static_cast<int>(c);
    // Linear scan of the 128 entries; the first match gives 0x80 plus its index.
    for (std::size_t i = 0; i < UpperHalf.size(); ++i)
        if (UpperHalf[i] == c)
            return static_cast<int>(0x80 + i);
    return -1;
}

// Expects c up to 0x10FFFF, as DecodeOne and the table guarantee; e.g. 0xF3 becomes C3 B3.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string ToUtf8(std::string_view bytes) {
    std::string out;
    // Room for a quarter of the bytes growing to two UTF-8 bytes; the string grows further if
    // needed.
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char b : bytes)
        AppendUtf8(out, CharOf(static_cast<unsigned char>(b)));
    return out;
}

Expected<std::string> FromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    // place counts characters, not bytes, starting at 1, and is what the messages report.
    std::size_t place = 1;
    for (std::size_t at = 0; at < utf8.size(); ++place) {
        const Decoded d = DecodeOne(utf8, at);
        if (d.length == 0)
            return Fail("niepoprawny zapis UTF-8 przy znaku " + std::to_string(place));
        const int byte = ByteOf(d.c);
        if (byte < 0) {
            std::string shown;
            AppendUtf8(shown, d.c);
            return Fail("znak " + Wording::Quoted(shown) + " (" + CodePointName(d.c) + ", znak " +
                        std::to_string(place) + ") nie istnieje w stronie kodowej Windows-1250");
        }
        out += static_cast<char>(byte);
        // On success each character yields exactly one byte.
        at += d.length;
    }
    return out;
}

std::size_t CountLacking(std::string_view utf8) {
    std::size_t lacking = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        const Decoded d = DecodeOne(utf8, at);
        // A malformed sequence counts once and advances one byte; an ignorable character is
        // counted too, although FromUtf8Substituting leaves it out.
        if (d.length == 0 || ByteOf(d.c) < 0)
            ++lacking;
        at += d.length == 0 ? 1 : d.length;
    }
    return lacking;
}

std::string FromUtf8Substituting(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const Decoded d = DecodeOne(utf8, at);
        // Each malformed byte gives its own SUB: a cut-off E2 82 at the end yields two.
        if (d.length == 0) {
            out += Substitute;
            ++at;
            continue;
        }
        const int byte = ByteOf(d.c);
        if (byte >= 0)
            out += static_cast<char>(byte);
        else if (!IgnorableByDefault(d.c))
            out += Substitute;
        at += d.length;
    }
    return out;
}

} // namespace CodePage1250

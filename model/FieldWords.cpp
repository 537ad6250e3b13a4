// Values in words, with the marks of what the window would not accept.

#include "FieldWords.h"

#include "CodePage1250.h"
#include "FieldValue.h"
#include "Refusals.h"
#include "WindowLimits.h"
#include "Wording.h"

#include <algorithm>
#include <cstdio>

namespace Catalogue {
namespace {

// The reaction bit that means "nieaktywne"; ReactionWords and EntryIdle test it within the entry's
// mask.
constexpr Byte Inactive = 0x80;

// Writes bytes as two-digit upper-case hex joined by single spaces. With dropTrailingZeros the
// zero bytes at the end go first, so {41 00 00} gives "41" and an all-zero input gives an empty
// string, which EntryWordsInDetail takes as nothing to add.
std::string HexSpaced(std::string_view bytes, bool dropTrailingZeros) {
    std::size_t count = bytes.size();
    if (dropTrailingZeros)
        while (count > 0 && bytes[count - 1] == 0)
            --count;
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        char pair[4];
        // The cast to unsigned char keeps bytes above 0x7F from printing as negative values; pair
        // holds the two digits and the terminating null.
        std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned char>(bytes[i]));
        out += (i == 0 ? "" : " ") + std::string(pair);
    }
    return out;
}

// These bytes are written as \xNN by ReadableText instead of going through CodePage1250. CR and LF
// are below 0x20, so they count here too, which is why EntryWordsInDetail adds the hex of any text
// that holds a line break.
bool IsControl(unsigned char b) {
    return b < 0x20 || b == 0x7F || b == 0x81 || b == 0x83 || b == 0x88 || b == 0x90 || b == 0x98;
}

// A text or code of the record in readable characters, hidden where the
// style hides it, in quotation marks.
std::string QuotedValue(std::string_view bytes, const Field& field, WordsStyle style) {
    // Masking works on the readable UTF-8 text after conversion, so Masked sees characters, not
    // record bytes.
    const std::string readable = ReadableText(bytes, style.lineBreaks);
    return Wording::Quoted(style.masked ? Masked(readable, field.privacy) : readable);
}

// The separator is left out while the result so far is empty, so leading empty parts leave no
// separator: {"", "a"} gives "a".
std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (const std::string& p : parts)
        out += (out.empty() ? "" : std::string(separator)) + p;
    return out;
}

// The marks collected while one entry is put in words. Each is kept once, in the order added, and
// written after the words in brackets.
class Marks {
public:
    // An empty mark is none.
    void Add(std::string mark) {
        // Helpers such as NumberLimitMark yield an empty string when they have nothing to say, so
        // callers pass their result in without testing it.
        if (mark.empty())
            return;
        // The same mark reached by two checks appears once.
        for (const std::string& m : m_marks)
            if (m == mark)
                return;
        m_marks.push_back(std::move(mark));
    }
    // Each mark becomes " [mark]": "0 s" with one mark gives "0 s [okno przyjmuje 1..240]".
    std::string After(std::string words) const {
        for (const std::string& m : m_marks)
            words += " [" + m + "]";
        return words;
    }

private:
    std::vector<std::string> m_marks;
};

// Indexes the catalogue's fields with no range check.
const Field& FieldAt(int index) {
    return Fields()[static_cast<std::size_t>(index)];
}

// The option bit that lets the window keep this field is off: the window
// empties the field as soon as it shows it.
void MarkEmptied(const Configuration& config, const Field& field, bool empty, Marks& marks) {
    // An empty value has nothing to lose, so it gets no mark; neither does a field whose option
    // keeps it.
    if (empty || !EmptiedByItsOption(config, field))
        return;
    // The label comes from the flag of the controlling field whose mask equals emptiedUnlessMask
    // exactly; when no flag matches, no mark is added.
    for (const Flag& f : FieldAt(field.emptiedUnlessField).flags)
        if (f.mask == field.emptiedUnlessMask)
            marks.Add("okno wyczyści: " + Wording::Quoted(f.label) + " wyłączone");
}

std::string NumberWords(const Configuration& config, const Field& field, Marks& marks) {
    const int v = NumberOf(config, field);
    // A range mark is added only when NumberLimitMark returns a non-empty text.
    marks.Add(NumberLimitMark(field, v));
    // A unit follows after one space, as in "30 s"; a field without a unit gives the bare number.
    return std::to_string(v) + (field.unit.empty() ? "" : " " + field.unit);
}

std::string TextWords(const Configuration& config, const Field& field, WordsStyle style,
                      Marks& marks) {
    const std::string text = TextOf(config, field);
    // A length mark takes the place of the module's character count, so moduleChars is checked
    // only for a text whose length the window accepts. For example, 20 characters with moduleChars
    // 16 gives "moduł dostanie 16 znaków".
    if (std::string mark = TextLengthMark(field, text); !mark.empty())
        marks.Add(std::move(mark));
    else if (field.moduleChars != 0 && text.size() > field.moduleChars)
        marks.Add("moduł dostanie " + CharacterCount(field.moduleChars));
    // Only the Code rule is marked here; user numbers that are too short come out of
    // RefusalsBeforeProgramming.
    if (field.tooShort == TooShort::Code && RefusedAsTooShort(field, text.size()))
        marks.Add("okno żąda 4 znaków albo pustego pola");
    marks.Add(TextCharactersMark(field, text));
    MarkEmptied(config, field, text.empty(), marks);
    // An empty text reads as the bare word "brak", unquoted, while any marks added above still
    // follow it.
    return text.empty() ? "brak" : QuotedValue(text, field, style);
}

std::string CodeWords(const Configuration& config, const Field& field, WordsStyle style,
                      Marks& marks) {
    const std::string code = CodeOf(config, field);
    // An empty code returns before any mark is collected.
    if (code.empty())
        return "brak";
    // A zero first or second byte makes the window show an empty code. With a one-byte code,
    // code[1] is the string's terminating null and so counts as zero.
    if (code[0] == 0 || code[1] == 0)
        marks.Add("okno pokaże pusty kod");
    // The code is known to be non-empty here, hence false.
    MarkEmptied(config, field, false, marks);
    return QuotedValue(code, field, style);
}

// The words of the set bits among mask, in the catalogue's order; bits
// without a name as "bit N".
std::vector<std::string> SetNames(const Field& field, Byte bits, bool captions) {
    // Named flags come first, in the field's order, then unnamed bits from bit 0 up. A flag counts
    // as set when any bit of its mask is set. With only 0x01 named "syrena", bits 0x05 give
    // "syrena", "bit 2". captions picks the window's label over the flag's words.
    std::vector<std::string> names;
    for (const Flag& f : field.flags)
        if (bits & f.mask)
            names.push_back(captions ? f.label : f.words);
    const Byte unnamed = static_cast<Byte>(bits & ~field.NamedMask());
    for (int bit = 0; bit < 8; ++bit)
        if (unnamed & (1 << bit))
            names.push_back("bit " + std::to_string(bit));
    return names;
}

// Bits the window has no box for on this byte, and bits it lets at most
// one of be on.
void MarkFlagRules(const Field& field, Byte bits, bool captions, Marks& marks) {
    // A field the window never shows has no boxes to compare against, so it gets no rule marks.
    if (!field.seen)
        return;
    // Hidden bits are those with no flag at all, plus those of flags the window does not offer.
    Byte hidden = static_cast<Byte>(bits & ~field.NamedMask());
    for (const Flag& f : field.flags)
        if (!f.offered)
            hidden |= static_cast<Byte>(bits & f.mask);
    if (hidden)
        marks.Add("okno ukrywa: " + Join(SetNames(field, hidden, captions), ", "));
    for (Byte group : field.exclusive) {
        const Byte both = static_cast<Byte>(bits & group);
        // both & (both - 1) clears the lowest set bit, so it is non-zero only when two or more
        // bits of the group are on. Group 0x06 with bits 0x06 gives 0x06 & 0x05 = 0x04, which adds
        // a mark.
        if (both & (both - 1))
            marks.Add("okno nie pozwala naraz: " + Join(SetNames(field, both, captions), ", "));
    }
}

std::string ReactionWords(const Configuration& config, const Entry& entry, Marks& marks) {
    const Field& field = entry.TheField();
    // whole is the full byte, which other entries may share; v keeps only this entry's bits.
    const Byte whole = ByteOf(config, field);
    const Byte v = static_cast<Byte>(whole & entry.mask);
    // With the inactive bit on, the other bits have no effect. They are named in a mark, and the
    // reaction reads "nieaktywne".
    if (v & Inactive) {
        if (v & ~Inactive)
            marks.Add("bez znaczenia przy „nieaktywne”: " +
                      Join(SetNames(field, static_cast<Byte>(v & ~Inactive), false), ", "));
        return "nieaktywne";
    }
    // Nothing is set in this entry's bits. Only when the whole byte is zero too is the mark added
    // that the window will store "nieaktywne".
    if (v == 0) {
        if (whole == 0)
            marks.Add("okno zapisze „nieaktywne”");
        return "nic";
    }
    MarkFlagRules(field, v, false, marks);
    return Join(SetNames(field, v, false), ", ");
}

std::string NotifyWords(const Configuration& config, const Entry& entry, Marks& marks) {
    const Field& field = entry.TheField();
    const Byte v = static_cast<Byte>(ByteOf(config, field) & entry.mask);
    if (v == 0)
        return "brak";
    std::vector<std::string> sms, clip, withoutNumber;
    // Each user owns two adjacent bits, SMS below CLIP: user 3 has smsBit 1 << 4 = 0x10 and
    // clipBit 0x20.
    for (int k = 1; k <= UserCount; ++k) {
        const Byte smsBit = static_cast<Byte>(1 << (2 * (k - 1)));
        const Byte clipBit = static_cast<Byte>(smsBit << 1);
        if (v & smsBit)
            sms.push_back(UserName(config, k));
        if (v & clipBit)
            clip.push_back(UserName(config, k));
        // A user with either bit on but an empty phone number is collected; the mark is added only
        // for a field the window shows.
        if ((v & (smsBit | clipBit)) && config.settings.UserPhone[k - 1].empty())
            withoutNumber.push_back(UserName(config, k));
    }
    // captions is true here, so the notification bits are named by their window labels.
    MarkFlagRules(field, v, true, marks);
    if (field.seen && !withoutNumber.empty())
        marks.Add("okno wyczyści: bez numeru: " + Join(withoutNumber, ", "));
    // Empty lists are left out, so with SMS users only the words are just "SMS: Jan".
    std::vector<std::string> parts;
    if (!sms.empty())
        parts.push_back("SMS: " + Join(sms, ", "));
    if (!clip.empty())
        parts.push_back("CLIP: " + Join(clip, ", "));
    return Join(parts, "; ");
}

std::string ListWords(const Configuration& config, const Entry& entry, Marks& marks) {
    const Field& field = entry.TheField();
    const Byte v = static_cast<Byte>(ByteOf(config, field) & entry.mask);
    // No bit set in this entry reads "żadne", with no rule marks.
    if (v == 0)
        return "żadne";
    MarkFlagRules(field, v, true, marks);
    return Join(SetNames(field, v, true), ", ");
}

std::string FlagWords(const Configuration& config, const Entry& entry, Marks& marks) {
    const Field& field = entry.TheField();
    // An entry for one flag of the byte reads "tak" or "nie" and takes no marks.
    if (const Flag* flag = entry.TheFlag())
        return (ByteOf(config, field) & flag->mask) ? "tak" : "nie";
    switch (field.style) {
    case FlagStyle::Reaction:
        return ReactionWords(config, entry, marks);
    case FlagStyle::Notify:
        return NotifyWords(config, entry, marks);
    // List, like any style not handled above, ends in ListWords.
    case FlagStyle::List:
        break;
    }
    return ListWords(config, entry, marks);
}

} // namespace

// CR LF counts as one break, and a lone CR or LF as one each: "a\r\nb" and "a\rb" both give "a↵b".
std::string ReadableText(std::string_view bytes, bool lineBreaks) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == '\r' || b == '\n') {
            out += lineBreaks ? "\n" : "↵";
            // Steps over the LF of a CR LF pair so it is not counted again.
            if (b == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else if (IsControl(b)) {
            char escaped[8];
            // escaped holds the four characters of "\x07" and the null.
            std::snprintf(escaped, sizeof escaped, "\\x%02X", b);
            out += escaped;
        } else {
            // Any other byte goes through CodePage1250 to UTF-8, so one record byte may become
            // several output bytes.
            CodePage1250::AppendUtf8(out, CodePage1250::CharOf(b));
        }
    }
    return out;
}

std::string Masked(std::string_view readable, Privacy privacy) {
    static constexpr std::string_view Bullet = "•";
    std::string out;
    switch (privacy) {
    case Privacy::Open:
        return std::string(readable);
    case Privacy::Secret:
        // One bullet per character: the length of a code tells nothing.
        for (unsigned char c : readable)
            if ((c & 0xC0) != 0x80)
                out += Bullet;
        return out;
    case Privacy::Number:
        break;
    }
    // Only ASCII digits are counted and hidden; '+', spaces and other characters pass through
    // unchanged.
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // kept = min(3, digits / 4) digits stay at each end, so at least half are hidden.
    // "+48123456711" has 11 digits and kept 2, so the third to ninth digits become bullets:
    // "+48•••••••11".
    const std::size_t digits =
        static_cast<std::size_t>(std::count_if(readable.begin(), readable.end(), isDigit));
    // Enough of each end stays for the customer to tell whose number it is.
    const std::size_t kept = std::min<std::size_t>(3, digits / 4);
    std::size_t seen = 0;
    for (char c : readable) {
        if (!isDigit(c)) {
            out += c;
            continue;
        }
        // seen is the number of digits before this one. With fewer than 4 digits, kept is 0 and
        // every digit is hidden.
        const bool hidden = seen >= kept && seen < digits - kept;
        ++seen;
        if (hidden)
            out += Bullet;
        else
            out += c;
    }
    return out;
}

std::string CharacterCount(std::size_t n) {
    return Wording::CountOf(n, "znak", "znaki", "znaków");
}
std::string ByteCount(std::size_t n) {
    return Wording::CountOf(n, "bajt", "bajty", "bajtów");
}

std::string UserName(const Configuration& config, int k) {
    const auto& name = config.notes.User[k - 1].Name;
    // k is 1-based. The name goes through ReadableText, so a line break in it shows as "↵".
    return name.empty() ? "Użytkownik " + std::to_string(k) : ReadableText(name.view());
}

bool EntryIdle(const Configuration& config, const Entry& entry) {
    const Field& field = entry.TheField();
    // Number and Reserved fields are never idle.
    switch (field.kind) {
    case Kind::Text:
        return TextOf(config, field).empty();
    case Kind::Code:
        return CodeOf(config, field).empty();
    case Kind::Flags:
        if (entry.TheFlag())
            return (ByteOf(config, field) & entry.mask) == 0;
        // A reaction is idle only when its bits are exactly the inactive bit. A reaction with no
        // bits set reads "nic" and is not idle, and neither is one with the inactive bit plus
        // others.
        if (field.style == FlagStyle::Reaction)
            return (ByteOf(config, field) & entry.mask) == Inactive;
        return (ByteOf(config, field) & entry.mask) == 0;
    case Kind::Number:
    case Kind::Reserved:
        break;
    }
    return false;
}

std::string EntryWords(const Configuration& config, const Entry& entry, WordsStyle style) {
    const Field& field = entry.TheField();
    Marks marks;
    std::string words;
    // Each kind writes its words and collects its marks into the one Marks.
    switch (field.kind) {
    case Kind::Number:
        words = NumberWords(config, field, marks);
        break;
    case Kind::Text:
        words = TextWords(config, field, style, marks);
        break;
    case Kind::Code:
        words = CodeWords(config, field, style, marks);
        break;
    case Kind::Flags:
        words = FlagWords(config, entry, marks);
        break;
    case Kind::Reserved:
        // Reserved bytes show every byte in hex, trailing zeros included.
        words = HexSpaced(RawBytes(config, field), false);
        break;
    }
    // A field hidden on a tab that the installer does see; the bytes of no
    // tab at all are listed apart anyway.
    const Tab tab = Groups()[static_cast<std::size_t>(entry.place.group)].tab;
    // The mark is given only to a whole value, never to one flag, and not when the entry is idle,
    // so an unused hidden field stays unmarked.
    if (!field.seen && !entry.TheFlag() && tab != Tab::Unseen && !EntryIdle(config, entry))
        marks.Add("ukryte w oknie");
    return marks.After(std::move(words));
}

std::string EntryWordsInDetail(const Configuration& config, const Entry& entry) {
    // Uses the default style: unmasked, with line breaks as "↵".
    std::string words = EntryWords(config, entry);
    const Field& field = entry.TheField();
    if (field.kind != Kind::Text)
        return words;
    const std::string text = TextOf(config, field);
    // Any control byte, CR and LF included, appends the whole text in hex, once.
    for (char c : text)
        if (IsControl(static_cast<unsigned char>(c))) {
            words += " [bajty tekstu: " + HexSpaced(text, false) + "]";
            break;
        }
    // Adds the bytes after the text, with trailing zeros dropped, so a tail of only zeros adds
    // nothing.
    const std::string tail = HexSpaced(TailOf(config, field), true);
    if (!tail.empty())
        words += " [dalsze bajty: " + tail + "]";
    return words;
}

std::string EntryPart(const Configuration& config, const Entry& entry, WordsStyle style) {
    const std::string& part = entry.TheField().partLabel;
    // An entry without a part label contributes only its words.
    return (part.empty() ? "" : part + ": ") + EntryWords(config, entry, style);
}

} // namespace Catalogue

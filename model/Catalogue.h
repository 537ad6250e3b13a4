#pragma once
// The catalogue of every setting: one table that says, for every field of
// the settings record and of the user notes, its key, where the window shows
// it and under which label and unit, what kind of value it holds with the
// limits the window enforces, and which bytes it occupies. Every byte of
// both records belongs to exactly one field, the reserved bytes and the
// special slots that the window never shows included.
//
// Documents (JSON), the listing, the differences, the verification after
// programming and the command line all read this table; none of them knows
// a key, a label or an offset of its own.

#include "Configuration.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Catalogue {

enum class Kind {
    Number,   // one byte, shown in a spin field
    Text,     // a short string: length byte and N characters (Windows-1250)
    Code,     // two characters; two zero bytes mean no code
    Flags,    // one byte of named bits
    Reserved, // bytes with no meaning, kept as they are
};

// The tabs of the window, in their order, and the bytes that no tab shows.
enum class Tab { Basic, Phones, Inputs, SpecialInputs, Outputs, Unseen };

// How the set bits of a flag byte read in words.
enum class FlagStyle {
    List,     // the captions of the set bits
    Reaction, // what the outputs do on a reaction: "nieaktywne", "załącz wyjście 1, syrena"
    Notify,   // who is told: "SMS: Jan, Anna; CLIP: Jan"
};

struct Group {
    Tab tab;
    std::string label;
};

// What programming refuses of a text, before anything is sent (the
// window's "programuj" and the command line alike); an empty text always goes.
enum class TooShort {
    Never,
    UserNumber, // 1 or 2 characters: no number the module could call or text
    Code,       // 1 to 3 characters where 4 are asked for (the PIN, the SMS access code)
};

// What a report sent out of the installer's hands may show of a text.
enum class Privacy {
    Open,   // everything
    Number, // a phone number: its middle digits hidden
    Secret, // a code that opens the SIM card or the module: every character hidden
};

// A place on the window: a group, a row within it and, when several fields
// share the row (the three parts of one reaction), the row's caption.
struct Place {
    int group = 0; // index into Groups()
    int row = 0;
    std::string item;
};

struct Flag {
    std::string name; // the key's last part: "on1", "sms_programming"
    Byte mask = 0;
    std::string label; // the caption of its check box
    std::string words; // how it reads in a list of set bits
    // False when the window shows no box for this bit of this byte; the
    // bit still goes to the module as it is.
    bool offered = true;
    // A check box of the main window on a line of its own, away from the
    // rest of its byte.
    std::optional<Place> ownLine;
};

struct Field {
    std::string key; // "inputs[3].reactions[2].outputs"
    Record record = Record::Settings;
    std::size_t offset = 0;
    std::size_t size = 1;
    Kind kind = Kind::Number;
    std::string label;     // "Czas reakcji"
    std::string unit;      // "s", "h", "× 0,1 s"; empty when the window shows none
    std::string partLabel; // its name inside a shared row ("treść"); empty: none
    Place place;
    bool seen = true; // false: the window has no visible control for it

    // Number: the limits of the window's spin field.
    int low = 0;
    int high = 255;

    // Text: the characters the field holds and what the window lets an
    // installer type.
    std::size_t capacity = 0;
    std::size_t typed = 0;   // typing limit of the box; 0 when it has none
    bool digitsOnly = false; // the box takes digits only
    // Code: leaving the box, too, asks for 4 characters or none.
    TooShort tooShort = TooShort::Never;
    Privacy privacy = Privacy::Open;
    std::size_t moduleChars = 0; // the module keeps at most this many; 0: all

    // Text and Code: the window empties the field while this option bit is
    // off (field index into Fields() and the bit's mask).
    int emptiedUnlessField = -1;
    Byte emptiedUnlessMask = 0;

    // Flags.
    FlagStyle style = FlagStyle::List;
    std::vector<Flag> flags;
    std::vector<Byte> exclusive; // sets of bits of which the window lets one at most be on

    Byte NamedMask() const;
    Byte OwnLineMask() const;
    const Flag* FindFlag(std::string_view name) const;
};

// What the listing and the differences show as one value: a whole field,
// or one check box of a flag byte that has a line of its own. The bits of a
// flag byte are split between the byte's entry and its own-line boxes, so
// every bit belongs to exactly one entry.
struct Entry {
    int field = 0;    // index into Fields()
    int flag = -1;    // index into the field's flags for a box on its own line
    Byte mask = 0xFF; // the bits of a flag byte that this entry shows
    std::string key;
    std::string label;
    Place place;

    const Field& TheField() const;
    const Flag* TheFlag() const;
};

const std::vector<Group>& Groups();
// In the catalogue's order, the order of the keys in a document.
const std::vector<Field>& Fields();
// In the window's order: tab by tab, group by group, row by row.
const std::vector<Entry>& Entries();

const Field* FindField(std::string_view key);
int FieldIndex(std::string_view key); // -1 when there is none

std::string_view TabLabel(Tab tab);

// The field as the installer finds it: "Wejścia › Wejście 3 (-) › zanik masy › Reakcja wyjść".
std::string LabelPath(const Entry& entry);
std::string LabelPath(const Field& field);

} // namespace Catalogue

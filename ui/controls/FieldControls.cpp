// The controls of the catalogue's fields, by the names the window builds.

#include "FieldControls.h"

#include "Catalogue.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <map>
#include <optional>
#include <string_view>

using Catalogue::Entry;
using Catalogue::Field;
using Catalogue::Flag;
using Catalogue::FlagStyle;

namespace {

// The key of a field of a numbered block ("users[2].phone",
// "inputs[3].reactions[2].sms_text") taken apart. Plain string work: the
// window names a few hundred controls as it starts, and a regular
// expression would bring its compiler and its generated code into every
// start for that.
struct IndexedKey {
    // n and r hold one digit character each, since TakeIndex reads a single digit.
    QString family, n, r, part; // r is empty outside the reactions
};

// Letters, digits and underscores only; an empty text is no word, so a key with nothing before its
// "[" or nothing after its last "]." is refused.
bool IsWord(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(),
                                     [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

// Takes "[d]." off the front of text, giving the digit; nothing when text
// does not start so.
std::optional<char> TakeIndex(std::string_view& text) {
    // Only one digit fits between the brackets: in "[12]." the third character is '2', not ']', so
    // an index of 10 or more is not taken apart.
    if (text.size() < 4 || text[0] != '[' || !std::isdigit(static_cast<unsigned char>(text[1])) ||
        text[2] != ']' || text[3] != '.')
        return std::nullopt;
    const char digit = text[1];
    text.remove_prefix(4);
    return digit;
}

// Worked through "inputs[3].reactions[2].sms_text": family "inputs", TakeIndex gives '3', the
// reactions step gives '2' and leaves "sms_text", one word, so the result is {inputs, 3, 2,
// sms_text}.
std::optional<IndexedKey> SplitIndexed(std::string_view key) {
    const std::size_t open = key.find('[');
    if (open == std::string_view::npos)
        return std::nullopt;
    const std::string_view family = key.substr(0, open);
    std::string_view rest = key.substr(open);
    const std::optional<char> n = TakeIndex(rest);
    if (!n || !IsWord(family))
        return std::nullopt;
    IndexedKey split{QString::fromLatin1(family), QString(QLatin1Char(*n)), {}, {}};
    constexpr std::string_view reactions = "reactions";
    // The '[' must follow "reactions" at once, so a part that merely begins with "reactions" stays
    // the final word instead.
    if (rest.starts_with(reactions) && rest.size() > reactions.size() &&
        rest[reactions.size()] == '[') {
        rest.remove_prefix(reactions.size());
        const std::optional<char> r = TakeIndex(rest);
        if (!r)
            return std::nullopt;
        split.r = QString(QLatin1Char(*r));
    }
    // The rest must be one word: "users[2].phone.x" fails on its '.', and "users[2]." fails as
    // empty.
    if (!IsWord(rest))
        return std::nullopt;
    split.part = QString::fromLatin1(rest);
    return split;
}

} // namespace

// Indexed keys try the table of single controls, then the three reaction parts; other keys are
// looked up whole in the second table; an unknown key gives an empty name.
QString ControlName(const Field& f) {
    if (const std::optional<IndexedKey> m = SplitIndexed(f.key)) {
        const QString& family = m->family;
        const QString& n = m->n;
        const QString& r = m->r;
        const QString& part = m->part;
        // The special inputs' controls carry "Spec" in their names.
        const QString specialMark = family == u"special" ? QStringLiteral("Spec") : QString();
        static const std::map<QString, QString> single = {
            {QStringLiteral("users.phone"), QStringLiteral("Enruser")},
            {QStringLiteral("users.name"), QStringLiteral("Eosoba")},
            {QStringLiteral("users.notes"), QStringLiteral("Muser")},
            {QStringLiteral("outputs.on_code"), QStringLiteral("EZalWy")},
            {QStringLiteral("outputs.off_code"), QStringLiteral("EwylWy")},
            {QStringLiteral("outputs.off_time"), QStringLiteral("SEWy_offTimer")},
            {QStringLiteral("inputs.reaction_time"), QStringLiteral("SEtimerPod")},
            {QStringLiteral("inputs.lock_time"), QStringLiteral("SEtimerTorBuf")},
        };
        // The table key drops the indexes, so "users[2].phone" becomes "users.phone" and yields
        // "Enruser" + "2", "Enruser2".
        if (const auto it = single.find(family + u'.' + part); it != single.end())
            return it->second + n;
        // The names take the Spec mark, input and reaction numbers:
        // "inputs[3].reactions[2].sms_text" gives "ETSMS_We3_Re2",
        // "special[1].reactions[3].sms_text" gives "ETSpecSMS_We1_Re3".
        if (part == u"sms_text")
            return QStringLiteral("ET%1SMS_We%2_Re%3").arg(specialMark, n, r);
        if (part == u"notify")
            return QStringLiteral("BBConfigWork%1We%2Re%3").arg(specialMark, n, r);
        if (part == u"outputs")
            return QStringLiteral("BB_ConfigNumer%1We%2Re%3").arg(specialMark, n, r);
        return {};
    }
    // Matched on the exact whole key, letter case included; a bracketed key that failed to split
    // finds nothing here.
    static const std::map<std::string, const char*> single = {
        {"pin", "EPin"},
        {"sms_centre", "Ecsms"},
        {"sms_confirm_time", "SEInNONCSTAT18"},
        {"sms_send_attempts", "SEInONstat916"},
        {"report_period", "SEtestokr"},
        {"sms_access_code", "EPINMOD"},
        {"calling_time", "SEcallingTimer"},
        {"reject_time", "SECALL_TIMER"},
        {"arming_time", "SE1190"},
        {"input_delay_time", "SE1191"},
        {"siren_time", "SE1192"},
    };
    const auto it = single.find(f.key);
    return it == single.end() ? QString() : QString::fromLatin1(it->second);
}

// bit is the place of the mask's lowest set bit: mask 0x08 gives 3, for "options" "ChBFlags_3".
// The key is tested first, so "use_arming_time" names its box only under other keys.
QString CheckBoxName(const Field& f, const Flag& flag) {
    const int bit = std::countr_zero(unsigned(flag.mask));
    if (f.key == "clip_user")
        return QStringLiteral("ChbClipVerif%1").arg(bit);
    if (f.key == "clip_unknown")
        return QStringLiteral("ChBClipNotVerif%1").arg(bit);
    if (f.key == "options")
        return QStringLiteral("ChBFlags_%1").arg(bit);
    if (flag.name == "use_arming_time")
        return QStringLiteral("CHB_funkcjaczaswy");
    return {};
}

namespace {

std::vector<TFieldControl> ListWindowFieldControls() {
    std::vector<TFieldControl> controls;
    for (const Entry& e : Catalogue::Entries()) {
        const Field& f = e.TheField();
        // An entry with a flag of its own line becomes its check box before the seen test, so it
        // is listed even when its field is not seen.
        if (const Flag* own = e.TheFlag()) {
            controls.push_back({CheckBoxName(f, *own), &f, own});
            continue;
        }
        if (!f.seen)
            continue;
        if (f.kind == Catalogue::Kind::Flags && f.style == FlagStyle::List) {
            // Flags with their own line, or not offered, get no box here.
            for (const Flag& flag : f.flags)
                if (!flag.ownLine && flag.offered)
                    controls.push_back({CheckBoxName(f, flag), &f, &flag});
            continue;
        }
        if (QString name = ControlName(f); !name.isEmpty())
            controls.push_back({name, &f, nullptr});
    }
    return controls;
}

} // namespace

const std::vector<TFieldControl>& WindowFieldControls() {
    // The catalogue never changes while the program runs: its walk is made
    // once, for every part that reads it.
    static const std::vector<TFieldControl> controls = ListWindowFieldControls();
    return controls;
}

// Reaction bytes name each box from the table by bit; notification bytes pair the bits per user,
// bit 0 "ChBUS1SMS", bit 1 "ChBUS1Clip", bit 5 "ChBUS3Clip"; other styles give no boxes.
std::vector<TFieldControl> DialogFieldControls(const Field& field) {
    // The output-reaction dialog's box of each bit, bit 0 first.
    static const char* const reactionBoxes[8] = {"ChBTimeRaport", "ChBTimeOFFWy1", "ChBTimeOFFWy2",
                                                 "ChBONwy1IN",    "ChBOFFwy1In",   "ChBonWy2In",
                                                 "ChBOFFWY2iN",   "ChBNoActiv"};
    std::vector<TFieldControl> controls;
    for (const Flag& flag : field.flags) {
        const int bit = std::countr_zero(unsigned(flag.mask));
        QString name;
        // The table has eight names, so a reaction flag's lowest set bit must lie among bits 0 to
        // 7.
        if (field.style == FlagStyle::Reaction)
            name = QString::fromLatin1(reactionBoxes[bit]);
        else if (field.style == FlagStyle::Notify)
            name = QStringLiteral("ChBUS%1%2")
                       .arg(bit / 2 + 1)
                       .arg(bit % 2 == 0 ? QStringLiteral("SMS") : QStringLiteral("Clip"));
        if (!name.isEmpty())
            controls.push_back({name, &field, &flag});
    }
    return controls;
}

// The catalogue's contents: every field of both records with its key, the
// window's label, its limits and its bytes. The window's groups are made
// first, in the window's order; the fields follow in the order of the keys
// in a document.

#include "CatalogueTable.h"

#include <string>
#include <string_view>
#include <tuple>

namespace Catalogue {
namespace {

// SettingsProbe and NotesProbe are only address bases: InSettings and InNotes subtract their
// addresses from a member's, so every member passed to those helpers must be reached through these
// two objects (e.g. SettingsProbe.UserPhone[k - 1] or NotesProbe.User[k - 1].Name). A member of
// any other record would give a meaningless difference.
const TSettings SettingsProbe{};
const TUserNotes NotesProbe{};

// Offset of a member within its record.
template <class M> std::size_t InSettings(const M& member) {
    // The result is the member's byte distance from the record's start, the value stored in
    // Field::offset and later used to index the record's bytes.
    return static_cast<std::size_t>(reinterpret_cast<const Byte*>(&member) -
                                    reinterpret_cast<const Byte*>(&SettingsProbe));
}
// Works through nested members too: for NotesProbe.User[1].Name it yields the offset of that name
// within the whole notes record, not within one user's entry.
template <class M> std::size_t InNotes(const M& member) {
    return static_cast<std::size_t>(reinterpret_cast<const Byte*>(&member) -
                                    reinterpret_cast<const Byte*>(&NotesProbe));
}

std::string Num(int n) {
    return std::to_string(n);
}
// Indexed("users", 2) gives "users[2]"; the keys join such parts with ".", as in
// "inputs[1].reactions[2].outputs".
std::string Indexed(const std::string& name, int n) {
    return name + "[" + Num(n) + "]";
}

// Inputs 4, 6 and 8 react to the supply, the others to ground.
bool ReactsToSupply(int n) {
    // Decides both the " (+)" or " (-)" ending of an input's group label and the wording InputEdge
    // picks for its reactions.
    return n == 4 || n == 6 || n == 8;
}

// r is the reaction number, 1 or 2: reaction 1 gets the "podanie" wording and 2 the "zanik"
// wording, so InputEdge(4, 1) is "podanie +12V" and InputEdge(3, 2) is "zanik masy".
std::string InputEdge(int n, int r) {
    if (ReactsToSupply(n))
        return r == 1 ? "podanie +12V" : "zanik +12V";
    return r == 1 ? "podanie masy" : "zanik masy";
}

// The window's groups, made in the window's order.
struct GroupIds {
    // Each member holds an index into table.groups as AddGroup returns it; g{} leaves them all 0
    // until MakeGroups runs, so MakeGroups must come before any Add* function builds a Place from
    // them.
    int basic, sms, report, unknownSms, smsProgramming, clip, extra;
    int user[UserCount];
    int input[InputCount];
    int panic, arming;
    int output[OutputCount];
    int confirmation;
    int slot4, slot6, bytes;
};

class Builder {
public:
    Table table;
    GroupIds g{};

    void MakeGroups() {
        // The order of these calls fixes each group's index and so the order of the window's
        // groups; inserting a group here shifts the indices of all groups after it.
        g.basic = AddGroup(Tab::Basic, "podstawowe");
        g.sms = AddGroup(Tab::Basic, "Ustawienia SMS");
        g.report = AddGroup(Tab::Basic, "Raport okresowy do użytkownika 1");
        g.unknownSms = AddGroup(Tab::Basic, "Niezidentyfikowany SMS");
        g.smsProgramming = AddGroup(Tab::Basic, "Funkcje programowania przez SMS");
        g.clip = AddGroup(Tab::Basic, "Ustawienia clipa");
        g.extra = AddGroup(Tab::Basic, "Dodatkowe");
        for (int k = 1; k <= UserCount; ++k)
            g.user[k - 1] = AddGroup(Tab::Phones, "Użytkownik " + Num(k));
        for (int n = 1; n <= InputCount; ++n)
            g.input[n - 1] =
                AddGroup(Tab::Inputs, "Wejście " + Num(n) + (ReactsToSupply(n) ? " (+)" : " (-)"));
        g.panic = AddGroup(Tab::SpecialInputs, "Wejście napadowe");
        g.arming = AddGroup(Tab::SpecialInputs, "Wejście uzbrajające");
        for (int k = 1; k <= OutputCount; ++k)
            g.output[k - 1] = AddGroup(Tab::Outputs, "Wyjście " + Num(k));
        g.confirmation = AddGroup(Tab::Outputs, "Potwierdzenie reakcji wyjścia");
        g.slot4 = AddGroup(Tab::Unseen, "Wejscie specjalne 4");
        g.slot6 = AddGroup(Tab::Unseen, "Wejscie specjalne 6");
        g.bytes = AddGroup(Tab::Unseen, "Bajty bez znaczenia");
    }

    // Appends the field and returns a reference to it. The reference lasts only until the next
    // push_back may reallocate table.fields, so callers set the remaining members at once;
    // AddBasic therefore finds the access-code field again by IndexOf after later fields were
    // added.
    Field& Add(std::string key, Kind kind, std::size_t offset, std::size_t size, std::string label,
               Place place) {
        Field f;
        f.key = std::move(key);
        f.kind = kind;
        f.offset = offset;
        f.size = size;
        f.label = std::move(label);
        f.place = std::move(place);
        table.fields.push_back(std::move(f));
        return table.fields.back();
    }

    // A number always occupies one byte of the settings record; low and high bound the value and
    // unit may be left empty, as {} in several calls.
    Field& Number(std::string key, const Byte& member, std::string label, std::string unit, int low,
                  int high, Place place) {
        Field& f = Add(std::move(key), Kind::Number, InSettings(member), 1, std::move(label),
                       std::move(place));
        f.unit = std::move(unit);
        f.low = low;
        f.high = high;
        return f;
    }

    // The ShortString argument serves only to deduce N: the field spans N + 1 bytes while capacity
    // is N characters. The caller supplies the record and the offset, so the same helper serves
    // both records.
    template <std::size_t N>
    Field& Text(std::string key, Record record, std::size_t offset, const ShortString<N>&,
                std::string label, Place place) {
        Field& f =
            Add(std::move(key), Kind::Text, offset, N + 1, std::move(label), std::move(place));
        f.record = record;
        f.capacity = N;
        return f;
    }

    template <std::size_t N>
    Field& SettingsText(std::string key, const ShortString<N>& member, std::string label,
                        Place place) {
        // Fixes the record to Settings and takes the offset from SettingsProbe, which is why
        // member must be one of SettingsProbe's.
        return Text(std::move(key), Record::Settings, InSettings(member), member, std::move(label),
                    std::move(place));
    }

    Field& Flags(std::string key, const Byte& member, std::string label, FlagStyle style,
                 std::vector<Flag> flags, Place place) {
        // A flags field is one settings byte; each Flag's mask selects its bits, and style decides
        // how the window presents the list.
        Field& f = Add(std::move(key), Kind::Flags, InSettings(member), 1, std::move(label),
                       std::move(place));
        f.style = style;
        f.flags = std::move(flags);
        return f;
    }

    int IndexOf(std::string_view key) const {
        // Linear search; with duplicate keys the first match wins, and -1 means the key is absent.
        // AddBasic indexes fields with the result directly, so the key must already have been
        // added.
        for (std::size_t i = 0; i < table.fields.size(); ++i)
            if (table.fields[i].key == key)
                return static_cast<int>(i);
        return -1;
    }

private:
    int AddGroup(Tab tab, std::string label) {
        table.groups.push_back({tab, std::move(label)});
        // The index of the group just pushed, the value GroupIds stores.
        return static_cast<int>(table.groups.size()) - 1;
    }
};

Flag MakeFlag(std::string name, Byte mask, std::string label, std::string words = {}) {
    Flag f;
    f.name = std::move(name);
    f.mask = mask;
    // words falls back to label when empty; it is taken before label is moved into f.label, since
    // after the move label would no longer hold the text.
    f.words = words.empty() ? label : std::move(words);
    f.label = std::move(label);
    return f;
}

// The actions of a CLIP call, bits 0..6 of both CLIP bytes, in the order of
// the window's check boxes.
std::vector<Flag> ClipActionFlags() {
    std::vector<Flag> flags;
    // Bits by output: k = 1 gives on 0x01, off 0x04, toggle 0x10; k = 2 gives 0x02, 0x08, 0x20.
    // These are the two triples ClipExclusive lists, and 0x40 is the report bit.
    for (int k = 1; k <= OutputCount; ++k)
        flags.push_back(
            MakeFlag("output" + Num(k) + "_on", Byte(0x01 << (k - 1)), "Załącz Wy " + Num(k)));
    for (int k = 1; k <= OutputCount; ++k)
        flags.push_back(
            MakeFlag("output" + Num(k) + "_off", Byte(0x04 << (k - 1)), "Wyłącz Wy " + Num(k)));
    for (int k = 1; k <= OutputCount; ++k)
        flags.push_back(MakeFlag("output" + Num(k) + "_toggle", Byte(0x10 << (k - 1)),
                                 "Zmień stan na Wy " + Num(k)));
    flags.push_back(MakeFlag("report", 0x40, "Odeślij raport do użytkownika 1"));
    return flags;
}

// Switching on, off and toggling one output exclude each other on the window.
const std::vector<Byte> ClipExclusive = {0x01 | 0x04 | 0x10, 0x02 | 0x08 | 0x20};

// The reaction byte, in the order of the output-reaction dialog. Bits the
// dialog hides for this byte are listed in notOffered.
std::vector<Flag> ReactionFlags(Byte notOffered) {
    std::vector<Flag> flags;
    for (int k = 1; k <= OutputCount; ++k) {
        // The on bit moves two places per output and the off bit sits just above it: k = 1 gives
        // 0x08 and 0x10, k = 2 gives 0x20 and 0x40, the pairs ReactionExclusive lists. The low
        // three bits and bit 7 belong to the flags pushed after the loop.
        const Byte on = Byte(0x08 << (2 * (k - 1)));
        flags.push_back(
            MakeFlag("on" + Num(k), on, "Załącz wyjście " + Num(k), "załącz wyjście " + Num(k)));
        flags.push_back(MakeFlag("off" + Num(k), Byte(on << 1), "Wyłącz wyjście " + Num(k),
                                 "wyłącz wyjście " + Num(k)));
    }
    flags.push_back(MakeFlag("siren", 0x02, "załącz wyj. syreny", "syrena"));
    flags.push_back(MakeFlag("blocking", 0x04, "załącz wyj. blokady", "wyjście blokady"));
    flags.push_back(MakeFlag("delayed", 0x01, "opóźniona reakcja wejścia", "opóźniona reakcja"));
    flags.push_back(MakeFlag("inactive", 0x80, "Opcje nieaktywne", "nieaktywne"));
    for (Flag& f : flags)
        f.offered = (f.mask & notOffered) == 0;
    return flags;
}

// An output switched on and off by the same reaction: the dialog refuses it.
const std::vector<Byte> ReactionExclusive = {0x08 | 0x10, 0x20 | 0x40};

// SMS and CLIP for each user; the output confirmations offer SMS only.
std::vector<Flag> NotifyFlags(bool clipOffered) {
    std::vector<Flag> flags;
    for (int k = 1; k <= UserCount; ++k) {
        // Each user takes two bits: user 1 has SMS 0x01 and CLIP 0x02, user 2 has 0x04 and 0x08.
        // Only the CLIP flag's offered is set here; the SMS flag keeps the default a Flag gets
        // from MakeFlag.
        Flag sms =
            MakeFlag("sms" + Num(k), Byte(1 << (2 * (k - 1))), "SMS do użytkownika " + Num(k));
        Flag clip =
            MakeFlag("clip" + Num(k), Byte(2 << (2 * (k - 1))), "CLIP do użytkownika " + Num(k));
        clip.offered = clipOffered;
        flags.push_back(std::move(sms));
        flags.push_back(std::move(clip));
    }
    return flags;
}

void AddBasic(Builder& b) {
    const TSettings& s = SettingsProbe;
    const GroupIds& g = b.g;
    // Place holds the group, the row within it and an optional part label, empty here.
    Field& pin = b.SettingsText("pin", s.Pin, "Pin karty", {g.basic, 0, {}});
    // The extra settings are made through the returned reference while it is still valid, before
    // the next Add.
    pin.typed = 4;
    pin.tooShort = TooShort::Code;
    pin.digitsOnly = true;
    pin.privacy = Privacy::Secret;
    // The centre number's moduleChars is MaxPackedNumberLength, the same value the user phones
    // get.
    b.SettingsText("sms_centre", s.SmsCentre, "nr centrum sms", {g.basic, 1, {}}).moduleChars =
        MaxPackedNumberLength;
    b.Number("sms_confirm_time", s.SmsConfirmTime, "Oczekianie na potwiedzenie", "s", 10, 255,
             {g.sms, 0, {}});
    b.Number("sms_send_attempts", s.SmsSendAttempts, "ilość prób wysłania sms-a", {}, 1, 10,
             {g.sms, 1, {}});
    b.Number("report_period", s.ReportPeriod, "Okres raportu", "h", 1, 24, {g.report, 1, {}});
    Field& access = b.SettingsText("sms_access_code", s.SmsAccessCode, "Kod dostępu przez SMS",
                                   {g.smsProgramming, 1, {}});
    access.typed = 4;
    access.tooShort = TooShort::Code;
    access.privacy = Privacy::Secret;
    b.Number("calling_time", s.CallingTime, "Dzwoń przez", "s", 1, 240, {g.clip, 0, {}});
    b.Number("reject_time", s.RejectTime, "Odrzuć po", "s", 1, 255, {g.clip, 1, {}});

    // clip_user gets the seven CLIP actions plus bit 7, the forwarding of unknown SMS, shown on
    // its own line in the unknown-SMS group; clip_unknown gets the same actions without bit 7.
    // Both keep ClipExclusive.
    std::vector<Flag> user = ClipActionFlags();
    Flag forward =
        MakeFlag("forward_unknown_sms", 0x80, "Odsyłaj nierozpoznane SMSy do Użytkownika 1");
    forward.ownLine = Place{g.unknownSms, 0, {}};
    user.push_back(std::move(forward));
    b.Flags("clip_user", s.ClipUserActions, "Clip od użytkownika", FlagStyle::List, std::move(user),
            {g.clip, 2, {}})
        .exclusive = ClipExclusive;
    // Bit 7 of this byte has a check box that the window never shows.
    b.Flags("clip_unknown", s.ClipUnknownActions, "Clip od nieznanego numeru", FlagStyle::List,
            ClipActionFlags(), {g.clip, 3, {}})
        .exclusive = ClipExclusive;

    std::vector<Flag> options;
    // The options byte: bits 0 and 1 allow switching output 1 or 2 by SMS, bits 2 and 3 their
    // timed switch-off, then 0x10 the periodic report and 0x20 SMS programming. Each flag appears
    // on its own line in another group, while the field itself sits unseen in the bytes group.
    for (int k = 1; k <= OutputCount; ++k) {
        Flag f = MakeFlag("output" + Num(k) + "_sms", Byte(0x01 << (k - 1)),
                          "załącz/wyłącz wyjście " + Num(k) + " SMSsem");
        // Row 0 of an output's group; AddOutputs fills rows 1, 2 and 4 with the codes and the
        // switch-off time.
        f.ownLine = Place{g.output[k - 1], 0, {}};
        options.push_back(std::move(f));
    }
    for (int k = 1; k <= OutputCount; ++k) {
        Flag f = MakeFlag("output" + Num(k) + "_auto_off", Byte(0x04 << (k - 1)),
                          "Czas wyłączenia wyjścia " + Num(k));
        // Row 3 of the output's group, just above the switch-off time at row 4.
        f.ownLine = Place{g.output[k - 1], 3, {}};
        options.push_back(std::move(f));
    }
    Flag report = MakeFlag("periodic_report", 0x10, "Przyślij raport co");
    report.ownLine = Place{g.report, 0, {}};
    options.push_back(std::move(report));
    Flag programming = MakeFlag("sms_programming", 0x20, "Zezwolenie na programowanie sms-em.");
    programming.ownLine = Place{g.smsProgramming, 0, {}};
    options.push_back(std::move(programming));
    // Bits 6 and 7 have no box; every store of the window clears them.
    Field& optionField = b.Flags("options", s.OptionFlags, "bity opcji bez pola w oknie (6, 7)",
                                 FlagStyle::List, std::move(options), {g.bytes, 0, {}});
    optionField.seen = false;
    // Unticking "Zezwolenie na programowanie sms-em." empties the access code.
    Field& accessCode = b.table.fields[b.IndexOf("sms_access_code")];
    accessCode.emptiedUnlessField = b.IndexOf("options");
    accessCode.emptiedUnlessMask = 0x20;

    // Row 1 of the extra group; row 0 holds the arming-time check box AddSpecialSlots takes from
    // the arming input's second reaction.
    b.Number("arming_time", s.ArmingTime, "czas uzbrajania", {}, 1, 255, {g.extra, 1, {}});
    b.Number("input_delay_time", s.InputDelayTime, "czas opóźnienia reakcji wejścia", {}, 1, 255,
             {g.extra, 2, {}});
    b.Number("siren_time", s.SirenTime, "czas działania wyjścia syreny", {}, 1, 255,
             {g.extra, 3, {}});
}

void AddUsers(Builder& b) {
    for (int k = 1; k <= UserCount; ++k) {
        // Keys come out as "users[1].phone", "users[1].name" and "users[1].notes".
        const std::string user = Indexed("users", k) + ".";
        const int group = b.g.user[k - 1];
        Field& phone =
            b.SettingsText(user + "phone", SettingsProbe.UserPhone[k - 1], "tel.", {group, 0, {}});
        phone.typed = 13;
        phone.tooShort = TooShort::UserNumber;
        phone.moduleChars = MaxPackedNumberLength;
        phone.privacy = Privacy::Number;
        // note refers into NotesProbe itself, so InNotes(note.Name) is a valid offset within the
        // notes record.
        const TUserNote& note = NotesProbe.User[k - 1];
        b.Text(user + "name", Record::UserNotes, InNotes(note.Name), note.Name, "Nazwa",
               {group, 1, {}});
        b.Text(user + "notes", Record::UserNotes, InNotes(note.Notes), note.Notes, "Uwagi",
               {group, 2, {}});
    }
}

// The three parts of one reaction share a row of the window.
void AddReaction(Builder& b, const std::string& prefix, const Byte& reaction, const Byte& notify,
                 const ShortString<36>& text, Place place, std::vector<Flag> reactionFlags,
                 bool clipOffered, bool seen) {
    // Always adds three fields in this order: reaction byte, notification byte, message text.
    // AddSpecialSlots counts back three fields from the end to reach the reaction byte.
    Field& outputs = b.Flags(prefix + "outputs", reaction, "Reakcja wyjść", FlagStyle::Reaction,
                             std::move(reactionFlags), place);
    outputs.exclusive = ReactionExclusive;
    outputs.seen = seen;
    Field& who = b.Flags(prefix + "notify", notify, "Powiadomienie", FlagStyle::Notify,
                         NotifyFlags(clipOffered), place);
    who.seen = seen;
    Field& sms = b.SettingsText(prefix + "sms_text", text, "Treść wiadomości SMS", place);
    // typed is one less than the 36 of ShortString<36>.
    sms.typed = 35;
    sms.partLabel = "treść";
    sms.seen = seen;
}

void AddInputs(Builder& b) {
    const TSettings& s = SettingsProbe;
    // Rows: 0 reaction time, 1 lock time, then reaction r at row 1 + r, so rows 2 and 3. Every
    // input reaction offers all reaction bits and CLIP.
    for (int n = 1; n <= InputCount; ++n) {
        const std::string input = Indexed("inputs", n) + ".";
        const int group = b.g.input[n - 1];
        b.Number(input + "reaction_time", s.InputReactionTime[n - 1], "Czas reakcji", "× 0,1 s", 1,
                 255, {group, 0, {}});
        b.Number(input + "lock_time", s.InputLockTime[n - 1], "Blokada wejścia po reakcji",
                 "× 10 s", 1, 255, {group, 1, {}});
        for (int r = 1; r <= ReactionCount; ++r)
            AddReaction(b, input + Indexed("reactions", r) + ".", s.InputReaction[n - 1][r - 1],
                        s.InputNotify[n - 1][r - 1], s.InputSmsText[n - 1][r - 1],
                        {group, 1 + r, InputEdge(n, r)}, ReactionFlags(0), true, true);
    }
}

void AddSpecialSlots(Builder& b) {
    const TSettings& s = SettingsProbe;
    const GroupIds& g = b.g;
    for (int n = 1; n <= SpecialSlotCount; ++n) {
        for (int r = 1; r <= ReactionCount; ++r) {
            Place place;
            Byte notOffered = 0;
            bool seen = true;
            bool clip = true;
            // Slots numbered up to OutputCount are output confirmations, 3 the panic input, 5 the
            // arming input; any other slot goes unseen into slot4's group when it is 4 and slot6's
            // group otherwise.
            if (n <= OutputCount) {
                // The output confirmations: the output switched on, then off.
                place = {g.confirmation, 2 * (n - 1) + (r - 1),
                         "Wyjście " + Num(n) + (r == 1 ? ", załączone" : ", wyłączone")};
                clip = false;
            } else if (n == 3) {
                place = {g.panic, r - 1, InputEdge(3, r)};
                // Hides only the "delayed" flag (0x01).
                notOffered = 0x01;
            } else if (n == 5) {
                // The arming input lists its edges the other way round.
                place = {g.arming, r - 1, InputEdge(5, 3 - r)};
                // Hides delayed (0x01), siren (0x02) and blocking (0x04).
                notOffered = 0x01 | 0x02 | 0x04;
            } else {
                place = {n == 4 ? g.slot4 : g.slot6, r - 1, "reakcja " + Num(r)};
                seen = false;
            }
            std::vector<Flag> flags = ReactionFlags(notOffered);
            // Replacing the whole Flag also drops the offered value ReactionFlags set for bit 0,
            // which notOffered had hidden.
            if (n == 5 && r == 2) {
                // Bit 0 of this byte is the main window's arming-time check box.
                for (Flag& f : flags)
                    if (f.mask == 0x01) {
                        f = MakeFlag("use_arming_time", 0x01, "Załącz \"czas uzbrajania\"");
                        f.ownLine = Place{g.extra, 0, {}};
                    }
            }
            const std::string prefix = Indexed("special", n) + "." + Indexed("reactions", r) + ".";
            // Keys come out as "special[3].reactions[1].outputs" and alike.
            AddReaction(b, prefix, s.SpecialReaction[n - 1][r - 1], s.SpecialNotify[n - 1][r - 1],
                        s.SpecialSmsText[n - 1][r - 1], place, std::move(flags), clip, seen);
            // The reaction byte of an output confirmation has no visible button.
            if (n <= OutputCount)
                b.table.fields[b.table.fields.size() - 3].seen = false;
        }
    }
}

void AddOutputs(Builder& b) {
    const TSettings& s = SettingsProbe;
    // Looked up once before the loop; it depends on AddBasic having added "options" first.
    const int options = b.IndexOf("options");
    for (int k = 1; k <= OutputCount; ++k) {
        const std::string output = Indexed("outputs", k) + ".";
        const int group = b.g.output[k - 1];
        // The same bit the options field gives output k's SMS switching: 0x01 for output 1, 0x02
        // for output 2.
        const Byte smsSwitching = Byte(0x01 << (k - 1));
        for (auto [name, bytes, label, row] :
             {std::tuple{"on_code", s.OutputOnCode[k - 1], "Kod załączenia", 1},
              std::tuple{"off_code", s.OutputOffCode[k - 1], "Kod wyłączenia", 2}}) {
            Field& code =
                b.Add(output + name, Kind::Code, InSettings(bytes[0]), 2, label, {group, row, {}});
            // The code is emptied when SMS switching of this output is off in the options byte.
            code.emptiedUnlessField = options;
            code.emptiedUnlessMask = smsSwitching;
        }
        b.Number(output + "off_time", s.OutputOffTime[k - 1],
                 "Wyłacz wyjście " + Num(k) + " po czasie", "s", 1, 255, {group, 4, {}});
    }
}

void AddReserved(Builder& b) {
    const TSettings& s = SettingsProbe;
    // Rows start at 1 because row 0 of the bytes group holds the options field.
    int row = 1;
    for (auto [key, offset, size, label] :
         {std::tuple{"reserved13", InSettings(s.Reserved13), std::size_t{1}, "bajt zastrzeżony 13"},
          std::tuple{"reserved40", InSettings(s.Reserved40), std::size_t{1}, "bajt zastrzeżony 40"},
          std::tuple{"reserved85", InSettings(s.Reserved85), sizeof s.Reserved85,
                     "bajty zastrzeżone 85–88"}}) {
        Field& f = b.Add(key, Kind::Reserved, offset, size, label, {b.g.bytes, row++, {}});
        f.seen = false;
    }
}

} // namespace

Table BuildTable() {
    Builder b;
    // Groups must exist before fields refer to them, and AddBasic must precede AddOutputs, which
    // looks up "options"; the call order is the order of table.fields.
    b.MakeGroups();
    AddBasic(b);
    AddUsers(b);
    AddInputs(b);
    AddSpecialSlots(b);
    AddOutputs(b);
    AddReserved(b);
    return std::move(b.table);
}

} // namespace Catalogue

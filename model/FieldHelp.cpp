// The sentences on the fields and the ranges the window takes, per family
// of keys.

#include "FieldHelp.h"

#include "FieldWords.h"
#include "Wording.h"

#include <cctype>
#include <map>
#include <set>

namespace Catalogue {
namespace {

// The sentence of each family. A key is looked up with its numbers kept in
// the first index ("special[1].reactions[N].notify": an output's
// confirmation), then with every number as N; a check box adds its name
// with its digits as K ("clip_user.outputK_on").
const std::map<std::string, std::string, std::less<>>& Sentences() {
    // Built on the first call and kept for the program's life; callers get a reference to this one
    // map. Both "special[N]…" and "special[1]…"/"special[2]…" keys are present, so the lookup that
    // keeps the first index picks the output confirmation sentences for special inputs 1 and 2
    // before the general special-input sentence.
    static const std::map<std::string, std::string, std::less<>> sentences = {
        {"pin", "PIN karty SIM w module; moduł podaje go sieci po włączeniu."},
        {"sms_centre", "Numer centrum SMS sieci, w której jest karta SIM modułu; wybór "
                       "„centrum sms” wpisuje go za instalatora."},
        {"sms_confirm_time", "Jak długo moduł czeka, aż sieć potwierdzi wysłanie SMS-a, zanim "
                             "uzna próbę za nieudaną."},
        {"sms_send_attempts", "Ile razy moduł próbuje wysłać SMS-a, zanim zrezygnuje."},
        {"report_period", "Co ile godzin moduł przysyła raport do użytkownika 1, gdy zaznaczone "
                          "jest „Przyślij raport co”."},
        {"sms_access_code", "Kod, od którego zaczyna się SMS programujący moduł; SMS bez niego "
                            "moduł pomija."},
        {"calling_time", "Jak długo moduł dzwoni (CLIP) do użytkownika, zanim się rozłączy."},
        {"reject_time", "Po ilu sekundach dzwonienia moduł odrzuca przychodzące połączenie "
                        "(CLIP) bez odbierania go i wykonuje zaznaczone niżej akcje."},
        {"clip_user.outputK_on", "Połączenie (CLIP) z numeru użytkownika załącza wyjście {k}."},
        {"clip_user.outputK_off", "Połączenie (CLIP) z numeru użytkownika wyłącza wyjście {k}."},
        {"clip_user.outputK_toggle",
         "Połączenie (CLIP) z numeru użytkownika zmienia stan wyjścia {k} na przeciwny."},
        {"clip_user.report",
         "Po połączeniu (CLIP) z numeru użytkownika moduł odsyła raport do użytkownika 1."},
        {"clip_user.forward_unknown_sms",
         "SMS-y, których moduł nie rozpoznaje jako poleceń, przesyła do użytkownika 1."},
        {"clip_unknown.outputK_on", "Połączenie (CLIP) z numeru spoza listy użytkowników "
                                    "załącza wyjście {k}."},
        {"clip_unknown.outputK_off", "Połączenie (CLIP) z numeru spoza listy użytkowników "
                                     "wyłącza wyjście {k}."},
        {"clip_unknown.outputK_toggle", "Połączenie (CLIP) z numeru spoza listy użytkowników "
                                        "zmienia stan wyjścia {k} na przeciwny."},
        {"clip_unknown.report", "Po połączeniu (CLIP) z numeru spoza listy użytkowników moduł "
                                "odsyła raport do użytkownika 1."},
        {"options.outputK_sms",
         "Pozwala załączać i wyłączać wyjście {k} SMS-em z kodami podanymi niżej."},
        {"options.outputK_auto_off",
         "Załączone wyjście {k} wyłącza się samo po czasie podanym niżej."},
        {"options.periodic_report",
         "Moduł przysyła raport do użytkownika 1 co podaną liczbę godzin."},
        {"options.sms_programming", "Pozwala programować moduł SMS-em zaczynającym się od kodu "
                                    "dostępu."},
        {"arming_time", "Ile sekund po uzbrojeniu wejścia zaczynają reagować, gdy zaznaczone "
                        "jest „Załącz \"czas uzbrajania\"”."},
        {"input_delay_time", "O ile sekund opóźniona jest reakcja, w której zaznaczono "
                             "„opóźniona reakcja wejścia”."},
        {"siren_time", "Ile sekund działa wyjście syreny załączone przez reakcję."},
        {"users[N].phone", "Numer telefonu użytkownika {n}: do niego moduł wysyła SMS-y i "
                           "dzwoni, od niego przyjmuje polecenia SMS i połączenia (CLIP)."},
        {"users[N].name", "Nazwa użytkownika {n} dla instalatora; zostaje w pliku ustawień, "
                          "do modułu nie trafia."},
        {"users[N].notes", "Uwagi o użytkowniku {n}; zostają w pliku ustawień, do modułu nie "
                           "trafiają."},
        {"inputs[N].reaction_time", "Jak długo zmiana na wejściu {n} musi trwać, zanim moduł "
                                    "zareaguje (w dziesiątych częściach sekundy)."},
        {"inputs[N].lock_time", "Na jak długo po reakcji moduł przestaje reagować na wejście {n} "
                                "(w dziesiątkach sekund)."},
        {"inputs[N].reactions[N].outputs", "Co robią wyjścia przy tym zdarzeniu na wejściu {n}; "
                                           "przycisk otwiera okno wyboru."},
        {"inputs[N].reactions[N].notify", "Komu moduł wysyła SMS-a i do kogo dzwoni (CLIP) "
                                          "przy tym zdarzeniu na wejściu {n}; przycisk otwiera "
                                          "okno wyboru."},
        {"inputs[N].reactions[N].sms_text",
         "Treść SMS-a, który moduł wysyła przy tym zdarzeniu na wejściu {n}."},
        {"special[N].reactions[N].outputs", "Co robią wyjścia przy tym zdarzeniu na wejściu "
                                            "specjalnym; przycisk otwiera okno wyboru."},
        {"special[N].reactions[N].notify", "Komu moduł wysyła SMS-a i do kogo dzwoni (CLIP) "
                                           "przy tym zdarzeniu na wejściu specjalnym; przycisk "
                                           "otwiera okno wyboru."},
        {"special[N].reactions[N].sms_text",
         "Treść SMS-a, który moduł wysyła przy tym zdarzeniu na wejściu specjalnym."},
        {"special[1].reactions[N].notify", "Którzy użytkownicy dostają SMS-a, gdy wyjście 1 "
                                           "zostanie załączone lub wyłączone; przycisk otwiera "
                                           "okno wyboru."},
        {"special[2].reactions[N].notify", "Którzy użytkownicy dostają SMS-a, gdy wyjście 2 "
                                           "zostanie załączone lub wyłączone; przycisk otwiera "
                                           "okno wyboru."},
        {"special[1].reactions[N].sms_text",
         "Treść SMS-a potwierdzającego, że wyjście 1 zostało załączone lub wyłączone."},
        {"special[2].reactions[N].sms_text",
         "Treść SMS-a potwierdzającego, że wyjście 2 zostało załączone lub wyłączone."},
        {"outputs[N].on_code", "Dwa znaki, którymi SMS od użytkownika załącza wyjście {n}."},
        {"outputs[N].off_code", "Dwa znaki, którymi SMS od użytkownika wyłącza wyjście {n}."},
        {"outputs[N].off_time", "Po ilu sekundach załączone wyjście {n} wyłącza się samo, gdy "
                                "zaznaczone jest „Czas wyłączenia wyjścia {n}”."},
        // The check boxes of the two reaction dialogs.
        {"reaction.onK", "Zdarzenie załącza wyjście {k}."},
        {"reaction.offK", "Zdarzenie wyłącza wyjście {k}."},
        {"reaction.siren", "Zdarzenie załącza wyjście syreny na „czas działania wyjścia syreny”."},
        {"reaction.blocking", "Zdarzenie załącza wyjście blokady."},
        {"reaction.delayed", "Reakcja następuje dopiero po „czas opóźnienia reakcji wejścia”."},
        {"reaction.inactive", "Zdarzenie nie wywołuje żadnej reakcji wyjść."},
        {"reaction.use_arming_time",
         "Po uzbrojeniu wejścia reagują dopiero po „czas uzbrajania” (zakładka „Podstawowe”)."},
        {"notify.smsK", "Moduł wysyła SMS-a z treścią zdarzenia do użytkownika {k}."},
        {"notify.clipK", "Moduł dzwoni (CLIP) do użytkownika {k}."},
    };
    // The reference stays valid after the call because the map is a function-local static.
    return sentences;
}

// The numbers of a key in order: "inputs[3].reactions[2].outputs.on1" → 3, 2, 1.
std::vector<std::string> NumbersIn(const std::string& key) {
    // Each maximal run of digits becomes one entry, so "users[12].phone" gives "12" and not "1",
    // "2". Digits in a flag name count too: "clip_user.output2_on" gives {"2"}.
    std::vector<std::string> numbers;
    for (std::size_t i = 0; i < key.size();) {
        // Letters, dots and brackets are skipped one character at a time.
        if (!std::isdigit(static_cast<unsigned char>(key[i]))) {
            ++i;
            continue;
        }
        // Moves end to the first non-digit after the run, or to the end of the key.
        std::size_t end = i;
        while (end < key.size() && std::isdigit(static_cast<unsigned char>(key[end])))
            ++end;
        numbers.push_back(key.substr(i, end - i));
        // Resuming at end skips the whole run, so no digit is read twice.
        i = end;
    }
    return numbers;
}

// "inputs[3].reactions[2].outputs" → "inputs[N].reactions[N].outputs";
// with keepFirst, the first index stays.
std::string Family(const std::string& key, bool keepFirst) {
    // Copies the key character by character. At each '[' it writes either 'N' or the original
    // index, then jumps ahead so that the ']' is copied on the next pass. With keepFirst,
    // "special[1].reactions[2].notify" becomes "special[1].reactions[N].notify". Digits outside
    // brackets stay, so "outputs.on1" is unchanged.
    std::string out;
    bool first = true;
    for (std::size_t i = 0; i < key.size(); ++i) {
        out += key[i];
        if (key[i] != '[')
            continue;
        // Each '[' must have a ']' later in the key; the index is the text between the two.
        std::size_t end = key.find(']', i);
        if (!(keepFirst && first))
            out += 'N';
        else
            out += key.substr(i + 1, end - i - 1);
        // Only the first bracket can be kept; every later one becomes N.
        first = false;
        // The loop's ++i then lands on ']', which the next pass appends.
        i = end - 1;
    }
    return out;
}

// Turns each digit of a check box's name into K, one for one: "output1_on" becomes "outputK_on",
// matching the keys of the sentence map.
std::string FlagFamily(const std::string& name) {
    std::string out;
    for (char c : name)
        out += std::isdigit(static_cast<unsigned char>(c)) ? 'K' : c;
    return out;
}

// Where a flag's sentence is kept: the reaction and notification bytes
// share theirs across every input and slot.
std::string FlagHome(const Field& field) {
    // Reaction and notification check boxes look up under a shared prefix ("reaction.onK",
    // "notify.smsK"). Every other flag uses its own field's key, as in "clip_user.outputK_on".
    if (field.style == FlagStyle::Reaction)
        return "reaction";
    if (field.style == FlagStyle::Notify)
        return "notify";
    return field.key;
}

// A check box tries one key. A field tries two: first with its first index kept, then with every
// index as N. The first key found wins, and the result is empty when neither is in the map. For
// "inputs[3].reactions[2].outputs" it tries "inputs[3].reactions[N].outputs" (absent), then
// "inputs[N].reactions[N].outputs" (found).
std::string Sentence(const Field& field, const Flag* flag) {
    const auto& sentences = Sentences();
    std::vector<std::string> tried;
    if (flag) {
        tried.push_back(FlagHome(field) + "." + FlagFamily(flag->name));
    } else {
        tried.push_back(Family(field.key, true));
        tried.push_back(Family(field.key, false));
    }
    for (const std::string& key : tried)
        if (const auto it = sentences.find(key); it != sentences.end())
            return it->second;
    return {};
}

// After each replacement the search resumes just past the inserted text. The inserted text is
// never searched again, so replacing "[N]" with "[n]" cannot loop.
void Replace(std::string& text, std::string_view what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos;
         at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// {n} takes the key's first number and {k} its last. For "inputs[3].reactions[2].outputs.on1"
// these are 3 and 1; for "clip_user.output2_on" both are 2. With asWords, or when the key has no
// numbers, the letters n and k are written instead.
std::string Fill(std::string text, const std::string& key, bool asWords) {
    const std::vector<std::string> numbers = NumbersIn(key);
    Replace(text, "{n}", asWords || numbers.empty() ? "n" : numbers.front());
    Replace(text, "{k}", asWords || numbers.empty() ? "k" : numbers.back());
    return text;
}

// Matches the whole mask exactly. Returns nullptr when no flag has it, and Accepted then leaves
// out its "puste, dopóki…" clause.
const Flag* FlagOfMask(const Field& field, Byte mask) {
    for (const Flag& f : field.flags)
        if (f.mask == mask)
            return &f;
    return nullptr;
}

} // namespace

// The key passed to Fill includes the flag's name, so a check box's digit fills {k}.
std::string Description(const Field& field, const Flag* flag) {
    return Fill(Sentence(field, flag), KeyOf(field, flag), false);
}

// A check box always gets the fixed phrase. A number field gives "low–high" plus its unit, so low
// 1, high 240 and unit "s" give "1–240 s". A text field counts its window limit (typed when
// non-zero, otherwise capacity). Reserved bytes return empty before the option clause, so HelpText
// prints no range line for them.
std::string Accepted(const Field& field, const Flag* flag) {
    if (flag)
        return "zaznaczone albo nie";
    std::string accepted;
    switch (field.kind) {
    case Kind::Number:
        accepted = std::to_string(field.low) + "–" + std::to_string(field.high);
        if (!field.unit.empty())
            accepted += " " + field.unit;
        break;
    case Kind::Text:
        accepted = "najwyżej " + CharacterCount(field.typed ? field.typed : field.capacity);
        if (field.digitsOnly)
            accepted += ", same cyfry";
        if (field.tooShort == TooShort::Code)
            accepted += "; 4 znaki albo puste";
        else if (field.tooShort == TooShort::UserNumber)
            accepted += "; co najmniej 3 znaki albo puste";
        // The note appears only when the module reads fewer characters than the window lets the
        // installer type; a zero moduleChars adds nothing.
        if (field.moduleChars && field.moduleChars < (field.typed ? field.typed : field.capacity))
            accepted += "; moduł używa najwyżej " + CharacterCount(field.moduleChars);
        break;
    case Kind::Code:
        accepted = "2 znaki albo puste";
        break;
    case Kind::Flags:
        accepted = "wybór w oknie otwieranym przyciskiem";
        break;
    case Kind::Reserved:
        return {};
    }
    // A negative index means the field does not depend on an option. Otherwise it indexes
    // Fields(), and the clause names the check box that guards the field by quoting its label.
    if (field.emptiedUnlessField >= 0) {
        const Field& option = Fields()[std::size_t(field.emptiedUnlessField)];
        if (const Flag* f = FlagOfMask(option, field.emptiedUnlessMask))
            accepted += "; puste, dopóki nie zaznaczono " + Wording::Quoted(f->label);
    }
    return accepted;
}

// "options" with "sms_programming" gives "options.sms_programming"; a field without a flag keeps
// its own key.
std::string KeyOf(const Field& field, const Flag* flag) {
    return flag ? field.key + "." + flag->name : field.key;
}

// The range line is omitted when Accepted is empty; the key line is always added.
std::string HelpText(const Field& field, const Flag* flag) {
    std::string text = Description(field, flag);
    const std::string accepted = Accepted(field, flag);
    if (!accepted.empty())
        text += "\nZakres: " + accepted + ".";
    text += "\nKlucz (JSON, --set): " + KeyOf(field, flag);
    return text;
}

// Builds candidates in Entries() order. An entry that has its own flag is a check box on its own
// line. Unseen fields are skipped. A List-style flag byte contributes each offered flag that is
// not on its own line, since those arrive as their own entries. Any other field contributes
// itself. The dialog check boxes are appended last. Candidates are then grouped into families, and
// each family yields one topic.
std::vector<HelpTopic> HelpTopics() {
    struct Candidate {
        const Field* field;
        const Flag* flag;
        std::string label;
        bool dialog;
    };
    std::vector<Candidate> candidates;
    for (const Entry& e : Entries()) {
        const Field& field = e.TheField();
        if (const Flag* own = e.TheFlag()) {
            candidates.push_back({&field, own, own->label, false});
            continue;
        }
        if (!field.seen)
            continue;
        if (field.kind == Kind::Flags && field.style == FlagStyle::List) {
            for (const Flag& f : field.flags)
                if (!f.ownLine && f.offered)
                    candidates.push_back({&field, &f, f.label, false});
            continue;
        }
        candidates.push_back({&field, nullptr, field.label, false});
    }
    // The check boxes of the reaction dialogs, once for all inputs and slots.
    for (const char* key : {"inputs[1].reactions[1].outputs", "inputs[1].reactions[1].notify"})
        for (const Flag& f : FindField(key)->flags)
            candidates.push_back({FindField(key), &f, f.label, true});

    // Every index becomes N and every flag digit becomes K, so "inputs[2].reaction_time" and
    // "inputs[5].reaction_time" share the family "inputs[N].reaction_time".
    const auto familyOf = [](const Candidate& c) {
        return c.flag ? Family(c.field->key, false) + "." + FlagFamily(c.flag->name)
                      : Family(c.field->key, false);
    };
    // Counts each family first, so the second pass knows before writing a topic whether it stands
    // for one field or many.
    std::map<std::string, int> members;
    for (const Candidate& c : candidates)
        ++members[familyOf(c)];

    std::vector<HelpTopic> topics;
    // Only the first candidate of a family makes a topic; its tab, label and range speak for the
    // rest.
    std::set<std::string> seen;
    for (const Candidate& c : candidates) {
        const std::string family = familyOf(c);
        if (!seen.insert(family).second)
            continue;
        const std::string key = KeyOf(*c.field, c.flag);
        // Dialog check boxes are always written in the general form, even when their family has
        // one member.
        const bool several = members[family] > 1 || c.dialog;
        HelpTopic t;
        // A check box on its own line belongs to its own group; otherwise the field's place
        // decides. The group indexes Groups().
        const int group = c.flag && c.flag->ownLine ? c.flag->ownLine->group : c.field->place.group;
        t.tab = Groups()[std::size_t(group)].tab;
        t.dialog = c.dialog;
        t.label = c.label;
        t.accepted = Accepted(*c.field, c.flag);
        // A family of one keeps its real key and a sentence with its actual numbers.
        if (!several) {
            t.key = key;
            t.text = Description(*c.field, c.flag);
        } else {
            // "reactions[N]" must be replaced before "[N]", or nothing would be left to become r.
            // "inputs[N].reactions[N].outputs" becomes "inputs[n].reactions[r].outputs", and
            // "reaction.onK" becomes "reaction.onk".
            t.key = family;
            Replace(t.key, "reactions[N]", "reactions[r]");
            Replace(t.key, "[N]", "[n]");
            Replace(t.key, "K", "k");
            // With asWords the sentence reads "użytkownika n" rather than a number taken from the
            // first member.
            t.text = Fill(Sentence(*c.field, c.flag), key, true);
            // "Załącz Wy 1" stands for each output: "Załącz Wy k".
            const char letter = c.flag && FlagFamily(c.flag->name) != c.flag->name ? 'k' : 'n';
            for (char& ch : t.label)
                if (std::isdigit(static_cast<unsigned char>(ch)))
                    ch = letter;
            // "puste, dopóki nie zaznaczono „załącz/wyłącz wyjście n SMSsem”".
            if (const auto quote = t.accepted.find("„"); !c.flag && quote != std::string::npos)
                for (std::size_t i = quote; i < t.accepted.size(); ++i)
                    if (std::isdigit(static_cast<unsigned char>(t.accepted[i])))
                        t.accepted[i] = 'n';
        }
        topics.push_back(std::move(t));
    }
    return topics;
}

} // namespace Catalogue

// Copying between the records (Settings, UserNotes) and the window's
// controls, and the SMS-centre presets.
//
// Showing a text shows all of it, whatever the box's typing limit; storing
// writes at most the field's own width and leaves the field's remaining
// character bytes as they were, since those bytes belong to the record.

#include "Uformagl.h"

#include "CodePage1250.h"
#include "Configuration.h"
#include "TEdit.h"
#include "TMemo.h"
#include "TSpinEdit.h"
#include "Udecl.h"

#include <QCheckBox>
#include <QComboBox>

#include <string>

namespace {

// One entry of the CBcentrum list: the name is the visible text and the number becomes the item's
// data, as raw bytes.
struct Preset {
    const char* name;
    const char* number; // empty: no number
};

// The position of each entry is its combo index, so the entry with no number must stay at index
// OtherCentre.
const Preset SmsCentrePresets[] = {
    {"PLUS", "+48601000310"},
    {"ERA", "+48602951111"},
    {"IDEA", "+48501200777"},
    {"inne", ""},
};
// Index of the entry with no number; ShowSettings selects it first, and CBcentrumChange clears
// Ecsms for it.
constexpr int OtherCentre = 3;

// Builds a control name from a stem and a number, e.g. Name("EZalWy", 2) gives "EZalWy2".
QString Name(const char* stem, int n) { return QString::fromLatin1(stem) + QString::number(n); }

// Adds a second part and number, e.g. Name("ETSMS_We", 3, "_Re", 2) gives "ETSMS_We3_Re2".
QString Name(const char* stem, int n, const char* middle, int r) {
    return Name(stem, n) + QString::fromLatin1(middle) + QString::number(r);
}

template <std::size_t N>
QString ToText(const ShortString<N>& s) {
    // The stored bytes are read as code page 1250 and turned into UTF-8 before they become a
    // QString.
    return QString::fromStdString(CodePage1250::ToUtf8(s.view()));
}

// min(length, N) characters; the rest of the field is untouched.
template <std::size_t N>
void FromText(ShortString<N>& s, const QString& text) {
    // Characters that code page 1250 cannot hold are replaced during conversion, so storing never
    // fails on unusual text.
    s.assign(CodePage1250::FromUtf8Substituting(text.toStdString()));
}

// A two-character SMS code: both bytes non-zero, or no code at all.
QString CodeToText(const Byte (&code)[2]) {
    // A zero in either byte counts as no code, e.g. {'A', 0} shows an empty box.
    if (code[0] == 0 || code[1] == 0)
        return {};
    const char raw[2] = {static_cast<char>(code[0]), static_cast<char>(code[1])};
    return QString::fromStdString(CodePage1250::ToUtf8(std::string_view(raw, 2)));
}

void CodeFromText(Byte (&code)[2], const QString& text) {
    const std::string raw = CodePage1250::FromUtf8Substituting(text.toStdString());
    // Both lengths must be 2: the text's count of UTF-16 units and the byte count after
    // conversion, so a code that converts to any other length is not half-stored.
    if (text.size() == 2 && raw.size() == 2) {
        code[0] = static_cast<Byte>(raw[0]);
        code[1] = static_cast<Byte>(raw[1]);
    } else {
        // Empty or one-character text, and anything longer, stores two zero bytes, which
        // CodeToText shows as an empty box.
        code[0] = code[1] = 0;
    }
}

} // namespace

// Fills every control from Settings; control names count from 1 and array indices from 0.
void TGlownaF::ShowSettings() {
    TSettings& s = Settings;
    auto edit = [this](const QString& name) { return Control<TEdit>(name); };
    auto spin = [this](const QString& name) { return Control<TSpinEdit>(name); };
    auto check = [this](const QString& name) { return Control<QCheckBox>(name); };

    for (int n = 1; n <= InputCount; ++n)
        for (int r = 1; r <= ReactionCount; ++r)
            edit(Name("ETSMS_We", n, "_Re", r))->setText(ToText(s.InputSmsText[n - 1][r - 1]));
    for (int n = 1; n <= SpecialSlotCount; ++n)
        for (int r = 1; r <= ReactionCount; ++r)
            edit(Name("ETSpecSMS_We", n, "_Re", r))->setText(ToText(s.SpecialSmsText[n - 1][r - 1]));
    for (int n = 1; n <= InputCount; ++n)
        spin(Name("SEtimerPod", n))->setValue(s.InputReactionTime[n - 1]);
    for (int n = 1; n <= InputCount; ++n)
        spin(Name("SEtimerTorBuf", n))->setValue(s.InputLockTime[n - 1]);
    for (int k = 1; k <= UserCount; ++k)
        edit(Name("Enruser", k))->setText(ToText(s.UserPhone[k - 1]));
    for (int n = 1; n <= OutputCount; ++n) {
        edit(Name("EZalWy", n))->setText(CodeToText(s.OutputOnCode[n - 1]));
        edit(Name("EwylWy", n))->setText(CodeToText(s.OutputOffCode[n - 1]));
        spin(Name("SEWy_offTimer", n))->setValue(s.OutputOffTime[n - 1]);
    }

    edit(QStringLiteral("EPin"))->setText(ToText(s.Pin));
    auto* centre = Control<QComboBox>(QStringLiteral("CBcentrum"));
    // The "inne" entry is selected first, so a stored number that matches no preset leaves that
    // entry shown together with the number.
    centre->setCurrentIndex(OtherCentre);
    edit(QStringLiteral("Ecsms"))->setText(ToText(s.SmsCentre));
    spin(QStringLiteral("SEtestokr"))->setValue(s.ReportPeriod);
    // The operator whose number is stored exactly; selecting from code does
    // not run CBcentrumChange, so the stored number stays in Ecsms.
    for (int i = 0; i < OtherCentre; ++i)
        if (centre->itemData(i).toByteArray() == QByteArray(s.SmsCentre.view().data(),
                                                             static_cast<qsizetype>(s.SmsCentre.length())))
            centre->setCurrentIndex(i);
    // Each preset's bytes are compared with the stored field's bytes, so a number that differs in
    // any character keeps "inne".
    spin(QStringLiteral("SECALL_TIMER"))->setValue(s.RejectTime);
    spin(QStringLiteral("SEcallingTimer"))->setValue(s.CallingTime);
    edit(QStringLiteral("EPINMOD"))->setText(ToText(s.SmsAccessCode));
    for (int bit = 0; bit < 8; ++bit)
        check(Name("ChbClipVerif", bit))->setChecked((s.ClipUserActions >> bit) & 1);
    for (int bit = 0; bit < 8; ++bit)
        check(Name("ChBClipNotVerif", bit))->setChecked((s.ClipUnknownActions >> bit) & 1);
    for (int bit = 0; bit < 6; ++bit)
        check(Name("ChBFlags_", bit))->setChecked((s.OptionFlags >> bit) & 1);
    spin(QStringLiteral("SEInNONCSTAT18"))->setValue(s.SmsConfirmTime);
    spin(QStringLiteral("SEInONstat916"))->setValue(s.SmsSendAttempts);
    // Checking a box runs its rule only when its state changes, so rules 5 and 4 are run here
    // directly; the callers run the output rules 0 to 3 afterwards.
    ChBFlags_5Click();
    ChBFlags_4Click();
    spin(QStringLiteral("SE1190"))->setValue(s.ArmingTime);
    spin(QStringLiteral("SE1191"))->setValue(s.InputDelayTime);
    spin(QStringLiteral("SE1192"))->setValue(s.SirenTime);
    // Only bit 0 of the arming input's second reaction drives this box.
    check(QStringLiteral("CHB_funkcjaczaswy"))->setChecked(s.SpecialReaction[4][1] & 1);
}

void TGlownaF::StoreSettings() { StoreSettings(Settings); }

// Writes the controls into any record, not only Settings, so ShownConfiguration can fill a copy
// and leave Settings untouched.
void TGlownaF::StoreSettings(TSettings& s) {
    auto text = [this](const QString& name) { return Control<TEdit>(name)->text(); };
    auto value = [this](const QString& name) { return static_cast<Byte>(Control<TSpinEdit>(name)->Value()); };
    // Packs check boxes stem0 to stem(count-1) into one byte, bit n for box n, e.g. boxes 0 and 2
    // checked give 5.
    auto bits = [this](const char* stem, int count) {
        Byte b = 0;
        for (int bit = 0; bit < count; ++bit)
            if (Control<QCheckBox>(Name(stem, bit))->isChecked())
                b |= static_cast<Byte>(1u << bit);
        return b;
    };

    for (int n = 1; n <= InputCount; ++n)
        for (int r = 1; r <= ReactionCount; ++r)
            FromText(s.InputSmsText[n - 1][r - 1], text(Name("ETSMS_We", n, "_Re", r)));
    for (int n = 1; n <= SpecialSlotCount; ++n)
        for (int r = 1; r <= ReactionCount; ++r)
            FromText(s.SpecialSmsText[n - 1][r - 1], text(Name("ETSpecSMS_We", n, "_Re", r)));
    for (int n = 1; n <= InputCount; ++n)
        s.InputReactionTime[n - 1] = value(Name("SEtimerPod", n));
    for (int n = 1; n <= InputCount; ++n)
        s.InputLockTime[n - 1] = value(Name("SEtimerTorBuf", n));
    for (int k = 1; k <= UserCount; ++k)
        FromText(s.UserPhone[k - 1], text(Name("Enruser", k)));
    for (int n = 1; n <= OutputCount; ++n) {
        CodeFromText(s.OutputOnCode[n - 1], text(Name("EZalWy", n)));
        CodeFromText(s.OutputOffCode[n - 1], text(Name("EwylWy", n)));
        s.OutputOffTime[n - 1] = value(Name("SEWy_offTimer", n));
    }

    FromText(s.Pin, text(QStringLiteral("EPin")));
    FromText(s.SmsCentre, text(QStringLiteral("Ecsms")));
    s.RejectTime = value(QStringLiteral("SECALL_TIMER"));
    s.CallingTime = value(QStringLiteral("SEcallingTimer"));
    FromText(s.SmsAccessCode, text(QStringLiteral("EPINMOD")));
    s.ReportPeriod = value(QStringLiteral("SEtestokr"));
    s.ClipUserActions = bits("ChbClipVerif", 8);
    s.ClipUnknownActions = bits("ChBClipNotVerif", 8);
    s.OptionFlags = bits("ChBFlags_", 6); // bits 6 and 7 always clear
    s.SmsConfirmTime = value(QStringLiteral("SEInNONCSTAT18"));
    s.SmsSendAttempts = value(QStringLiteral("SEInONstat916"));
    s.ArmingTime = value(QStringLiteral("SE1190"));
    s.InputDelayTime = value(QStringLiteral("SE1191"));
    s.SirenTime = value(QStringLiteral("SE1192"));
    // Bit 0 of the arming input's second reaction alone; the reaction dialog
    // owns its other bits.
    Byte& arming = s.SpecialReaction[4][1];
    // Only bit 0 changes, e.g. 0x06 becomes 0x07 when the box is checked and 0x06 again when it is
    // unchecked.
    if (Control<QCheckBox>(QStringLiteral("CHB_funkcjaczaswy"))->isChecked())
        arming = static_cast<Byte>(arming | 0x01);
    else
        arming = static_cast<Byte>(arming & ~0x01);
}

void TGlownaF::ShowUserNotes() {
    for (int k = 1; k <= UserCount; ++k) {
        // The notes memo takes its whole stored text through SetRecordText, however long.
        Control<TEdit>(Name("Eosoba", k))->setText(ToText(UserNotes.User[k - 1].Name));
        Control<TMemo>(Name("Muser", k))->SetRecordText(ToText(UserNotes.User[k - 1].Notes));
    }
}

void TGlownaF::StoreUserNotes() { StoreUserNotes(UserNotes); }

void TGlownaF::StoreUserNotes(TUserNotes& notes) {
    for (int k = 1; k <= UserCount; ++k) {
        FromText(notes.User[k - 1].Name, Control<TEdit>(Name("Eosoba", k))->text());
        FromText(notes.User[k - 1].Notes, Control<TMemo>(Name("Muser", k))->RecordText());
    }
}

// Takes copies of both records first, so the bytes that no control covers carry over, then lays
// the controls over them; Settings and UserNotes stay as they were.
Configuration TGlownaF::ShownConfiguration() {
    Configuration shown;
    shown.settings = Settings;
    StoreSettings(shown.settings);
    shown.notes = UserNotes;
    StoreUserNotes(shown.notes);
    return shown;
}

// Refills the list from SmsCentrePresets and selects the first entry; Ecsms is not touched here,
// which is why FormCreate calls CBcentrumChange right after.
void TGlownaF::LoadSmsCentrePresets() {
    auto* centre = Control<QComboBox>(QStringLiteral("CBcentrum"));
    centre->clear();
    for (const Preset& p : SmsCentrePresets)
        centre->addItem(QString::fromLatin1(p.name), QByteArray(p.number));
    centre->setCurrentIndex(0);
}

// Runs when an entry is picked by hand, and once from FormCreate: "inne" empties Ecsms, and any
// other entry writes its preset number there.
void TGlownaF::CBcentrumChange() {
    auto* centre = Control<QComboBox>(QStringLiteral("CBcentrum"));
    const int i = centre->currentIndex();
    // A pick-only list always has an entry selected; guard all the same.
    if (i < 0 || i >= centre->count())
        return;
    auto* number = Control<TEdit>(QStringLiteral("Ecsms"));
    // The preset's bytes are read as code page 1250, as stored fields are, before they go into the
    // box.
    if (i == OtherCentre)
        number->clear();
    else
        number->setText(QString::fromStdString(
            CodePage1250::ToUtf8(centre->itemData(i).toByteArray().toStdString())));
}

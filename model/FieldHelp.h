#pragma once
// What each field does, in one sentence for the installer, and how the
// window takes its value: the words of the tooltips on the window and the
// reaction dialogs and of the manual's chapter on the tabs, stated once.
// The sentences are kept per family of fields (every input's reaction time
// shares one); "{n}" in a sentence stands for the first number of the key
// (the user, the input, the output) and "{k}" for the last (the output or
// user a check box is about).

#include "Catalogue.h"

#include <string>
#include <vector>

namespace Catalogue {

// The sentence of a field, or of one check box of a flag byte; empty when
// the catalogue has none (the reserved bytes).
std::string Description(const Field& field, const Flag* flag = nullptr);
// How the window takes the value: "1–240 s", "najwyżej 13 znaków, co
// najmniej 3 albo puste", "zaznaczone albo nie".
std::string Accepted(const Field& field, const Flag* flag = nullptr);
// The key in documents and velotar-cli --set: "users[2].phone",
// "options.sms_programming".
std::string KeyOf(const Field& field, const Flag* flag = nullptr);
// The three lines of a tooltip: the sentence, "Zakres: …", "Klucz: …".
std::string HelpText(const Field& field, const Flag* flag = nullptr);

// One family of fields as the manual lists it: the first field's key with
// its numbers written as n, r, k ("inputs[n].reactions[r].outputs").
struct HelpTopic {
    Tab tab = Tab::Unseen;
    std::string where; // "Wejście n › podanie masy/zanik masy" in words of the window
    std::string label; // the field's label, or the check box's caption
    std::string key;   // the family's key
    std::string text;  // the sentence, numbers left as words ("użytkownika n")
    std::string accepted;
    bool dialog = false; // a check box of the reaction dialogs
};

// Every family of fields the window shows, in the window's order.
std::vector<HelpTopic> HelpTopics();

} // namespace Catalogue

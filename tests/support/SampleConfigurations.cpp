// The shared sample configurations.

#include "SampleConfigurations.h"

#include "TextSetting.h"

#include <stdexcept>
#include <vector>

namespace Samples {

void Set(Configuration& c, const std::string& assignment) {
    const Status set = Catalogue::SetFromAssignment(c, assignment);
    if (!set)
        throw std::logic_error(set.error());
}

// Splits text into UTF-8 characters, each a lead byte plus the continuation bytes after it, then
// appends n of them, cycling from the start by k % chars.size(). For example, "Łą" with n = 3
// gives "ŁąŁ": three characters, six bytes. With n = 0 the result is empty.
std::string Exactly(std::string_view text, std::size_t n) {
    std::vector<std::string_view> chars;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        // A continuation byte has 10 as its top two bits (byte & 0xC0 == 0x80). The bound on i +
        // length keeps a sequence cut short at the end of text as one character.
        while (i + length < text.size() &&
               (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80)
            ++length;
        chars.push_back(text.substr(i, length));
        i += length;
    }
    std::string out;
    for (std::size_t k = 0; k < n; ++k)
        out += chars[k % chars.size()];
    return out;
}

// Starts from the defaults, so any field not assigned below keeps its default value.
Configuration FullConfiguration() {
    Configuration c = Configuration::Defaults();
    // Each assignment goes through Set, so a key or value that the catalogue refuses throws here
    // rather than leaving a half-built sample.
    for (const char* a :
         {"pin=1234", "sms_centre=+48601000310", "sms_confirm_time=60", "sms_send_attempts=5",
          "report_period=24", "sms_access_code=4321", "calling_time=30", "reject_time=10",
          "clip_user=output1_on,output2_toggle,report,forward_unknown_sms",
          "clip_unknown=output2_on,output1_off",
          "options=output1_sms,output2_sms,output1_auto_off,output2_auto_off,periodic_report,"
          "sms_programming",
          "arming_time=60", "input_delay_time=15", "siren_time=180"})
        Set(c, a);
    // These names hold Polish letters, a hyphen and typographic quotes, so the user names carry
    // multibyte text.
    const char* names[] = {"Jan Kowalski", "Anna Nowak", "Zdzisław Wróbel-Żółkiewski jr.",
                           "Ochrona „Sokół” Sp. z o.o."};
    // Users 1 to 4 get phones +48602000311 to +48602000314. Each note is cut or repeated to 250
    // characters, and each \r and \n counts as one of them.
    for (int k = 1; k <= 4; ++k) {
        const std::string user = "users[" + std::to_string(k) + "].";
        Set(c, user + "phone=+4860200031" + std::to_string(k));
        Set(c, user + "name=" + names[k - 1]);
        Set(c, user + "notes=" +
                   Exactly("Dzwonić po 18:00, klucz u sąsiada (ul. Łąkowa 5).\r\nKod bramy 1"
                           "5#; pies w ogrodzie — uwaga!\r\n",
                           250));
    }
    // Inputs 1 to 8 get reaction_time 5·n (5 to 40) and lock_time n (1 to 8).
    for (int n = 1; n <= 8; ++n) {
        const std::string input = "inputs[" + std::to_string(n) + "].";
        Set(c, input + "reaction_time=" + std::to_string(5 * n));
        Set(c, input + "lock_time=" + std::to_string(n));
        for (int r = 1; r <= 2; ++r) {
            const std::string reaction = input + "reactions[" + std::to_string(r) + "].";
            Set(c, reaction + (r == 1 ? "outputs=on1,siren" : "outputs=off1,on2,blocking,delayed"));
            Set(c, reaction + (r == 1 ? "notify=sms1,clip1,sms2,sms3,sms4"
                                      : "notify=sms1,clip1,sms2,clip2,sms3,clip3,sms4,clip4"));
            // For a single-digit n the text is already 35 characters ("Alarm! Wejście 1, reakcja
            // 1. Dzwoń!"), so Exactly returns it unchanged.
            Set(c, reaction + "sms_text=" +
                       Exactly("Alarm! Wejście " + std::to_string(n) + ", reakcja " +
                                   std::to_string(r) + ". Dzwoń!",
                               35));
        }
    }
    for (int n = 1; n <= 6; ++n)
        for (int r = 1; r <= 2; ++r) {
            const std::string reaction =
                "special[" + std::to_string(n) + "].reactions[" + std::to_string(r) + "].";
            // Special slots 1 and 2 get only a siren, SMS-only notification and their own text.
            // The continue skips the settings for the other slots.
            if (n <= 2) {
                // The window has no visible button for these reaction bytes.
                Set(c, reaction + "outputs=siren");
                Set(c, reaction + "notify=sms1,sms2,sms3,sms4");
                // " załączone" and " wyłączone" are both 10 characters, so both texts come to 35
                // and need no padding.
                Set(c, reaction + "sms_text=" +
                           Exactly("Wyjście " + std::to_string(n) +
                                       (r == 1 ? " załączone" : " wyłączone") + ", sprawdź obiekt",
                                   35));
                continue;
            }
            // Slot 3 switches output 2 with siren and blocking. Slot 5 switches output 1 on in
            // reaction 1, and off with use_arming_time in reaction 2. Slots 4 and 6 only switch
            // output 1 on.
            Set(c, reaction + (n == 3   ? "outputs=on2,siren,blocking"
                               : n == 5 ? (r == 1 ? "outputs=on1" : "outputs=off1,use_arming_time")
                                        : "outputs=on1"));
            Set(c, reaction + "notify=sms1,clip1,sms2,clip2");
            const std::string slot = n == 3   ? "napadowe"
                                     : n == 5 ? "uzbrajające"
                                              : "specjalne " + std::to_string(n);
            // Slots 3, 4 and 6 give exactly 35 characters, e.g. "Wejście specjalne 4, reakcja 1:
            // OK!". Slot 5 with ": OK." gives 34, so Exactly appends the first character again,
            // "W".
            Set(c, reaction + "sms_text=" +
                       Exactly("Wejście " + slot + ", reakcja " + std::to_string(r) +
                                   (n == 3   ? ": ALARM!"
                                    : n == 5 ? ": OK."
                                             : ": OK!"),
                               35));
        }
    // Outputs 1 and 2 get on codes Z1 and Z2, off codes W1 and W2, and off times of 60 and 120.
    for (int k = 1; k <= 2; ++k) {
        const std::string output = "outputs[" + std::to_string(k) + "].";
        Set(c, output + "on_code=Z" + std::to_string(k));
        Set(c, output + "off_code=W" + std::to_string(k));
        Set(c, output + "off_time=" + std::to_string(60 * k));
    }
    return c;
}

} // namespace Samples

// Reading a configuration document made of arbitrary bytes: it is either
// refused with a message, or what it gives is exported, and that document
// read again (over a different base, which an exported document must not
// depend on) gives the same records and the same document.

#include "ConfigurationJson.h"
#include "Listing.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// A base whose every byte is set, stale text bytes and reserved ones too,
// with each length byte within its field.
Configuration PatternBase(Byte seed) {
    Configuration c = Configuration::Defaults();
    for (Record r : {Record::Settings, Record::UserNotes}) {
        Byte* bytes = c.Bytes(r);
        for (std::size_t i = 0; i < Configuration::Size(r); ++i)
            bytes[i] = static_cast<Byte>(seed + i * 7);
    }
    for (auto& p : c.settings.UserPhone)
        p.Len %= 16;
    c.settings.Pin.Len %= 8;
    c.settings.SmsCentre.Len %= 16;
    c.settings.SmsAccessCode.Len %= 5;
    for (auto& texts : c.settings.InputSmsText)
        for (auto& t : texts)
            t.Len %= 37;
    for (auto& texts : c.settings.SpecialSmsText)
        for (auto& t : texts)
            t.Len %= 37;
    for (auto& u : c.notes.User) {
        u.Name.Len %= 31;
        u.Notes.Len %= 251;
    }
    return c;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Configuration defaults = Configuration::Defaults();
    static const Configuration other = PatternBase(0x5A);
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const Expected<Configuration> first = ConfigurationFromJson(text, defaults);
    if (!first.ok()) {
        if (first.error().empty())
            std::abort(); // a refusal must say why
        return 0;
    }
    const std::string exported = ConfigurationToJson(*first);
    const Expected<Configuration> second = ConfigurationFromJson(exported, other);
    if (!second.ok() || !(*second == *first))
        std::abort(); // what was read did not survive its own document
    if (ConfigurationToJson(*second) != exported)
        std::abort(); // the document is not a fixed point
    if (Catalogue::ListingText(*first).empty())
        std::abort();
    return 0;
}

// The events of a version: one row each, code and words together.

#include "VersionEvent.h"

#include <array>

namespace {

struct EventRow {
    VersionEvent event;
    std::string_view code;
    const char* words;
};

// Each enumerator has exactly one row. Unknown must stay last, because RowOf falls back to the
// last row. The codes are what registers store, so renaming one makes the versions already
// recorded with it read back as Unknown.
constexpr std::array<EventRow, 8> Events{{
    {VersionEvent::Programmed, "programmed", "zaprogramowano"},
    {VersionEvent::ProgrammedVerified, "programmed_verified", "zaprogramowano i sprawdzono"},
    {VersionEvent::VerifyFailed, "verify_failed", "sprawdzenie nieudane"},
    {VersionEvent::ProgramFailed, "program_failed", "programowanie nieudane"},
    {VersionEvent::ReadFromModule, "read", "odczytano z modułu"},
    {VersionEvent::SavedFromScreen, "saved", "zapisano z ekranu"},
    {VersionEvent::ImportedFromFile, "imported", "zaimportowano z pliku"},
    {VersionEvent::Unknown, "unknown", "zdarzenie nowszej wersji programu"},
}};

const EventRow& RowOf(VersionEvent event) {
    for (const EventRow& row : Events)
        if (row.event == event)
            return row;
    // The loop above finds every enumerator, so this return gives the Unknown row.
    return Events.back(); // every enumerator has its row
}

} // namespace

QString EventWords(VersionEvent event) {
    return QString::fromUtf8(RowOf(event).words);
}

std::string_view EventCode(VersionEvent event) {
    return RowOf(event).code;
}

// Stored codes are matched exactly. The code "unknown", and any code with no row, both give
// Unknown.
VersionEvent EventFromCode(std::string_view code) {
    for (const EventRow& row : Events)
        if (row.code == code)
            return row.event;
    return VersionEvent::Unknown;
}

// Settings files: the settings record and the user notes, byte for byte,
// as one zlib stream.

#include "Uplik.h"

#include "AtomicFile.h"
#include "InputFile.h"
#include "RecordCheck.h"
#include "Udecl.h"
#include "VelotarError.h"
#include "Wording.h"
#include "ZlibStream.h"

#include <cstring>

namespace {

constexpr std::size_t FileDataSize = sizeof(TSettings) + sizeof(TUserNotes);
static_assert(FileDataSize == 2356);

// No settings file is anywhere near this; more is a damaged or foreign file.
constexpr std::size_t InflateLimit = 16 * 1024 * 1024;

using Wording::Quoted;

// The message an installer sees for a file that is not one of ours or is
// damaged, as the program has always shown it, with what it means below.
[[noreturn]] void FailDamaged(const std::string& fileName) {
    throw VelotarError("Error",
                       "Plik " + Quoted(fileName) +
                           " nie jest plikiem ustawień programu Velotar (.zmk) albo jest "
                           "uszkodzony. Otwórz plik zapisany poleceniem „Zapisz jako ...”.");
}

// The 2356 bytes of a file: the settings record, then the user notes.
std::vector<std::uint8_t> FileData(const TSettings& settings, const TUserNotes& notes) {
    std::vector<std::uint8_t> data(FileDataSize);
    std::memcpy(data.data(), &settings, sizeof settings);
    std::memcpy(data.data() + sizeof settings, &notes, sizeof notes);
    return data;
}

// Checks what inflating a file gave and, only when it is a whole, sound
// file, copies it into the records; fileName names it in every message.
void TakeRecords(const InflateResult& read, const std::string& fileName, TSettings& settings,
                 TUserNotes& notes) {
    switch (read.outcome) {
    case InflateResult::Outcome::Complete:
        break;
    case InflateResult::Outcome::ReadFailed:
        throw VelotarError("Nie można odczytać pliku " + Quoted(fileName) + ": " + read.readError);
    case InflateResult::Outcome::Truncated:
        if (read.totalOut == 0 && read.head.empty())
            throw VelotarError("Plik " + Quoted(fileName) +
                               " jest pusty albo urwany: nie zawiera ustawień.");
        if (read.head.size() < FileDataSize)
            throw VelotarError("Plik " + Quoted(fileName) + " jest urwany: kończy się po " +
                               std::to_string(read.head.size()) + " z " +
                               std::to_string(FileDataSize) + " bajtów ustawień.");
        throw VelotarError("Plik " + Quoted(fileName) +
                           " jest urwany: brakuje jego końca z sumą kontrolną.");
    case InflateResult::Outcome::Damaged:
        FailDamaged(fileName);
    }
    if (read.head.size() < FileDataSize)
        throw VelotarError("Plik " + Quoted(fileName) + " jest za krótki: zawiera " +
                           std::to_string(read.head.size()) + " z " + std::to_string(FileDataSize) +
                           " bajtów ustawień.");

    TSettings loadedSettings;
    TUserNotes loadedNotes;
    std::memcpy(&loadedSettings, read.head.data(), sizeof loadedSettings);
    std::memcpy(&loadedNotes, read.head.data() + sizeof loadedSettings, sizeof loadedNotes);
    const std::string overlong = FindOverlongText(loadedSettings, loadedNotes);
    if (!overlong.empty())
        throw VelotarError("Plik " + Quoted(fileName) + " jest uszkodzony: pole " + overlong +
                           " ma długość większą, niż może pomieścić.");

    // Only a whole, checked file reaches the records.
    settings = loadedSettings;
    notes = loadedNotes;
}

} // namespace

std::vector<std::uint8_t> SettingsFileBytes(const TSettings& settings, const TUserNotes& notes) {
    const std::vector<std::uint8_t> data = FileData(settings, notes);
    return DeflateStream(data.data(), data.size());
}

void SaveSettingsFile(const TSettings& settings, const TUserNotes& notes,
                      const std::string& fileName) {
    const std::vector<std::uint8_t> stream = SettingsFileBytes(settings, notes);
    if (stream.empty())
        throw VelotarError("Nie można zapisać pliku " + Quoted(fileName) +
                           ": błąd kompresji danych.");
    WriteFileAtomically(fileName, stream);
}

void LoadSettingsFile(const std::string& fileName, TSettings& settings, TUserNotes& notes) {
    InputFile file(fileName);
    if (!file.IsOpen())
        throw VelotarError("Nie można otworzyć pliku " + Quoted(fileName) + ": " + file.Reason());
    TakeRecords(InflateStream(file, FileDataSize, InflateLimit), fileName, settings, notes);
}

void LoadSettingsBytes(const std::uint8_t* data, std::size_t size, const std::string& name,
                       TSettings& settings, TUserNotes& notes) {
    TakeRecords(InflateBuffer(data, size, FileDataSize, InflateLimit), name, settings, notes);
}

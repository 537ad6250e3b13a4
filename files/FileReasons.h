#pragma once
// Reasons of a failed save or open that the system's own text does not make
// clear to an installer. Each follows "Nie można zapisać pliku "X": " or
// "Nie można otworzyć pliku "X": ", as the system's reason would.

// The target carries the read-only mark (Windows' attribute, or no write
// permission on Linux). Replacing the file by a rename would pass over the
// mark unnoticed, so the save refuses instead.
inline constexpr const char* ReadOnlyReason =
    "plik jest tylko do odczytu; zapisz go pod inną nazwą albo zezwól na zapis w jego "
    "właściwościach";

// Windows: another program holds the file open and shares it with nobody
// (a spreadsheet, an e-mail attachment being previewed).
inline constexpr const char* InUseReason =
    "plik jest otwarty w innym programie, który nie pozwala go zmieniać ani czytać; zamknij go "
    "tam i spróbuj ponownie";

#pragma once
// A failed check after programming as the register keeps it with the
// version: the differences in the words they had when the check was made
// (a later Velotar may word them otherwise, but the installer saw these),
// as a small JSON text:
//   {"fields": [{"key": "pin", "path": "Podstawowe › …", "a": "„1234”", "b": "„4321”"}],
//    "bytes": [{"offset": 41, "sent": 224, "read": 225, "what": "suma kontrolna"}]}

#include "Verification.h"

#include <QByteArray>

#include <optional>

QByteArray CheckToJson(const Catalogue::Verification& check);

// Nothing when the text is not such a document. Each field finds its entry
// of the catalogue again by its key; a key this Velotar no longer knows
// keeps its words with no entry.
std::optional<Catalogue::Verification> CheckFromJson(const QByteArray& json);

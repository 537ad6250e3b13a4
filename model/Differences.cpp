// Differences entry by entry; values whose words agree although their bytes
// do not are shown with the bytes the words leave out.

#include "Differences.h"

#include "FieldValue.h"
#include "FieldWords.h"

namespace Catalogue {

std::vector<Difference> DifferencesOf(const Configuration& a, const Configuration& b) {
    std::vector<Difference> out;
    if (a == b)
        return out;
    for (const Entry& entry : Entries()) {
        if (SameEntry(a, b, entry))
            continue;
        Difference d{LabelPath(entry), entry.key, EntryWords(a, entry), EntryWords(b, entry),
                     &entry};
        if (d.a == d.b) {
            d.a = EntryWordsInDetail(a, entry);
            d.b = EntryWordsInDetail(b, entry);
        }
        out.push_back(std::move(d));
    }
    return out;
}

std::string DifferencesText(const std::vector<Difference>& differences, std::string_view nameA,
                            std::string_view nameB) {
    std::string out;
    for (const Difference& d : differences) {
        out += d.path + " (" + d.key + ")\n";
        out += "    " + std::string(nameA) + ": " + d.a + "\n";
        out += "    " + std::string(nameB) + ": " + d.b + "\n";
    }
    return out;
}

} // namespace Catalogue

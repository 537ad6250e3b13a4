// velotar-manual: writes the installer's manual from its template, with the
// chapter on the tabs made from the settings catalogue, so the manual and
// the window's tooltips say the same of every field.
//   velotar-manual TEMPLATE OUTPUT

#include "FieldHelp.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// Only &, < and > are replaced, which is enough for text placed inside elements. Quotes pass
// through unchanged.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The five tabs are listed in a fixed order, one table each. Topics flagged dialog go to a single
// final table, which has no range column. A non-dialog topic whose tab is not among the five
// appears in no table.
std::string FieldsChapter() {
    using Catalogue::Tab;
    std::ostringstream html;
    const auto topics = Catalogue::HelpTopics();
    for (Tab tab : {Tab::Basic, Tab::Phones, Tab::Inputs, Tab::SpecialInputs, Tab::Outputs}) {
        html << "<h3>Zakładka „" << Escaped(std::string(Catalogue::TabLabel(tab))) << "”</h3>\n"
             << "<table border=\"1\" cellpadding=\"4\" cellspacing=\"0\">\n"
             << "<tr><th>Pole</th><th>Co robi</th><th>Zakres</th><th>Klucz</th></tr>\n";
        // Within a tab, rows keep the order HelpTopics returns.
        for (const Catalogue::HelpTopic& t : topics)
            if (t.tab == tab && !t.dialog)
                html << "<tr><td>" << Escaped(t.label) << "</td><td>" << Escaped(t.text)
                     << "</td><td>" << Escaped(t.accepted) << "</td><td><tt>" << Escaped(t.key)
                     << "</tt></td></tr>\n";
        html << "</table>\n";
    }
    html << "<h3>Okna reakcji wyjść i powiadomień</h3>\n"
         << "<p>Przyciski reakcji na zakładkach otwierają okno z polami wyboru; "
            "każde pole to jeden bit bajtu reakcji.</p>\n"
         << "<table border=\"1\" cellpadding=\"4\" cellspacing=\"0\">\n"
         << "<tr><th>Pole wyboru</th><th>Co robi</th><th>Klucz</th></tr>\n";
    // Dialog topics are gathered here from every tab.
    for (const Catalogue::HelpTopic& t : topics)
        if (t.dialog)
            html << "<tr><td>" << Escaped(t.label) << "</td><td>" << Escaped(t.text)
                 << "</td><td><tt>" << Escaped(t.key) << "</tt></td></tr>\n";
    html << "</table>\n";
    return html.str();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "użycie: velotar-manual SZABLON WYNIK\n";
        return 2;
    }
    // The whole template is read unchanged; binary mode keeps its line endings.
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string manual = text.str();
    const std::string marker = "@FIELDS@";
    const auto at = manual.find(marker);
    // A missing template and a template without the marker both end with status 1. Only the first
    // "@FIELDS@" is replaced.
    if (!in || at == std::string::npos) {
        std::cerr << "velotar-manual: " << argv[1] << ": brak szablonu z " << marker << "\n";
        return 1;
    }
    manual.replace(at, marker.size(), FieldsChapter());
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << manual;
    // The stream is closed before it is checked, so a failure while flushing the last bytes also
    // counts as a write error.
    out.close();
    if (!out) {
        std::cerr << "velotar-manual: nie można zapisać " << argv[2] << "\n";
        return 1;
    }
    return 0;
}

#pragma once
// What the printed report of one configuration says, before it is laid out
// on paper: the title with the date, the file and the program, then one
// section per tab of the window. Labels and values come from the catalogue
// and its listing, so the report reads as the window and the command line
// do; only the arrangement is the report's own:
// - groups of the same shape that follow one another (the eight inputs, the
//   four users, the two special inputs) become one table, a row per group,
//   whose reactions are sub-rows;
// - a group of its own with reactions (the output confirmations) becomes a
//   table under its heading;
// - any other group is a list of labels and values under its heading.
// The bytes that no tab of the window shows are left out: the customer gets
// what the installer set.

#include "Configuration.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <utility>
#include <variant>
#include <vector>

namespace Report {

struct Cell {
    enum class Look {
        Plain,
        Name,  // what the row stands for: "Wejście 3 (-)", "Użytkownik 2"
        Quiet, // printed lighter: an unused reaction
    };
    QString text; // may hold line breaks ("\n")
    int span = 1; // the columns it covers
    Look look = Look::Plain;
};

// One group of a table: its lead cells span the group's sub-rows (an input
// and its two reactions); a table without sub-columns has lead cells only.
struct Row {
    std::vector<Cell> lead;
    std::vector<std::vector<Cell>> sub;
};

struct Table {
    QString heading; // a table made of one group carries its label; else empty
    QStringList leadHeaders;
    QStringList subHeaders;
    std::vector<Row> rows;
};

struct Pairs {
    QString heading;
    std::vector<std::pair<QString, QString>> rows;
};

using Block = std::variant<Pairs, Table>;

struct Section {
    QString heading;
    std::vector<Block> blocks;
};

// Where the configuration comes from and how it is to be shown.
struct Source {
    QString fileName; // empty when the configuration has no file
    QDateTime printed;
    bool masked = false; // phone numbers, the PIN and the access code hidden
};

struct Content {
    QString title;
    std::vector<std::pair<QString, QString>> about;
    std::vector<Section> sections;
    QString footer; // beside the page number on every page
};

inline constexpr char Title[] = "Konfiguracja modułu GSM";

Content ContentOf(const Configuration& config, const Source& source);

// Every text of the content, in order (for the checks that nothing is lost
// on the way to paper).
QStringList AllTexts(const Content& content);

} // namespace Report

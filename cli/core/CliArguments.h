#pragma once
// The command line of velotar-cli: every command with its options, its help
// texts and the function that runs it in one table, and the parsing of the
// arguments into a request. The parser, the help, the dispatch and the
// usage tests all read the table. Nothing here touches a port or a file.

#include <QMap>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class CliOutput;
struct CliRequest;

struct CliOption {
    QString Name;  // "--port"
    QString Short; // "-p", or empty
    QString Value; // the value's name in the help ("PORT"); empty for a switch
    QString Help;
    bool Required = false;
    // An empty value means something (an empty address clears it); other
    // options refuse one.
    bool MayBeEmpty = false;
    // How many values follow the option ("--diff N M": 2). Only an option
    // of one value may take it after "=".
    int ValueCount = 1;
    // An option that, given instead, meets the requirement ("--ports" for "--port").
    QString Instead = {};
    // The option names one module (its place, say): refused when the command
    // serves several ports at once.
    bool OneModule = false;
};

struct CliCommand {
    // No limit to the number of arguments (the words of a search, files).
    static constexpr int Unlimited = 1 << 20;

    QString Name;      // "program", or "site add": a command of a group
    QString Arguments; // what follows the options in the synopsis ("PLIK")
    int MinArguments = 0;
    int MaxArguments = 0;
    QString Summary;     // one line in the list of commands
    QString Description; // the paragraph of its --help
    std::vector<CliOption> Options;
    // Checks the request's input before any port is opened, does the work
    // and returns the exit status (CliExit.h).
    int (*Run)(const CliRequest& request, CliOutput& output) = nullptr;

    const CliOption* FindOption(const QString& nameOrShort) const;
};

// What the installer asked for.
struct CliRequest {
    QString Command;
    QStringList Arguments; // the positional arguments
    QMap<QString, QStringList>
        Values; // option name → its values in order; a switch has one empty value

    bool Has(const QString& option) const { return Values.contains(option); }
    // The last value given (a later option overrides an earlier one).
    QString Value(const QString& option) const {
        return Values.contains(option) ? Values[option].constLast() : QString();
    }
};

struct CliParse {
    enum class Kind { Run, Help, Version, Error };
    Kind What = Kind::Error;
    const CliCommand* Command = nullptr; // the command to run
    CliRequest Request;
    QString Text; // the help, or the reason the arguments were refused
};

const std::vector<CliCommand>& CliCommands();
// The command of that name; nullptr when there is none.
const CliCommand* FindCommand(const QString& name);

// args without the program's name.
CliParse ParseCommandLine(const QStringList& args);

QString GeneralHelp();
QString CommandHelp(const CliCommand& command);
// The commands of a group ("site"): their list, as "velotar-cli site --help" shows it.
QString GroupHelp(const QString& group);

// Options several commands share, for the commands whose rows are kept in
// files of their own.
CliOption PortOption();
CliOption QuietOption();
CliOption HelpOption();

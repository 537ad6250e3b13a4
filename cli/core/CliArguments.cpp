// The commands of velotar-cli, their options and help, and the parsing.

#include "CliArguments.h"

#include "Commands.h"
#include "PortMessages.h"
#include "RegisterCommandTable.h"
#include "RegisterSentences.h"
#include "ServerCommands.h"
#include "VisitCommands.h"

#include <algorithm>

using RegisterSentences::Quoted;

namespace {

// Marked required, but Instead names --ports. ParseCommandLine accepts either of the two, and
// CommandHelp shows them as required together. Each repeat of --port appends another value under
// the same name.
CliOption Port() {
    CliOption port{QStringLiteral("--port"), QStringLiteral("-p"), QStringLiteral("PORT"),
                   QStringLiteral("port szeregowy modułu, np. %1;\n"
                                  "powtórzona: wszystkie moduły naraz")
                       .arg(ExamplePortName()),
                   true};
    port.Instead = QStringLiteral("--ports");
    return port;
}

// Takes a value, shown as "usb" in help. The option is not required itself; it only satisfies the
// requirement of --port through Instead.
CliOption Ports() {
    return {QStringLiteral("--ports"), QString(), QStringLiteral("usb"),
            QStringLiteral("wszystkie adaptery USB-szeregowe, które wypisuje\n"
                           "polecenie ports, naraz"),
            false};
}

// Has no value, so ParseCommandLine records it as an empty string under its name and refuses
// "--quiet=…".
CliOption Quiet() {
    return {QStringLiteral("--quiet"), QStringLiteral("-q"), QString(),
            QStringLiteral("bez postępu: tylko wyniki, ostrzeżenia i błędy"), false};
}

CliOption Help() {
    return {QStringLiteral("--help"), QStringLiteral("-h"), QString(), QStringLiteral("ten opis"),
            false};
}

// Shared by convert and program. The help text says that, without this option, missing fields come
// from the window's startup settings.
CliOption Base() {
    return {QStringLiteral("--base"), QString(), QStringLiteral("PLIK"),
            QStringLiteral("czego dokument nie podaje, bierze z tego pliku\n"
                           "(bez niej: z ustawień, które okno programuje\n"
                           "zaraz po starcie)"),
            false};
}

// The help sentence ends with the caller's text in parentheses, which says what the command does
// when a configuration is refused.
CliOption Strict(const QString& refused) {
    return {QStringLiteral("--strict"), QString(), QString(),
            QStringLiteral("odrzuca konfigurację z wartościami, których okno\n"
                           "nie pozwala wpisać (") +
                refused + u')',
            false};
}

// Each command is listed in this order: name, argument text, minimum and maximum argument counts,
// one-line summary, full description, options and handler. Each inline option is listed as name,
// short name, value placeholder, help and required flag. Commands are pushed in the order that
// GeneralHelp lists them.
std::vector<CliCommand> BuildCommands() {
    std::vector<CliCommand> commands;
    // Takes no arguments: both counts are 0, so any word after "ports" is refused as surplus.
    commands.push_back({
        QStringLiteral("ports"),
        QString(),
        0,
        0,
        QStringLiteral("wypisuje porty szeregowe i urządzenia za nimi"),
        QStringLiteral("Wypisuje porty szeregowe komputera, jeden w wierszu, z tym, co system wie\n"
                       "o urządzeniu: opis USB, producent, VID:PID, numer seryjny (jak podpowiedź\n"
                       "listy portów w oknie); --json wypisuje je jako dokument JSON."),
        {{QStringLiteral("--json"), QString(), QString(),
          QStringLiteral("dokument JSON zamiast wierszy"), false},
         Quiet(),
         Help()},
        RunPorts,
    });
    // Takes exactly one argument: the file to show.
    commands.push_back({
        QStringLiteral("show"),
        QStringLiteral("PLIK"),
        1,
        1,
        QStringLiteral("pokazuje konfigurację z pliku słowami okna"),
        QStringLiteral(
            "Wypisuje konfigurację z pliku .zmk albo .json zakładka po zakładce, z opisami\n"
            "i wartościami jak w oknie; --json wypisuje ją jako dokument JSON."),
        {{QStringLiteral("--json"), QString(), QString(),
          QStringLiteral("dokument JSON zamiast opisu"), false},
         Help()},
        RunShow,
    });
    // Takes exactly two arguments: the input file and the output file.
    commands.push_back({
        QStringLiteral("convert"),
        QStringLiteral("WEJŚCIE WYJŚCIE"),
        2,
        2,
        QStringLiteral("zamienia plik .zmk na dokument .json i odwrotnie"),
        QStringLiteral(
            "Zapisuje konfigurację z pliku WEJŚCIE w pliku WYJŚCIE; rodzaj pliku wynika\n"
            "z rozszerzenia (.zmk albo .json). Pola z wartościami, których okno nie\n"
            "pozwala wpisać, wypisuje na stderr."),
        {Base(), Strict(QStringLiteral("nic nie zapisuje")), Help()},
        RunConvert,
    });
    // Takes exactly two arguments. The example port name is filled into the description each time
    // the table is built.
    commands.push_back({
        QStringLiteral("diff"),
        QStringLiteral("A B"),
        2,
        2,
        QStringLiteral("porównuje dwie konfiguracje pole po polu"),
        QStringLiteral(
            "Wypisuje różnice między konfiguracjami A i B słowami okna. A lub B może być\n"
            "plikiem .zmk albo .json, albo modułem: port:%1. Kod wyjścia 1,\n"
            "gdy się różnią.")
            .arg(ExamplePortName()),
        {Quiet(), Help()},
        RunDiff,
    });
    // Takes no positional argument; the port and the output come from options. --output is
    // required and has no Instead, so it must be given even with --ports.
    commands.push_back({
        QStringLiteral("read"),
        QString(),
        0,
        0,
        QStringLiteral("odczytuje ustawienia modułu do pliku"),
        QStringLiteral(
            "Odczytuje ustawienia z modułu (jak \"Odczyt ustawień.\" w oknie) i zapisuje je\n"
            "w pliku .zmk. Moduł nie przechowuje nazw i notatek użytkowników: --notes\n"
            "dołącza je z innego pliku ustawień (z --site bez --notes: z wersji obiektu,\n"
            "którą moduł zawiera, albo z najnowszej). Zapisuje ustawienia, jakie są (z --site,\n"
            "gdy moduł oddaje dokładnie wersję obiektu: tę wersję); pola z wartościami,\n"
            "których okno nie pozwala wpisać, wypisuje na stderr."),
        {Port(),
         Ports(),
         {QStringLiteral("--output"), QStringLiteral("-o"), QStringLiteral("PLIK"),
          QStringLiteral("plik wynikowy (.zmk albo .json), zapisywany\nw całości albo wcale; "
                         "z kilkoma portami\nfolder (np. odczyty/), plik .zmk na port"),
          true},
         {QStringLiteral("--notes"), QString(), QStringLiteral("PLIK"),
          QStringLiteral("nazwy i notatki użytkowników z tego pliku"), false},
         SiteOption(),
         RegisterOption(),
         Quiet(),
         Help()},
        RunRead,
    });
    // Takes one file argument. Options such as --set, given more than once, collect every value in
    // order.
    commands.push_back({
        QStringLiteral("program"),
        QStringLiteral("PLIK"),
        1,
        1,
        QStringLiteral("programuje moduł ustawieniami z pliku i sprawdza je"),
        QStringLiteral("Zapisuje do modułu ustawienia z pliku .zmk albo .json (jak \"programuj\"\n"
                       "w oknie), potem odczytuje moduł i porównuje to, co zawiera, z tym, co\n"
                       "wysłano. Pola z wartościami, których okno nie pozwala wpisać, wypisuje\n"
                       "na stderr."),
        {Port(),
         Ports(),
         Base(),
         {QStringLiteral("--set"), QString(), QStringLiteral("KLUCZ=WARTOŚĆ"),
          QStringLiteral("przed programowaniem zmienia jedno pole, np.\n"
                         "users[2].phone=+48601000310; można powtarzać"),
          false},
         {QStringLiteral("--no-verify"), QString(), QString(),
          QStringLiteral("bez odczytu i porównania po programowaniu"), false},
         {QStringLiteral("--backup"), QString(), QStringLiteral("KATALOG"),
          QStringLiteral("najpierw zapisuje ustawienia modułu w KATALOGU\n"
                         "jako modul-RRRR-MM-DD_GG-MM-SS.zmk, kopię jak\n"
                         "w oknie; gdy odczyt się nie uda, moduł nie jest\n"
                         "programowany"),
          false},
         {QStringLiteral("--repeat"), QString(), QString(),
          QStringLiteral("programuje kolejne moduły: po każdym czeka na Enter\n"
                         "albo na odłączenie i podłączenie adaptera; Ctrl+C\n"
                         "albo koniec wejścia kończy z podsumowaniem"),
          false},
         {QStringLiteral("--log"), QString(), QStringLiteral("PLIK"),
          QStringLiteral("dopisuje wiersz CSV na moduł: czas (ze strefą),\n"
                         "port, plik, wynik, różnice; nowy plik zaczyna\n"
                         "się wierszem nagłówka"),
          false},
         Strict(QStringLiteral("nic nie wysyła")),
         SiteOption(),
         RegisterOption(),
         Quiet(),
         Help()},
        RunProgram,
    });
    // Takes one file argument and needs --port or --ports, like read and program.
    commands.push_back({
        QStringLiteral("verify"),
        QStringLiteral("PLIK"),
        1,
        1,
        QStringLiteral("sprawdza, czy moduł zawiera ustawienia z pliku"),
        QStringLiteral(
            "Odczytuje moduł i porównuje go z plikiem .zmk albo .json tak jak weryfikacja\n"
            "po programowaniu; kod wyjścia 1 i różnice, gdy się nie zgadzają."),
        {Port(), Ports(), Quiet(), Help()},
        RunVerify,
    });
    // Has no port option at all. --output is required and has no alternative.
    commands.push_back({
        QStringLiteral("report"),
        QStringLiteral("PLIK"),
        1,
        1,
        QStringLiteral("raport konfiguracji dla klienta (PDF, A4)"),
        QStringLiteral(
            "Zapisuje raport konfiguracji z pliku .zmk albo .json jako PDF na stronach A4:\n"
            "ustawienia zakładka po zakładce, kto dostaje SMS albo CLIP przy której\n"
            "reakcji, co robią wyjścia. Nie łączy się z modułem."),
        {{QStringLiteral("--output"), QStringLiteral("-o"), QStringLiteral("PLIK"),
          QStringLiteral("plik raportu (.pdf), zapisywany w całości\nalbo wcale"), true},
         {QStringLiteral("--mask"), QString(), QString(),
          QStringLiteral("ukrywa środkowe cyfry numerów telefonów, PIN\ni kod dostępu (•): "
                         "raport do wysłania e-mailem"),
          false},
         Help()},
        RunReport,
    });
    // The register, visit and server commands come after the built-in ones, in that order, so help
    // lists them last. FindCommand returns the first entry whose name matches.
    AddRegisterCommands(commands);
    AddVisitCommands(commands);
    AddServerCommands(commands);
    return commands;
}

// An Error result that carries only the reason; no command or request is filled in.
CliParse Refuse(const QString& reason) {
    CliParse parse;
    parse.What = CliParse::Kind::Error;
    parse.Text = reason;
    return parse;
}

// Used for help and version results. Version carries empty text.
CliParse Show(CliParse::Kind kind, const QString& text) {
    CliParse parse;
    parse.What = kind;
    parse.Text = text;
    return parse;
}

// The group of a command's name ("site" of "site add"); empty for a command of its own.
QString GroupOf(const QString& name) {
    // section() takes only the first word, so "a b c" would give "a".
    return name.contains(u' ') ? name.section(u' ', 0, 0) : QString();
}

// The list of commands pads every name to the longest.
int NameWidth() {
    // Computed again on every call, over every command. The +2 leaves two spaces after the longest
    // name, so a longest name of 8 characters gives a width of 10.
    qsizetype width = 0;
    for (const CliCommand& command : CliCommands())
        width = std::max(width, command.Name.size());
    return static_cast<int>(width) + 2;
}

} // namespace

// Each of these returns a fresh copy by value, so the tables in other files can add the same
// options without sharing or changing them.
CliOption PortOption() {
    return Port();
}

CliOption QuietOption() {
    return Quiet();
}

CliOption HelpOption() {
    return Help();
}

// Matches the long name or the short name. An option with no short name is found only by its long
// name, because an empty Short is skipped. The returned pointer points into Options and lives as
// long as the command does.
const CliOption* CliCommand::FindOption(const QString& name) const {
    const auto it = std::find_if(Options.begin(), Options.end(), [&](const CliOption& o) {
        return o.Name == name || (!o.Short.isEmpty() && o.Short == name);
    });
    return it == Options.end() ? nullptr : &*it;
}

const std::vector<CliCommand>& CliCommands() {
    // The table is built once, on the first call, as a function-local static. Pointers into it
    // from FindCommand and CliParse stay valid for the rest of the program.
    static const std::vector<CliCommand> commands = BuildCommands();
    return commands;
}

// Compares the full name, so a two-word command is found only as "group second".
const CliCommand* FindCommand(const QString& name) {
    const auto& commands = CliCommands();
    const auto command = std::find_if(commands.begin(), commands.end(),
                                      [&](const CliCommand& c) { return c.Name == name; });
    return command == commands.end() ? nullptr : &*command;
}

QString GeneralHelp() {
    QString text =
        QStringLiteral("Użycie: velotar-cli POLECENIE [OPCJE] [ARGUMENTY]\n"
                       "Programowanie i odczyt modułu alarmowego GSM z wiersza poleceń.\n\n"
                       "Polecenia:\n");
    // The negative field width pads each name on the right up to NameWidth, which puts the
    // summaries in one column.
    for (const CliCommand& command : CliCommands())
        text += QStringLiteral("  %1%2\n").arg(command.Name, -NameWidth()).arg(command.Summary);
    text += QStringLiteral(
        "\n\"velotar-cli POLECENIE --help\" opisuje polecenie; --version podaje wersję.\n"
        "Kody wyjścia: 0 gotowe (i sprawdzone), 1 znaleziono różnice, 2 błędne\n"
        "wywołanie albo plik (nic nie wysłano do modułu), 3 błąd portu lub modułu.\n"
        "Polecenia rejestru obiektów: 1 brak dopasowania, 2 także nieznany albo\n"
        "niejednoznaczny obiekt i błąd rejestru.\n");
    return text;
}

QString GroupHelp(const QString& group) {
    QString text = QStringLiteral("Użycie: velotar-cli %1 POLECENIE [OPCJE] [ARGUMENTY]\n\n"
                                  "Polecenia:\n")
                       .arg(group);
    // Lists only the commands whose first word equals the group. Commands of their own have an
    // empty group and never match a real group.
    for (const CliCommand& command : CliCommands())
        if (GroupOf(command.Name) == group)
            text += QStringLiteral("  %1%2\n").arg(command.Name, -NameWidth()).arg(command.Summary);
    text += QStringLiteral("\n\"velotar-cli %1 POLECENIE --help\" opisuje polecenie.\n").arg(group);
    return text;
}

QString CommandHelp(const CliCommand& command) {
    QString text = QStringLiteral("Użycie: velotar-cli %1 [OPCJE]").arg(command.Name);
    if (!command.Arguments.isEmpty())
        text += u' ' + command.Arguments;
    text += QStringLiteral("\n%1\n\nOpcje:\n").arg(command.Description);
    for (const CliOption& option : command.Options) {
        // Options without a short name are indented four spaces, the width of "-p, ", so every
        // long name starts in the same column.
        QString head = option.Short.isEmpty()
                           ? QStringLiteral("    %1").arg(option.Name)
                           : QStringLiteral("%1, %2").arg(option.Short, option.Name);
        if (!option.Value.isEmpty())
            head += u' ' + option.Value;
        QString help = option.Help;
        // Each continuation line of a help text is indented 26 spaces: the two leading spaces plus
        // the 24-wide head column. A head longer than 24 is not cut, so it pushes its first help
        // line further right.
        help.replace(u'\n', QStringLiteral("\n                          "));
        QString required;
        if (option.Required)
            required = option.Instead.isEmpty()
                           ? QStringLiteral(" (wymagana)")
                           : QStringLiteral(" (wymagana, albo %1)").arg(option.Instead);
        // One arg() call: a help text may hold a path, and a path "%1".
        text += QStringLiteral("  %1%2%3\n").arg(head.leftJustified(24), help, required);
    }
    return text;
}

// Checks in this order: general help and version, the command or group, then the arguments left to
// right, then required options, then argument counts. The first problem found is returned as an
// Error.
CliParse ParseCommandLine(const QStringList& args) {
    if (args.isEmpty())
        return Refuse(QStringLiteral("nie podano polecenia"));
    const QString& first = args.front();
    // These are recognised only as the first word. After a command, --help gives that command's
    // help instead.
    if (first == u"--help" || first == u"-h" || first == u"help")
        return Show(CliParse::Kind::Help, GeneralHelp());
    if (first == u"--version")
        return Show(CliParse::Kind::Version, QString());

    const auto& commands = CliCommands();
    const CliCommand* command = FindCommand(first);
    qsizetype firstArgument = 1;
    // A group's command is named by two words: "site add".
    const bool group = std::any_of(commands.begin(), commands.end(),
                                   [&](const CliCommand& c) { return GroupOf(c.Name) == first; });
    // A word that is a command's full name wins over a group of the same name. The group path is
    // taken only when no command has that name.
    if (!command && group) {
        const QString second = args.size() > 1 ? args[1] : QString();
        if (second == u"--help" || second == u"-h")
            return Show(CliParse::Kind::Help, GroupHelp(first));
        // An empty second word, or one that is missing, gets the same refusal that points to the
        // group's help.
        if (second.isEmpty())
            return Refuse(QStringLiteral("polecenie %1 wymaga drugiego słowa; lista: velotar-cli "
                                         "%1 --help")
                              .arg(first));
        command = FindCommand(first + u' ' + second);
        if (!command)
            return Refuse(QStringLiteral("nieznane polecenie „%1 %2”").arg(first, second));
        // The arguments of a two-word command begin after both words.
        firstArgument = 2;
    }
    if (!command)
        return Refuse(QStringLiteral("nieznane polecenie %1").arg(Quoted(first)));

    CliParse parse;
    parse.What = CliParse::Kind::Run;
    parse.Command = command;
    parse.Request.Command = command->Name;
    bool optionsEnd = false;
    for (qsizetype i = firstArgument; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Words that do not start with '-' and a lone "-" become arguments. After "--", every word
        // does, even "--help".
        if (optionsEnd || !arg.startsWith(u'-') || arg == u"-") {
            parse.Request.Arguments << arg;
            continue;
        }
        if (arg == u"--") {
            optionsEnd = true;
            continue;
        }
        // --help returns the command's help the moment it is reached. An unknown option earlier on
        // the line has already been refused by then.
        if (arg == u"--help" || arg == u"-h")
            return Show(CliParse::Kind::Help, CommandHelp(*command));
        // --option=value as well as --option value.
        const qsizetype equals = arg.startsWith(u"--") ? arg.indexOf(u'=') : -1;
        const QString name = equals > 0 ? arg.left(equals) : arg;
        const CliOption* option = command->FindOption(name);
        if (!option)
            return Refuse(QStringLiteral("polecenie %1 nie zna opcji %2").arg(command->Name, name));
        // A flag given as "--flag=…" is refused. Each occurrence of a flag appends an empty entry,
        // so the option is recorded even though it carries no value.
        if (option->Value.isEmpty()) {
            if (equals > 0)
                return Refuse(QStringLiteral("opcja %1 nie przyjmuje wartości").arg(option->Name));
            parse.Request.Values[option->Name] << QString();
            continue;
        }
        QStringList values;
        // The "=" form works only when ValueCount is 1. Otherwise the next ValueCount words are
        // taken as they are, even when one of them starts with '-'. For example, at i=3 with
        // ValueCount 1 and five words, args[4] is taken; with only four words the option is
        // refused.
        if (equals > 0 && option->ValueCount == 1) {
            values << arg.mid(equals + 1);
        } else if (equals < 0 && i + option->ValueCount < args.size()) {
            for (int v = 0; v < option->ValueCount; ++v)
                values << args[++i];
        } else {
            return Refuse(
                QStringLiteral("opcja %1 wymaga wartości (%2)").arg(option->Name, option->Value));
        }
        for (const QString& value : values) {
            // "--output=" or an empty next word is refused unless MayBeEmpty is set. Every value
            // is appended, so a repeated option keeps all its values in order.
            if (value.isEmpty() && !option->MayBeEmpty)
                return Refuse(QStringLiteral("opcja %1 ma pustą wartość").arg(option->Name));
            parse.Request.Values[option->Name] << value;
        }
    }

    // Runs after every word is read, so required options may appear anywhere on the line. When
    // Instead is set, the option or its alternative satisfies the requirement.
    for (const CliOption& option : command->Options) {
        if (!option.Required || parse.Request.Has(option.Name))
            continue;
        if (option.Instead.isEmpty())
            return Refuse(QStringLiteral("polecenie %1 wymaga opcji %2 %3")
                              .arg(command->Name, option.Name, option.Value));
        if (!parse.Request.Has(option.Instead))
            return Refuse(QStringLiteral("polecenie %1 wymaga opcji %2 %3 albo %4")
                              .arg(command->Name, option.Name, option.Value, option.Instead));
    }
    // Counts are checked last. The surplus message quotes the first extra word: with MaxArguments
    // 1 and two arguments, it quotes Arguments.at(1).
    const qsizetype count = parse.Request.Arguments.size();
    if (count < command->MinArguments)
        return Refuse(QStringLiteral("polecenie %1 wymaga argumentu %2")
                          .arg(command->Name, command->Arguments));
    if (count > command->MaxArguments)
        return Refuse(
            QStringLiteral("polecenie %1: zbędny argument %2")
                .arg(command->Name, Quoted(parse.Request.Arguments.at(command->MaxArguments))));
    return parse;
}

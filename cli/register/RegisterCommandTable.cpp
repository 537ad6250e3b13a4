// The register's commands of velotar-cli, with their options and help.

#include "RegisterCommandTable.h"

#include "Commands.h"
#include "LocalRegister.h"
#include "PortMessages.h"

#include <QDir>

namespace {

// --json has no short form and no argument; its help ends with what the JSON replaces, as
// Json("tabeli") for a command that otherwise prints a table.
CliOption Json(const QString& what) {
    return {QStringLiteral("--json"), QString(), QString(),
            QStringLiteral("dokument JSON zamiast ") + what, false};
}

// A site's details, as add sets them and edit changes them. An empty
// value clears a detail (not the name, which a site always has).
CliOption Detail(const QString& name, const QString& value, const QString& help,
                 bool mayBeEmpty = true) {
    // The short form stays empty and the value placeholder names the argument; only --name and
    // --service-months pass mayBeEmpty false, since a site keeps its name and an empty month count
    // is no number.
    return {name, QString(), value, help, false, mayBeEmpty};
}

// withName is true only for site edit: site add takes the name as its positional NAZWA argument,
// so it gets no --name option.
std::vector<CliOption> Details(bool withName) {
    std::vector<CliOption> details;
    if (withName)
        details.push_back(Detail(QStringLiteral("--name"), QStringLiteral("NAZWA"),
                                 QStringLiteral("nowa nazwa obiektu (klient)"), false));
    details.push_back(Detail(QStringLiteral("--address"), QStringLiteral("TEKST"),
                             QStringLiteral("adres obiektu")));
    details.push_back(Detail(QStringLiteral("--sim"), QStringLiteral("NUMER"),
                             QStringLiteral("numer karty SIM modułu")));
    details.push_back(Detail(QStringLiteral("--notes"), QStringLiteral("TEKST"),
                             QStringLiteral("notatki o obiekcie")));
    // Without this option ChangeOf leaves serviceMonths unset, so add keeps SiteDetails' default
    // (the help says 12) and edit keeps the current interval.
    details.push_back(Detail(QStringLiteral("--service-months"), QStringLiteral("N"),
                             QStringLiteral("co ile miesięcy przegląd (bez opcji przy\n"
                                            "zakładaniu: 12; 0: bez przeglądów okresowych)"),
                             false));
    return details;
}

// The options every register command ends with.
std::vector<CliOption> WithRegister(std::vector<CliOption> options) {
    // Taking the vector by value lets each row pass a braced list straight in; the register and
    // help options go after the command's own.
    options.push_back(RegisterOption());
    options.push_back(HelpOption());
    return options;
}

// Every command that names one site shows this placeholder, and SiteMeaning is appended to its
// long help so the matching rule reads alike everywhere.
const QString SiteArgument = QStringLiteral("OBIEKT");
const QString SiteMeaning =
    QStringLiteral("OBIEKT to numer obiektu albo słowo, które pasuje do jednego obiektu.");

} // namespace

// Used by the program and read commands; SiteToRecord reads the value of this option to find the
// site it records to.
CliOption SiteOption() {
    CliOption site{QStringLiteral("--site"), QString(), SiteArgument,
                   QStringLiteral("zapisuje przebieg jako wersję tego obiektu\nw rejestrze (numer "
                                  "albo słowo z jego danych)"),
                   false};
    // A site is one module's: refused when the command serves several ports.
    site.OneModule = true;
    return site;
}

// DefaultPath is called while the help text is built, and toNativeSeparators shows it in the
// platform's own form, with backslashes on Windows.
CliOption RegisterOption() {
    // The window's register as it is on this computer, for this account.
    return {QStringLiteral("--register"), QString(), QStringLiteral("PLIK"),
            QStringLiteral("plik rejestru (bez niej: zmienna VELOTAR_REGISTER\nalbo rejestr okna, "
                           "%1)")
                .arg(QDir::toNativeSeparators(LocalRegister::DefaultPath())),
            false};
}

// Each row gives the command's words, its argument placeholder, the least and most positional
// arguments, a one-line and a long help, its options and the function that runs it.
void AddRegisterCommands(std::vector<CliCommand>& commands) {
    // RunSiteAdd reads Arguments.front() without checking, so this row must keep demanding exactly
    // one NAZWA argument.
    commands.push_back({
        QStringLiteral("site add"),
        QStringLiteral("NAZWA"),
        1,
        1,
        QStringLiteral("dodaje obiekt do rejestru i wypisuje jego numer"),
        QStringLiteral(
            "Dodaje do rejestru obiekt o nazwie NAZWA (zwykle nazwisko klienta)\n"
            "z podanymi danymi i wypisuje na stdout jego numer. Przegląd okresowy co 12\n"
            "miesięcy, chyba że --service-months mówi inaczej."),
        WithRegister(Details(false)),
        RunSiteAdd,
    });
    // Zero words are allowed: then the list is not narrowed, and RunSiteList keeps ExitDone even
    // when nothing is listed.
    commands.push_back({
        QStringLiteral("site list"),
        QStringLiteral("[SŁOWA...]"),
        0,
        CliCommand::Unlimited,
        QStringLiteral("wypisuje obiekty rejestru, także według słów"),
        QStringLiteral(
            "Wypisuje obiekty rejestru: numer, nazwę, adres, numer SIM, ostatnią zmianę\n"
            "i ostatni wynik. SŁOWA zawężają listę do obiektów, które mają każde z nich\n"
            "(początek słowa) w nazwie, adresie, numerze SIM, notatkach albo wśród\n"
            "numerów telefonów ostatniej wersji. Kod wyjścia 1, gdy żaden nie pasuje."),
        WithRegister({{QStringLiteral("--archived"), QString(), QString(),
                       QStringLiteral("obiekty w archiwum zamiast zwykłej listy"), false},
                      Json(QStringLiteral("tabeli"))}),
        RunSiteList,
    });
    // Read-only use: RunSiteShow opens the register for reading, so a mistyped --register never
    // creates a file.
    commands.push_back({
        QStringLiteral("site show"),
        SiteArgument,
        1,
        1,
        QStringLiteral("pokazuje dane obiektu i historię ich zmian"),
        QStringLiteral("Wypisuje dane obiektu, kto i kiedy go założył, jego ostatnią wersję\n"
                       "i każdą zmianę danych (kto, kiedy, co). ") +
            SiteMeaning,
        WithRegister({Json(QStringLiteral("opisu"))}),
        RunSiteShow,
    });
    // The only row with --name; the other details share add's options, where an empty value
    // clears.
    commands.push_back({
        QStringLiteral("site edit"),
        SiteArgument,
        1,
        1,
        QStringLiteral("zmienia dane obiektu (zachowuje poprzednie)"),
        QStringLiteral("Zmienia podane dane obiektu; pozostałe zostają. Poprzednie dane nie\n"
                       "znikają: każda zmiana to nowy stan w historii obiektu. Pusta wartość\n"
                       "czyści adres, numer SIM albo notatki. ") +
            SiteMeaning,
        WithRegister(Details(true)),
        RunSiteEdit,
    });
    // No options of its own; WithRegister({}) still adds --register and help.
    commands.push_back({
        QStringLiteral("site archive"),
        SiteArgument,
        1,
        1,
        QStringLiteral("przenosi obiekt do archiwum"),
        QStringLiteral("Przenosi obiekt do archiwum: znika ze zwykłej listy, a jego historia\n"
                       "zostaje (site list --archived). ") +
            SiteMeaning,
        WithRegister({}),
        RunSiteArchive,
    });
    // Unlimited arguments, each a file or a directory; unreadable files give a distinct exit while
    // the rest are imported, as the help says.
    commands.push_back({
        QStringLiteral("site import"),
        QStringLiteral("PLIK|KATALOG..."),
        1,
        CliCommand::Unlimited,
        QStringLiteral("zakłada obiekty z plików .zmk"),
        QStringLiteral("Każdy plik .zmk (z KATALOGU: każdy plik .zmk w nim) staje się obiektem\n"
                       "nazwanym jak plik, z jedną wersją \"zaimportowano z pliku\" z datą pliku.\n"
                       "Plik zaimportowany wcześniej jest pomijany. Kod wyjścia 2, gdy któregoś\n"
                       "pliku nie dało się odczytać (pozostałe są zaimportowane)."),
        WithRegister({}),
        RunSiteImport,
    });
    // Exactly two arguments, the site and the target directory, in that order.
    commands.push_back({
        QStringLiteral("site export"),
        SiteArgument + QStringLiteral(" KATALOG"),
        2,
        2,
        QStringLiteral("zapisuje wszystkie wersje obiektu w katalogu"),
        QStringLiteral("Zapisuje w KATALOGU (zakłada go, gdy go nie ma) każdą wersję obiektu jako\n"
                       "plik NNN-RRRR-MM-DD.zmk i historię obiektu jako historia.csv. ") +
            SiteMeaning,
        WithRegister({}),
        RunSiteExport,
    });
    // The .arg call fills %1 with the example port before SiteMeaning is appended, so
    // SiteMeaning's text is never scanned for placeholders.
    commands.push_back({
        QStringLiteral("history"),
        SiteArgument,
        1,
        1,
        QStringLiteral("historia wersji obiektu, różnice, jedna wersja do pliku"),
        QStringLiteral("Wypisuje każdą wersję konfiguracji obiektu, od najstarszej: numer, czas,\n"
                       "instalatora, co się stało, port i co się zmieniło od poprzedniej wersji.\n"
                       "--diff N M wypisuje różnice między wersjami N i M słowami okna; N albo M\n"
                       "może być modułem: port:%1 (kod wyjścia 1, gdy się różnią).\n"
                       "--get N -o PLIK zapisuje wersję N w pliku .zmk (bajt w bajt taki, jaki\n"
                       "zapisano) albo .json. ")
                    .arg(ExamplePortName()) +
            SiteMeaning,
        WithRegister(
            {Json(QStringLiteral("tabeli")),
             {QStringLiteral("--diff"), QString(), QStringLiteral("N M"),
              QStringLiteral("różnice między wersjami N i M (albo port:PORT)"), false, false, 2},
             {QStringLiteral("--get"), QString(), QStringLiteral("N"),
              QStringLiteral("wersja N do pliku podanego w -o"), false},
             {QStringLiteral("--output"), QStringLiteral("-o"), QStringLiteral("PLIK"),
              QStringLiteral("plik dla --get (.zmk albo .json), zapisywany\nw całości "
                             "albo wcale"),
              false},
             QuietOption()}),
        RunHistory,
    });
    // No positional arguments: the module comes from PortOption, which RunIdentify reads as
    // --port.
    commands.push_back({
        QStringLiteral("identify"),
        QString(),
        0,
        0,
        QStringLiteral("odczytuje moduł: czyją konfigurację zawiera"),
        QStringLiteral("Odczytuje ustawienia modułu i szuka w rejestrze obiektów, których wersję\n"
                       "moduł zawiera. Kod wyjścia 1, gdy żaden obiekt nie ma tej konfiguracji."),
        WithRegister({PortOption(), Json(QStringLiteral("zdań")), QuietOption()}),
        RunIdentify,
    });
}

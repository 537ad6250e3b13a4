// The visit commands of velotar-cli, with their options and help.

#include "VisitCommands.h"

#include "RegisterCommandTable.h"
#include "VisitRecords.h"

namespace {

// Placeholder shown for the site argument, shared by the four commands that take a site.
const QString SiteArgument = QStringLiteral("OBIEKT");
const QString SiteMeaning =
    QStringLiteral("OBIEKT to numer obiektu albo słowo, które pasuje do jednego obiektu.");

// Builds the --json switch: no short form, no value, and help ending with what it replaces.
CliOption Json(const QString& what) {
    return {QStringLiteral("--json"), QString(), QString(),
            QStringLiteral("dokument JSON zamiast ") + what, false};
}

// Builds a long option without a short form. The value placeholder is read as UTF-8 so Polish
// letters in it stay intact.
CliOption Option(const char* name, const char* value, const QString& help) {
    return {QString::fromLatin1(name), QString(), QString::fromUtf8(value), help, false};
}

// Appends the register option and then the help option after a command's own options, so those two
// always come last in its list.
std::vector<CliOption> WithRegister(std::vector<CliOption> options) {
    options.push_back(RegisterOption());
    options.push_back(HelpOption());
    return options;
}

} // namespace

void AddVisitCommands(std::vector<CliCommand>& commands) {
    // The run functions read Arguments.front(), and at(1) for protocol, without counting them
    // first. The two numbers after each placeholder must therefore keep matching it: one for
    // OBIEKT, two for OBIEKT N, none for visit due.
    commands.push_back({
        QStringLiteral("visit checklist"),
        SiteArgument,
        1,
        1,
        QStringLiteral("lista kontrolna przeglądu obiektu, z kluczami"),
        QStringLiteral("Wypisuje punkty przeglądu obiektu: wejścia, wejścia specjalne i wyjścia\n"
                       "w użyciu (z tym, co ma się stać), CLIP, raport okresowy i programowanie\n"
                       "SMS-em, gdy są włączone, oraz punkty każdego przeglądu: zasilanie,\n"
                       "akumulator, karta SIM, antena, obudowa. Lista pochodzi z ostatniej\n"
                       "wersji konfiguracji obiektu; klucz punktu podaje visit add --item. ") +
            SiteMeaning,
        WithRegister({Json(QStringLiteral("listy"))}),
        RunVisitChecklist,
    });
    // PortOption is reused for visit add but made not required, with its Instead list emptied and
    // its own help. A visit can then be recorded without reading any module.
    CliOption port = PortOption();
    port.Required = false;
    port.Instead.clear();
    port.Help = QStringLiteral("odczytuje moduł i sprawdza, czy zawiera\nwersję obiektu "
                               "(odczyt zapisuje się\njako nowa wersja)");
    // The help says --item may repeat. VisitArgumentsOf reads every value through request.Values,
    // and CheckItems refuses the same key twice.
    CliOption item = Option("--item", "KLUCZ=WYNIK",
                            QStringLiteral("wynik punktu: ok, usterka[:OPIS] albo brak;\n"
                                           "można podać wiele razy"));
    // The exit-code promises in this help are kept by RunVisitAdd and ReadForVisit, so a change to
    // either must be mirrored in this text.
    commands.push_back({
        QStringLiteral("visit add"),
        SiteArgument,
        1,
        1,
        QStringLiteral("zapisuje przegląd obiektu"),
        QStringLiteral(
            "Zapisuje w rejestrze przegląd obiektu: rodzaj, datę (bez --date: dziś), wynik\n"
            "każdego punktu listy kontrolnej (niepodane: \"nie sprawdzono\"), zmierzone\n"
            "napięcia i uwagi. Z --port odczytuje moduł i zapisuje, czy zawiera wersję\n"
            "obiektu. Zły klucz, wynik, napięcie albo data: kod wyjścia 2 i nic nie zapisano.\n"
            "Kod wyjścia 1, gdy moduł różni się od wersji obiektu, 3, gdy nie dał się\n"
            "odczytać; przegląd zapisuje się w obu przypadkach. ") +
            SiteMeaning,
        WithRegister(
            {Option("--kind", "RODZAJ", QStringLiteral("okresowy (bez opcji), serwis albo montaz")),
             Option("--date", "RRRR-MM-DD", QStringLiteral("dzień przeglądu")), port, item,
             Option("--supply", "V", QStringLiteral("napięcie zasilania (np. 13,8)")),
             Option("--battery", "V", QStringLiteral("napięcie akumulatora")),
             Option("--notes", "TEKST", QStringLiteral("uwagi do przeglądu")), QuietOption()}),
        RunVisitAdd,
    });
    // Besides the register and help options, visit list takes only the JSON switch.
    commands.push_back({
        QStringLiteral("visit list"),
        SiteArgument,
        1,
        1,
        QStringLiteral("przeglądy obiektu"),
        QStringLiteral("Wypisuje przeglądy obiektu od najstarszego: numer, datę, rodzaj,\n"
                       "instalatora, wynik i sprawdzenie konfiguracji. ") +
            SiteMeaning,
        WithRegister({Json(QStringLiteral("tabeli"))}),
        RunVisitList,
    });
    // RunVisitProtocol passes --output on to the report program as given, and --company only when
    // it is present.
    commands.push_back({
        QStringLiteral("visit protocol"),
        SiteArgument + QStringLiteral(" N"),
        2,
        2,
        QStringLiteral("protokół przeglądu N (PDF, A4)"),
        QStringLiteral(
            "Zapisuje protokół przeglądu N obiektu jako PDF na stronach A4: kto i kiedy,\n"
            "lista kontrolna z wynikami, pomiary, sprawdzenie konfiguracji, wynik,\n"
            "następny przegląd i miejsca na podpisy instalatora i klienta. ") +
            SiteMeaning,
        WithRegister(
            {{QStringLiteral("--output"), QStringLiteral("-o"), QStringLiteral("PLIK"),
              QStringLiteral("plik protokołu (.pdf), zapisywany w całości\nalbo wcale"), true},
             Option("--company", "NAZWA", QStringLiteral("firma instalatora w protokole"))}),
        RunVisitProtocol,
    });
    // DefaultDueWithinDays feeds both this help text and the --within default in RunVisitDue, so
    // the printed default follows the constant.
    commands.push_back({
        QStringLiteral("visit due"),
        QString(),
        0,
        0,
        QStringLiteral("obiekty, którym przypada przegląd"),
        QStringLiteral(
            "Wypisuje obiekty po terminie przeglądu i te, którym przegląd przypada\n"
            "w ciągu %1 dni (--within), od najpilniejszego. Następny przegląd to\n"
            "ostatni przegląd okresowy (bez niego: pierwsza wersja) plus okres obiektu\n"
            "(site edit --service-months). --ics zapisuje je jako kalendarz (iCalendar).")
            .arg(DefaultDueWithinDays),
        WithRegister(
            {Option("--within", "DNI",
                    QStringLiteral("ile dni naprzód (bez opcji: %1)").arg(DefaultDueWithinDays)),
             Json(QStringLiteral("tabeli")),
             Option("--ics", "PLIK",
                    QStringLiteral("kalendarz przeglądów (.ics) dla kalendarza\n"
                                   "instalatora, zapisywany w całości albo wcale"))}),
        RunVisitDue,
    });
}

// velotar-cli server, sync and resolve: the team's register from the
// command line. Failures of the server (out of reach, a refused login, no
// encryption where it is required, a newer Velotar's schema) end with
// ExitServer and the installer's message; the register on this computer
// is left as it was.

#include "ServerCommands.h"

#include "CliArguments.h"
#include "CliExit.h"
#include "CliOutput.h"
#include "LocalRegister.h"
#include "RegisterCommandTable.h"
#include "RegisterOpening.h"
#include "RegisterSentences.h"
#include "SiteConflictWords.h"
#include "SyncSentences.h"
#include "TeamServer.h"
#include "TeamSync.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

using RegisterSentences::Quoted;

namespace {

// The --server option with a POŁĄCZENIE value. The server command passes required true, and sync
// passes false because its help says the register remembers a server given once.
CliOption ServerOption(bool required, const QString& help) {
    return {QStringLiteral("--server"), QString(), QStringLiteral("POŁĄCZENIE"), help, required};
}

// Only the BadConnection fault counts as bad input. Every other server fault ends with ExitServer.
int ServerExit(const ServerError& error) {
    return error.fault == ServerFault::BadConnection ? ExitBadInput : ExitServer;
}

// Sends the message to the error output and hands the status back, so a caller can end with a
// single "return Fail(...)".
int Fail(CliOutput& output, const std::string& message, int status) {
    output.Error(QString::fromStdString(message));
    return status;
}

// Asks for every site with an empty filter and keeps those marked conflicting, in the register's
// order. If the listing fails, the result is empty, so status and sync then show no conflicts
// instead of failing.
std::vector<int> ConflictingSites(LocalRegister& reg) {
    std::vector<int> sites;
    if (auto all = reg.Sites({}, SiteFilter::All))
        for (const SiteSummary& site : *all)
            if (site.conflicting)
                sites.push_back(site.number);
    return sites;
}

int RunServer(const CliRequest& request, CliOutput& output) {
    // The command table allows one or two arguments. Anything other than init or add-installer
    // falls through to the unknown-command error at the end.
    const QString what = request.Arguments.value(0);
    const QString server = request.Value(QStringLiteral("--server"));
    if (what == u"init") {
        // init takes only the connection, so a second argument is refused before any connection is
        // tried.
        if (request.Arguments.size() != 1)
            return Fail(output, "velotar-cli server init: zbędny argument", ExitBadInput);
        auto done = TeamServer::Init(server);
        if (!done)
            return Fail(output, done.error(), ServerExit(done.failure()));
        // fromVersion is the schema version found before Init. 0 means nothing existed, so the
        // schema and role were created. A lower version, e.g. 2 against 3, means it was upgraded.
        // Anything else means it was already current.
        output.Result(done->fromVersion == 0
                          ? QStringLiteral("Utworzono rejestr zespołu (schemat velotar, wersja %1) "
                                           "i rolę velotar_installer; serwer: %2.")
                                .arg(QString::number(TeamServer::SchemaVersion),
                                     done->identity)
                      : done->fromVersion < TeamServer::SchemaVersion
                          ? QStringLiteral("Uaktualniono rejestr zespołu z wersji %1 do %2.")
                                .arg(done->fromVersion)
                                .arg(TeamServer::SchemaVersion)
                          : QStringLiteral("Rejestr zespołu jest aktualny (wersja %1).")
                                .arg(TeamServer::SchemaVersion));
        return ExitDone;
    }
    if (what == u"add-installer") {
        const QString login = request.Arguments.value(1);
        if (login.isEmpty())
            return Fail(output, "velotar-cli server add-installer: podaj nazwę logowania",
                        ExitBadInput);
        // Without --password-stdin the password stays empty as an optional and AddInstaller gets
        // none. With the flag, only the first line of stdin is taken.
        std::optional<QString> password;
        if (request.Has(QStringLiteral("--password-stdin"))) {
            QTextStream in(stdin);
            password = in.readLine();
            // The password is checked before connecting, so an empty line is refused without
            // touching the server.
            if (password->isEmpty())
                return Fail(output, "Nie podano hasła na standardowym wejściu.", ExitBadInput);
        }
        auto connected = TeamServer::Connect(server);
        if (!connected)
            return Fail(output, connected.error(), ServerExit(connected.failure()));
        if (ServerStatus added = (*connected)->AddInstaller(login, password); !added)
            return Fail(output, added.error(), ServerExit(added.failure()));
        output.Result(
            QStringLiteral("Instalator %1 może logować się do rejestru zespołu.").arg(login));
        return ExitDone;
    }
    // The unknown word is quoted in the message, so an empty or blank argument is still visible.
    return Fail(output,
                QStringLiteral("velotar-cli server: nieznane polecenie %1 (init albo "
                               "add-installer)")
                    .arg(Quoted(what))
                    .toStdString(),
                ExitBadInput);
}

// Reports only what the local register holds about its link and never contacts the server. Failing
// to read the link ends with ExitServer.
int RunStatus(LocalRegister& reg, bool json, CliOutput& output) {
    auto link = reg.Link();
    if (!link)
        return Fail(output, link.error(), ExitServer);
    const std::vector<int> conflicting = ConflictingSites(reg);
    // The JSON carries just the numbers of conflicting sites. A register that never synced has an
    // invalid lastSync, which gives null for last_sync. The indented document is trimmed of its
    // trailing newline.
    if (json) {
        QJsonArray sites;
        for (int site : conflicting)
            sites.append(site);
        const QJsonObject status{{QStringLiteral("server"), link->server},
                                 {QStringLiteral("last_sync"),
                                  link->lastSync.isValid()
                                      ? QJsonValue(link->lastSync.toString(Qt::ISODateWithMs))
                                      : QJsonValue()},
                                 {QStringLiteral("waiting"), link->waiting},
                                 {QStringLiteral("refused"), link->refused},
                                 {QStringLiteral("conflicting_sites"), sites}};
        output.Result(
            QString::fromUtf8(QJsonDocument(status).toJson(QJsonDocument::Indented)).trimmed());
        return ExitDone;
    }
    // An unset server is shown as a placeholder rather than an empty value.
    output.Result(
        QStringLiteral("Serwer: %1")
            .arg(link->server.isEmpty() ? QStringLiteral("(nie ustawiony)") : link->server));
    output.Result(
        QStringLiteral("Ostatnia synchronizacja: %1").arg(SyncSentences::LastSync(link->lastSync)));
    output.Result(QStringLiteral("Czeka na wysłanie: %1").arg(link->waiting));
    // The refused line appears only when there is something refused. After it, each conflicting
    // site is described in full.
    if (link->refused > 0)
        output.Result(QStringLiteral("Odrzucone przez serwer: %1").arg(link->refused));
    for (int site : conflicting)
        SayConflict(reg, site, output);
    return ExitDone;
}

int RunSync(const CliRequest& request, CliOutput& output) {
    // With --status the register is opened read-only and no sync happens. A real sync opens it for
    // writing.
    const bool status = request.Has(QStringLiteral("--status"));
    std::unique_ptr<LocalRegister> reg =
        OpenRegister(request, output, status ? RegisterUse::Read : RegisterUse::Write);
    if (!reg)
        return ExitBadInput;
    if (status)
        return RunStatus(*reg, request.Has(QStringLiteral("--json")), output);
    output.Step(QStringLiteral("Synchronizacja z serwerem rejestru…"));
    SyncOptions options;
    options.server = request.Value(QStringLiteral("--server"));
    // A long pull shows its course on a terminal; a pipe reads the result alone.
    options.progress = [&output](qint64 fetched, qint64 total) {
        // The percentage divides by the total clamped to at least 1, so a zero total cannot divide
        // by zero. For example, 30 of 120 gives 25, and 0 of 0 gives 0.
        output.Bar(SyncSentences::Fetching(fetched, total),
                   static_cast<int>(fetched * 100 / std::max<qint64>(total, 1)));
    };
    auto report = SyncWithServer(*reg, options);
    // The bar is closed before any warning, error or result is said, on success and on failure
    // alike.
    output.EndBar();
    if (!report) {
        // When the server is out of reach, a warning first says how many entries still wait, read
        // again from the local register. The error and its exit code follow either way.
        if (ServerOutOfReach(report.failure()))
            if (auto link = reg->Link())
                output.Warning(SyncSentences::OutOfReach(link->waiting));
        return Fail(output, report.error(), ServerExit(report.failure()));
    }
    if (report->startedOver)
        output.Warning(QStringLiteral("Serwer rejestru jest nowy dla tego rejestru albo "
                                      "odtworzony z kopii: wysłano wszystkie zapisy ponownie."));
    // Refused entries become warnings only. The sync itself still ends with ExitDone.
    for (const SyncNotice& notice : report->refused)
        output.Warning(notice.message);
    output.Result(QStringLiteral("%1 (wysłano %2, pobrano %3)")
                      .arg(SyncSentences::Synced(report->finished), QString::number(report->sent),
                           QString::number(report->received)));
    // Conflicts are listed again after the sync, so those brought in by this pull are shown too.
    for (int site : ConflictingSites(*reg))
        SayConflict(*reg, site, output);
    return ExitDone;
}

int RunResolve(const CliRequest& request, CliOutput& output) {
    // The site is found from argument 0. The register is opened for writing even when the command
    // only shows the conflict.
    std::optional<SiteTarget> target =
        OpenAtSite(request, output, RegisterUse::Write, request.Arguments.value(0));
    if (!target)
        return ExitBadInput;
    LocalRegister* const reg = target->reg.get();
    const SiteSummary* const site = &target->site;
    // With only the site given, nothing changes. No conflict gives ExitDone, while a shown
    // conflict gives ExitDifferences, which a script can test for.
    if (request.Arguments.size() < 2) {
        if (!site->conflicting) {
            output.Result(RegisterSentences::NoConflict(*site));
            return ExitDone;
        }
        SayConflict(*reg, site->number, output);
        return ExitDifferences;
    }
    // The ok flag tells a non-number from a literal 0. For example, "abc" fails here, while "0"
    // goes on to ResolveSite.
    bool number = false;
    const int keep = request.Arguments.value(1).toInt(&number);
    if (!number)
        return Fail(output,
                    QStringLiteral("%1 nie jest numerem rewizji.")
                        .arg(Quoted(request.Arguments.value(1)))
                        .toStdString(),
                    ExitBadInput);
    // Whether keep names one of the competing revisions is decided by ResolveSite. Its refusal
    // ends with ExitBadInput.
    auto resolved = reg->ResolveSite(site->number, keep);
    if (!resolved)
        return Fail(output, resolved.error(), ExitBadInput);
    output.Result(RegisterSentences::Resolved(*resolved, keep));
    return ExitDone;
}

} // namespace

// Each entry gives name, argument synopsis, the least and most positional arguments, summary, long
// help, options and handler. Server takes 1 to 2 arguments, sync none, and resolve 1 to 2.
void AddServerCommands(std::vector<CliCommand>& commands) {
    commands.push_back({
        QStringLiteral("server"),
        QStringLiteral("init | add-installer LOGIN"),
        1,
        2,
        QStringLiteral("zakłada rejestr zespołu na serwerze PostgreSQL"),
        QStringLiteral("Dla administratora serwera. „server init” tworzy albo uaktualnia schemat\n"
                       "velotar i rolę velotar_installer (może dodawać i czytać wpisy, nie może\n"
                       "ich zmieniać ani usuwać). „server add-installer LOGIN” dodaje login\n"
                       "instalatora; hasło z --password-stdin. POŁĄCZENIE to napis połączenia\n"
                       "libpq, URI (postgresql://…) albo usługa (service=firma); sslmode z niego\n"
                       "obowiązuje. Hasła jak w libpq: ~/.pgpass, PGPASSWORD. Kod wyjścia 3:\n"
                       "serwer nieosiągalny albo odmówił."),
        {ServerOption(true, QStringLiteral("serwer jako administrator")),
         {QStringLiteral("--password-stdin"), QString(), QString(),
          QStringLiteral("hasło nowego instalatora z pierwszego wiersza\nstandardowego wejścia"),
          false},
         HelpOption()},
        RunServer,
    });
    // --json is read by RunSync only in the --status branch, so without --status it has no effect.
    commands.push_back({
        QStringLiteral("sync"),
        QString(),
        0,
        0,
        QStringLiteral("synchronizuje rejestr obiektów z serwerem zespołu"),
        QStringLiteral(
            "Wysyła na serwer zespołu to, co zapisano w rejestrze tego komputera, i pobiera\n"
            "to, co zapisali inni. Serwer podany raz (--server) rejestr zapamiętuje (bez\n"
            "hasła). Dane obiektu zmienione na dwóch komputerach bez połączenia są\n"
            "„sprzeczne dane”: obie wersje są pokazane, wybiera się jedną poleceniem\n"
            "resolve. --status pokazuje serwer, ostatnią synchronizację i to, co czeka,\n"
            "bez łączenia się. Kod wyjścia 3: serwer nieosiągalny albo odmówił; rejestr\n"
            "pozostaje bez zmian i działa dalej."),
        {ServerOption(false, QStringLiteral("serwer zespołu (zapamiętany potem w rejestrze)")),
         RegisterOption(),
         {QStringLiteral("--status"), QString(), QString(),
          QStringLiteral("stan synchronizacji zamiast niej"), false},
         {QStringLiteral("--json"), QString(), QString(),
          QStringLiteral("ze --status: dokument JSON"), false},
         QuietOption(),
         HelpOption()},
        RunSync,
    });
    // Resolve takes only the register option and help. REWIZJA is optional, as its bounds of 1 to
    // 2 arguments allow.
    commands.push_back({
        QStringLiteral("resolve"),
        QStringLiteral("OBIEKT [REWIZJA]"),
        1,
        2,
        QStringLiteral("wybiera jedne z danych obiektu zmienionych na dwóch komputerach"),
        QStringLiteral("Bez REWIZJI pokazuje sprzeczne dane obiektu (numer albo słowa z nazwy)\n"
                       "słowami: co zawiera każda z rywalizujących rewizji (kod wyjścia 1, gdy są\n"
                       "sprzeczne). Z REWIZJĄ zachowuje jej dane jako nową rewizję obiektu, która\n"
                       "trafi do innych przy synchronizacji."),
        {RegisterOption(), HelpOption()},
        RunResolve,
    });
}

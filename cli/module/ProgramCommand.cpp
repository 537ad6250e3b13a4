// velotar-cli program: a configuration into the module, verified.

#include "CliArguments.h"
#include "CliExit.h"
#include "CliOutput.h"
#include "CommandInput.h"
#include "Commands.h"
#include "ConfigFile.h"
#include "CsvLog.h"
#include "ModuleSession.h"
#include "PortChoice.h"
#include "ProgramModule.h"
#include "Refusals.h"
#include "RegisterSentences.h"
#include "SiteRecording.h"
#include "TextSetting.h"
#include "Workbench.h"

#include <QDir>

#include <memory>

using RegisterSentences::Quoted;

namespace {

// One port's programming among several: the plan with the port's name,
// kept by the job for as long as the port works.
ModuleJob ProgrammingJob(const ProgramPlan& common, const QString& port) {
    // Each port gets its own copy of the shared plan, held by a shared pointer that both lambdas
    // capture. ProgramJobFor keeps a reference to the plan, so the copy must live as long as the
    // job, and each port's copy differs from the others only in PortName.
    auto plan = std::make_shared<ProgramPlan>(common);
    plan->PortName = port;
    return {
        [plan](ModuleSession& session, CliOutput& output) {
            // Starts programming without waiting for it; the end comes back through the second
            // lambda with the run's result.
            return session.StartProgram(plan->PortName, ProgramJobFor(output, *plan));
        },
        [plan](ModuleSession& session, CliOutput& output, const TRunResult& result) {
            const ModuleOutcome outcome =
                ProgrammingOutcome(output, *plan, result, session.ProgrammingDoneLine());
            // Same order as the single-port path at the end of RunProgram: the outcome is judged,
            // the session released, then the log line written.
            session.Release();
            LogModule(output, *plan, outcome);
            return outcome;
        },
    };
}

} // namespace

int RunProgram(const CliRequest& request, CliOutput& output) {
    ProgramPlan plan;
    // The first argument is the configuration file. Verification is on unless --no-verify is
    // given, and an empty --backup or --log value turns that step off.
    plan.FilePath = request.Arguments.front();
    plan.Verify = !request.Has(QStringLiteral("--no-verify"));
    plan.BackupDir = request.Value(QStringLiteral("--backup"));
    plan.LogPath = request.Value(QStringLiteral("--log"));

    std::optional<Configuration> configuration = LoadInput(request, output, plan.FilePath);
    if (!configuration)
        return ExitBadInput;
    // This site's fields over the template, in the order given.
    for (const QString& assignment : request.Values.value(QStringLiteral("--set"))) {
        // The first assignment that fails stops the command with ExitBadInput, before any port is
        // opened.
        const Status set = Catalogue::SetFromAssignment(*configuration, assignment.toStdString());
        if (!set) {
            output.Error(QStringLiteral("--set %1: %2").arg(assignment, FromUtf8(set.error())));
            return ExitBadInput;
        }
    }
    // The window's refusals, before anything is sent: a short PIN tried on
    // the SIM card can lock it.
    const auto refusals = Catalogue::RefusalsBeforeProgramming(*configuration);
    // Every refusal is printed, not only the first, so the installer can correct them all at once.
    for (const Catalogue::Refusal& refused : refusals)
        output.Error(
            QStringLiteral("%1 (%2)").arg(FromUtf8(refused.message), FromUtf8(refused.key)));
    if (!refusals.empty())
        return ExitBadInput;
    if (!AcceptWindowValues(request, output, *configuration,
                            QStringLiteral("nic nie wysłano do modułu")))
        return ExitBadInput;
    // mkpath also creates missing parent folders, and it succeeds when the folder already exists.
    if (!plan.BackupDir.isEmpty() && !QDir().mkpath(plan.BackupDir)) {
        output.Error(
            QStringLiteral("Nie można utworzyć folderu kopii %1.").arg(Quoted(plan.BackupDir)));
        return ExitBadInput;
    }
    if (!plan.LogPath.isEmpty())
        if (const QString problem = CheckLogPath(plan.LogPath); !problem.isEmpty()) {
            output.Error(problem);
            return ExitBadInput;
        }
    plan.Settings = configuration->settings;
    // The image is packed once here; with several ports, each job's copy of the plan carries it
    // unchanged.
    SettingsToImage(plan.Settings, plan.Image);
    const PortChoice ports = ChoosePorts(request, output);
    if (ports.Refused)
        return ports.Refused;
    // With one port this is the port; with several, ProgrammingJob overwrites PortName in each
    // port's copy.
    plan.PortName = ports.Ports.front();

    // The site and its register, before anything is sent: a module of a
    // batch is each time another site's.
    std::optional<SiteTarget> site;
    if (request.Has(QStringLiteral("--site"))) {
        if (request.Has(QStringLiteral("--repeat"))) {
            output.Error(QStringLiteral("velotar-cli: --site zapisuje jeden moduł jako wersję "
                                        "obiektu; z --repeat każdy moduł byłby innym obiektem."));
            return ExitBadInput;
        }
        site = SiteToRecord(request, output);
        if (!site)
            return ExitBadInput;
    }

    // Several ports run side by side under the Workbench, whose Run gives the command's exit; the
    // site is recorded only on the single-port path below.
    if (ports.Several)
        return Workbench(
                   ports.Ports, [&](const QString& port) { return ProgrammingJob(plan, port); },
                   request.Has(QStringLiteral("--repeat")), output)
            .Run();
    ModuleSession session(output);
    // A single port with --repeat; --site was refused together with --repeat above, so no register
    // entry is made here.
    if (request.Has(QStringLiteral("--repeat")))
        return RunBatch(session, output, plan);
    const ModuleOutcome outcome = ProgramModule(session, output, plan);
    session.Release();
    LogModule(output, plan, outcome);
    // The register gets the outcome whatever it was, after the log line has been written.
    if (site)
        RecordProgramming(*site, output, plan.PortName, *configuration, outcome);
    return outcome.Exit;
}

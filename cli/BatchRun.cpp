// velotar-cli program --repeat: one module after another.

#include "CliExit.h"
#include "CliOutput.h"
#include "ModuleSession.h"
#include "NextModuleWait.h"
#include "ProgramModule.h"
#include "TComPort.h"

#include <algorithm>

// Programs modules one after another until the wait returns anything but Next, so the module just
// finished is always counted and summarised before the batch ends. Only ExitLineFailed and
// ExitDifferences change the returned status. For example, outcomes Done, Differences, Done give
// ExitDifferences, and a later LineFailed gives ExitLineFailed, which a following Differences
// cannot lower.
int RunBatch(ModuleSession& session, CliOutput& output, const ProgramPlan& plan) {
    // The wait is built once, on the plan's port device, so it can notice the adapter being
    // unplugged and plugged back between modules.
    NextModuleWait wait(TComPort::DevicePath(plan.PortName), output);
    int modules = 0;
    int good = 0;
    int differing = 0;
    int failed = 0;
    int exit = ExitDone;
    for (;;) {
        ++modules;
        output.Step(QStringLiteral("Moduł %1:").arg(modules));
        const ModuleOutcome outcome = ProgramModule(session, output, plan);
        // The adapter may be pulled out now, or the port used by another program.
        session.Release();
        LogModule(output, plan, outcome);
        output.Result(QStringLiteral("Moduł %1: %2").arg(modules).arg(outcome.Result));
        switch (outcome.Exit) {
        case ExitDone:
            ++good;
            break;
        case ExitDifferences:
            ++differing;
            break;
        default:
            ++failed;
            break;
        }
        // A failure outweighs differences, differences outweigh success.
        if (outcome.Exit == ExitLineFailed || (outcome.Exit == ExitDifferences && exit == ExitDone))
            exit = outcome.Exit;

        const QString prompt =
            QStringLiteral("Podłącz następny moduł i naciśnij Enter albo odłącz i podłącz "
                           "adapter; Ctrl+C lub koniec wejścia kończy.");
        if (wait.Wait(prompt) != NextModuleWait::Event::Next)
            break;
    }
    // Every module falls into exactly one of the three counts, so good, differing and failed
    // always add up to modules.
    output.Result(
        QStringLiteral("Podsumowanie: modułów %1, poprawnie %2, z różnicami %3, nieudanych %4.")
            .arg(modules)
            .arg(good)
            .arg(differing)
            .arg(failed));
    return exit;
}

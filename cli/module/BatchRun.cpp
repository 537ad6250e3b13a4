// velotar-cli program --repeat on one port: one module after another.

#include "CliExit.h"
#include "CliOutput.h"
#include "ModuleSession.h"
#include "ModuleTally.h"
#include "NextModuleWait.h"
#include "ProgramModule.h"
#include "TComPort.h"

int RunBatch(ModuleSession& session, CliOutput& output, const ProgramPlan& plan) {
    NextModuleWait wait(TComPort::DevicePath(plan.PortName), output);
    ModuleTally tally;
    for (;;) {
        const int module = tally.Modules + 1;
        output.Step(QStringLiteral("Moduł %1:").arg(module));
        const ModuleOutcome outcome = ProgramModule(session, output, plan);
        // The adapter may be pulled out now, or the port used by another program.
        session.Release();
        LogModule(output, plan, outcome);
        output.Result(QStringLiteral("Moduł %1: %2").arg(module).arg(outcome.Result));
        tally.Add(outcome.Exit);

        const QString prompt =
            QStringLiteral("Podłącz następny moduł i naciśnij Enter albo odłącz i podłącz "
                           "adapter; Ctrl+C lub koniec wejścia kończy.");
        if (wait.Wait(prompt) != NextModuleWait::Event::Next)
            break;
    }
    output.Result(QStringLiteral("Podsumowanie: %1.").arg(tally.Text()));
    return tally.Exit;
}

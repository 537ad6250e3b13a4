#pragma once
// Programming one module for velotar-cli, alone or as one of a batch: the
// backup before, the programming, the verification after, the report of
// it on stdout and the line of the CSV log.

#include "TTransferRunner.h"
#include "Udecl.h"
#include "Verification.h"
#include "VersionEvent.h"

#include <QString>
#include <QStringList>

#include <optional>

class CliOutput;
class ModuleSession;
struct TVerificationReport;

// What the installer asked for, checked before any port was opened.
struct ProgramPlan {
    QString PortName;
    QString FilePath;
    TSettings Settings{}; // the file's settings with the --set changes
    TDeviceImage Image{}; // packed from Settings
    bool Verify = true;
    QString BackupDir; // empty: no backup
    QString LogPath;   // empty: no log
};

struct ModuleOutcome {
    int Exit = 0;   // as the command would exit for this module alone
    QString Result; // one word for the log: "zweryfikowano", "zaprogramowano", "różnice", "błąd"
    QStringList Details; // the differences, or why it failed
    // What the register records of it (program --site): what happened, none
    // when nothing was programmed (the backup before failed, the port did not
    // open); the image the module holds after it, as far as the line told;
    // a failed check's differences.
    std::optional<VersionEvent> Event = std::nullopt;
    std::optional<TDeviceImage> ModuleImage = std::nullopt;
    std::optional<Catalogue::Verification> Check = std::nullopt;
};

// Programs the module on plan.PortName and waits for the end.
ModuleOutcome ProgramModule(ModuleSession& session, CliOutput& output, const ProgramPlan& plan);

// The two halves of ProgramModule, for a port that runs beside others: the
// job to start (its backup, if asked, written by the window's writer and
// said on output), and what its end means, the reasons of a failure and the
// verification said on output. plan and output must outlive the job.
TProgramJob ProgramJobFor(CliOutput& output, const ProgramPlan& plan);
ModuleOutcome ProgrammingOutcome(CliOutput& output, const ProgramPlan& plan,
                                 const TRunResult& result, const QString& programmingDone);

// A module that failed for these reasons (already said on stderr).
ModuleOutcome FailedOutcome(const QStringList& reasons);

// A verification's verdict and differences said on output, as a module's outcome.
ModuleOutcome VerificationOutcome(CliOutput& output, const TVerificationReport& report);

// Adds the module's line to the plan's log, if it has one; a log that cannot
// be written is said on stderr and changes nothing else.
void LogModule(CliOutput& output, const ProgramPlan& plan, const ModuleOutcome& outcome);

// --repeat: one module after another until Ctrl+C or the end of input.
int RunBatch(ModuleSession& session, CliOutput& output, const ProgramPlan& plan);

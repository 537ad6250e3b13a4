// velotar-cli read: the module's configuration into a file; with several
// ports, each module into a file of its port's name in one folder.

#include "CliArguments.h"
#include "CliExit.h"
#include "CliOutput.h"
#include "CommandInput.h"
#include "Commands.h"
#include "ConfigFile.h"
#include "ModuleSession.h"
#include "PortChoice.h"
#include "ProgramModule.h"
#include "RegisterSentences.h"
#include "SiteRecording.h"
#include "Workbench.h"

#include <QDir>
#include <QFileInfo>

using RegisterSentences::Quoted;

namespace {

// Saved as the module holds it, values the window would not take included:
// the installer hears of them, nothing is changed.
Configuration ReadConfiguration(const CliRequest& request, CliOutput& output,
                                const TDeviceImage& image, const TUserNotes& notes) {
    // The image, plus the notes from --notes or empty ones, makes the configuration. Values the
    // window would refuse are reported by AcceptWindowValues, and its verdict is ignored so that
    // the read is still saved.
    Configuration read = Configuration::FromModule(image, notes);
    AcceptWindowValues(request, output, read);
    return read;
}

// The reason it could not be saved, or nothing.
QString SaveRead(CliOutput& output, const Configuration& read, const QString& path) {
    // The error goes to stderr and also back to the caller, which in a Workbench job turns it into
    // the module's failure reason.
    if (const Status saved = SaveConfigurationFile(path, read); !saved) {
        output.Error(FromUtf8(saved.error()));
        return FromUtf8(saved.error());
    }
    output.Result(QStringLiteral("Ustawienia modułu zapisane w pliku %1").arg(path));
    return QString();
}

// With several ports -o names a folder (made when missing): a text that
// ends with '/' or an existing folder.
bool NamesAFolder(const QString& path) {
    // "odczyty/" names a folder by its trailing slash even before the folder exists; "odczyty"
    // names one only if it already exists as a folder.
    return path.endsWith(u'/') || QFileInfo(path).isDir();
}

} // namespace

int RunRead(const CliRequest& request, CliOutput& output) {
    const QString outputPath = request.Value(QStringLiteral("--output"));
    const bool several = SeveralPorts(request);
    // Checked before any port is opened, so a wrong -o costs no module read.
    if (several && !NamesAFolder(outputPath)) {
        output.Error(QStringLiteral("velotar-cli: z kilkoma portami -o podaje folder (np. "
                                    "odczyty/), w którym każdy port dostaje swój plik .zmk; "
                                    "%1 nim nie jest.")
                         .arg(Quoted(outputPath)));
        return ExitBadInput;
    }
    // With one port -o names a file, and its path is checked in advance.
    if (!several)
        if (const QString problem = CheckOutputPath(outputPath); !problem.isEmpty()) {
            output.Error(problem);
            return ExitBadInput;
        }
    // The module keeps no names or notes: they may come from a file.
    TUserNotes notes{};
    // Only the notes of the --notes file are kept; its settings are not used.
    if (request.Has(QStringLiteral("--notes"))) {
        const auto from = LoadInput(request, output, request.Value(QStringLiteral("--notes")));
        if (!from)
            return ExitBadInput;
        notes = from->notes;
    }
    const PortChoice ports = ChoosePorts(request, output);
    if (ports.Refused)
        return ports.Refused;

    if (ports.Several) {
        // The folder is made only now, once the ports have been chosen.
        if (!QDir().mkpath(outputPath)) {
            output.Error(QStringLiteral("Nie można utworzyć folderu %1.").arg(Quoted(outputPath)));
            return ExitBadInput;
        }
        // names holds the earlier ports' file names in the same order as ports.Ports, so indexOf
        // finds the port that already claimed a name. A clash stops the command before any port is
        // read, rather than letting one module's file replace another's.
        QStringList names;
        for (const QString& port : ports.Ports) {
            if (names.contains(PortFileName(port))) {
                output.Error(QStringLiteral("velotar-cli: porty %1 i %2 dałyby ten sam plik %3.")
                                 .arg(ports.Ports.at(names.indexOf(PortFileName(port))), port,
                                      PortFileName(port)));
                return ExitBadInput;
            }
            names << PortFileName(port);
        }
        const auto job = [&](const QString& port) {
            // Each port's path is fixed here and captured by value. request and notes are captured
            // by reference and outlive the Workbench, which ends within RunRead.
            const QString path = QDir(outputPath).filePath(PortFileName(port));
            return ModuleJob{
                [port](ModuleSession& session, CliOutput&) { return session.StartRead(port); },
                [&request, &notes, path](ModuleSession& session, CliOutput& out,
                                         const TRunResult& result) {
                    // No image means the read failed, and the run's own message becomes the
                    // reason.
                    const std::optional<TDeviceImage> image = session.ImageOf(result);
                    if (!image)
                        return FailedOutcome({result.Message});
                    if (const QString problem =
                            SaveRead(out, ReadConfiguration(request, out, *image, notes), path);
                        !problem.isEmpty())
                        return FailedOutcome({problem});
                    // The saved file's path is the detail recorded for a successful read.
                    return ModuleOutcome{ExitDone, QStringLiteral("odczytano"), {path}};
                },
            };
        };
        return Workbench(ports.Ports, job, false, output).Run();
    }

    // Single port only: --site is looked up before the module is read.
    std::optional<SiteTarget> site;
    if (request.Has(QStringLiteral("--site"))) {
        site = SiteToRecord(request, output);
        if (!site)
            return ExitBadInput;
    }

    const QString portName = ports.Ports.front();
    ModuleSession session(output);
    const std::optional<TDeviceImage> image = session.ReadImage(portName);
    if (!image)
        return ExitLineFailed;
    Configuration read = ReadConfiguration(request, output, *image, notes);
    // With --site the register records the read, and its return becomes the exit status. The file
    // is saved afterwards, and a failed save turns the exit into ExitLineFailed whatever the
    // register returned.
    const int recognised = site ? RecordRead(*site, output, portName, read,
                                             request.Has(QStringLiteral("--notes")), *image)
                                : int(ExitDone);
    if (!SaveRead(output, read, outputPath).isEmpty())
        return ExitLineFailed;
    return recognised;
}

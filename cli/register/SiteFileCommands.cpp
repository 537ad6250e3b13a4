// velotar-cli site import and export: .zmk files into the register as sites,
// and a site's versions out of it as files.

#include "CliArguments.h"
#include "CliExit.h"
#include "CliOutput.h"
#include "Commands.h"
#include "RegisterOpening.h"
#include "RegisterSentences.h"

#include <QDir>
#include <QFileInfo>

// The register is opened for writing, and every argument is handed to a single ImportFiles call. A
// failure of that call as a whole ends the command. Otherwise each file is reported with its own
// outcome.
int RunSiteImport(const CliRequest& request, CliOutput& output) {
    const std::unique_ptr<LocalRegister> reg = OpenRegister(request, output, RegisterUse::Write);
    if (!reg)
        return ExitBadInput;
    RegisterResult<std::vector<ImportedFile>> imported = reg->ImportFiles(request.Arguments);
    if (!imported)
        return SayRegisterFailure(output, imported.failure());
    // A refused file does not stop the loop. Later files are still reported, and one refusal is
    // enough to make the command end with ExitBadInput.
    int exit = ExitDone;
    for (const ImportedFile& file : *imported) {
        const QString number = QString::number(file.site);
        switch (file.result) {
        case ImportedFile::Result::Imported:
            output.Result(QStringLiteral("%1: obiekt %2").arg(file.path, number));
            break;
        case ImportedFile::Result::AlreadyThere:
            output.Result(QStringLiteral("%1: już w rejestrze jako obiekt %2, pominięty")
                              .arg(file.path, number));
            break;
        case ImportedFile::Result::Refused:
            output.Error(QString::fromStdString(file.message));
            exit = ExitBadInput;
            break;
        }
    }
    // The summary goes out as a step, after all the per-file lines, whatever the exit status.
    output.Step(RegisterSentences::Imported(*imported));
    return exit;
}

// Argument 0 names the site and argument 1 the target folder. The register is opened read-only,
// since exporting does not change it.
int RunSiteExport(const CliRequest& request, CliOutput& output) {
    std::optional<SiteTarget> at =
        OpenAtSite(request, output, RegisterUse::Read, request.Arguments.at(0));
    if (!at)
        return ExitBadInput;
    LocalRegister* const reg = at->reg.get();
    const SiteSummary& site = at->site;
    const QString folder = request.Arguments.at(1);
    // A path that does not exist passes this check. Only an existing non-directory is refused,
    // before the register is asked for anything.
    if (QFileInfo(folder).exists() && !QFileInfo(folder).isDir()) {
        output.Error(QStringLiteral("Nie można eksportować do %1: to plik, a nie folder.")
                         .arg(RegisterSentences::Quoted(folder)));
        return ExitBadInput;
    }
    RegisterResult<ExportedSite> exported = reg->ExportSite(site.number, folder);
    if (!exported)
        return SayRegisterFailure(output, exported.failure());
    // Each file is printed as the given folder joined with the file's bare name, so "/tmp/x/a.zmk"
    // with folder "out" prints "out/a.zmk".
    for (const QString& file : exported->files)
        output.Result(QDir(folder).filePath(QFileInfo(file).fileName()));
    output.Step(RegisterSentences::Exported(site, *exported));
    return ExitDone;
}

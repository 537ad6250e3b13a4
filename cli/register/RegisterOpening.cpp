// Opening the register for velotar-cli and saying what went wrong with it.

#include "RegisterOpening.h"

#include "CliArguments.h"
#include "CliExit.h"
#include "CliOutput.h"
#include "RegisterSentences.h"

#include <QFileInfo>

using RegisterSentences::Quoted;

QString RegisterPathOf(const CliRequest& request) {
    // LocalRegister::ChosenPath is consulted only when --register is absent.
    if (request.Has(QStringLiteral("--register")))
        return request.Value(QStringLiteral("--register"));
    return LocalRegister::ChosenPath();
}

int SayRegisterFailure(CliOutput& output, const RegisterError& error) {
    output.Error(QString::fromStdString(error.message));
    // Only a damaged register gets the advice; any other fault prints just the register's own
    // message.
    if (error.fault == RegisterFault::Damaged)
        output.Error(QStringLiteral(
            "Nic w nim nie zmieniono. Nowy rejestr w jego miejsce zakłada okno programu "
            "Velotar (uszkodzony zostaje obok, z datą w nazwie); do tego czasu można wskazać "
            "inny plik opcją --register."));
    // Every register failure maps to ExitBadInput, whatever its fault.
    return ExitBadInput;
}

std::unique_ptr<LocalRegister> OpenRegister(const CliRequest& request, CliOutput& output,
                                            RegisterUse use) {
    // Made absolute so the existence check and every message name the same file, whatever the
    // working directory.
    const QString path = QFileInfo(RegisterPathOf(request)).absoluteFilePath();
    // A reading command never leaves a new, empty register behind (a typing
    // error in --register would).
    if (use == RegisterUse::Read && !QFileInfo::exists(path)) {
        output.Error(QStringLiteral("Nie ma rejestru %1: powstaje, gdy doda się pierwszy "
                                    "obiekt (velotar-cli site add NAZWA) albo zaimportuje "
                                    "pliki (velotar-cli site import).")
                         .arg(Quoted(path)));
        return nullptr;
    }
    // Reached for Write even when the file is missing.
    RegisterResult<std::unique_ptr<LocalRegister>> opened = LocalRegister::Open(path);
    if (!opened) {
        SayRegisterFailure(output, opened.failure());
        return nullptr;
    }
    // Read-only is checked only for Write, so a reading command still works on a register that
    // refuses writes.
    if (use == RegisterUse::Write && (*opened)->ReadOnly()) {
        output.Error(QStringLiteral("Nie zapisano: ") + (*opened)->ReadOnlyReason());
        return nullptr;
    }
    // Moving the result hands the pointer out of RegisterResult to the caller.
    return std::move(opened).value();
}

std::optional<SiteTarget> OpenAtSite(const CliRequest& request, CliOutput& output, RegisterUse use,
                                     const QString& text) {
    SiteTarget target;
    // The register travels with the site in the target, so the caller can act on the site through
    // the same open register.
    target.reg = OpenRegister(request, output, use);
    if (!target.reg)
        return std::nullopt;
    RegisterResult<SiteSummary> site = target.reg->FindSite(text);
    if (!site) {
        SayRegisterFailure(output, site.failure());
        return std::nullopt;
    }
    // A copy of the summary as it was when found; RunSiteEdit compares it with what EditSite
    // returns to report what changed.
    target.site = *site;
    return target;
}

std::optional<SiteTarget> SiteToRecord(const CliRequest& request, CliOutput& output) {
    std::optional<SiteTarget> target =
        OpenAtSite(request, output, RegisterUse::Write, request.Value(QStringLiteral("--site")));
    if (!target)
        return std::nullopt;
    // The register refuses a version of an archived site; better said
    // before the module is touched than after.
    const SiteSummary& site = target->site;
    if (site.archived) {
        output.Error(QStringLiteral("Obiekt %1 (%2) jest w archiwum: jego nowych wersji się nie "
                                    "zapisuje. Port nie został otwarty.")
                         .arg(QString::number(site.number), site.details.name));
        return std::nullopt;
    }
    return target;
}

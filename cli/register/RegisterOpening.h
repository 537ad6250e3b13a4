#pragma once
// The register of sites as velotar-cli's commands reach it: which file
// (--register, VELOTAR_REGISTER, or the window's), opened for reading or for
// writing, the site an installer named, and every failure said on stderr in
// the register's words with what to do. A register failure ends a command
// with ExitBadInput, before any port is opened.

#include "LocalRegister.h"

#include <QString>

#include <memory>
#include <optional>

class CliOutput;
struct CliRequest;

enum class RegisterUse {
    Read,  // a register that is not there is not made
    Write, // made when not there; one only for reading is refused
};

// --register FILE, else the variable VELOTAR_REGISTER, else the window's.
QString RegisterPathOf(const CliRequest& request);

// Nothing when it could not be opened for this use (said).
std::unique_ptr<LocalRegister> OpenRegister(const CliRequest& request, CliOutput& output,
                                            RegisterUse use);

// Says the failure (a damaged register with what the installer may do);
// the exit status for it.
int SayRegisterFailure(CliOutput& output, const RegisterError& error);

// A register and one of its sites.
struct SiteTarget {
    std::unique_ptr<LocalRegister> reg;
    SiteSummary site;
};

// The register open for this use and the site that text names (a number,
// or words that match one site); nothing when the register could not be
// opened or no site or several match (said).
std::optional<SiteTarget> OpenAtSite(const CliRequest& request, CliOutput& output, RegisterUse use,
                                     const QString& text);

// A site whose transfer the command records (program --site, read --site):
// the register open for writing and the site found and not archived, all
// before the port is opened.
std::optional<SiteTarget> SiteToRecord(const CliRequest& request, CliOutput& output);

#pragma once
// The rows of velotar-cli's command table that work on the register of
// sites, and the two options by which program and read record into it.

#include "CliArguments.h"

#include <vector>

// site add/list/show/edit/archive/import/export, history, identify.
void AddRegisterCommands(std::vector<CliCommand>& commands);

// --site SITE: record the transfer as a version of this site.
CliOption SiteOption();
// --register FILE: which register.
CliOption RegisterOption();

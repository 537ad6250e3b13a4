#pragma once
// velotar-cli visit ...: the service visits of the register's sites, the
// checklist made from a site's configuration, the protocol and the sites
// due for service.

#include "CliArguments.h"

#include <vector>

void AddVisitCommands(std::vector<CliCommand>& commands);

int RunVisitChecklist(const CliRequest& request, CliOutput& output);
int RunVisitAdd(const CliRequest& request, CliOutput& output);
int RunVisitList(const CliRequest& request, CliOutput& output);
int RunVisitProtocol(const CliRequest& request, CliOutput& output);
int RunVisitDue(const CliRequest& request, CliOutput& output);

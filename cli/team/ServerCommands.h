#pragma once
// The commands of the team's register: `server` (the administrator's init
// and logins), `sync` (a laptop's register with the server, or its state)
// and `resolve` (site details that two laptops changed apart). Added to
// the command table by one call, so that they live apart from the rest.

#include <vector>

struct CliCommand;

void AddServerCommands(std::vector<CliCommand>& commands);

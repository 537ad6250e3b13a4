#pragma once
// The commands of velotar-cli. Each checks its input before the port is
// opened (a bad file or option: ExitBadInput, nothing sent), then drives the
// module, and returns the exit status.

class CliOutput;
struct CliRequest;

int RunRead(const CliRequest& request, CliOutput& output);
int RunProgram(const CliRequest& request, CliOutput& output);
// Touches no port: the configuration file's report as a PDF.
int RunReport(const CliRequest& request, CliOutput& output);

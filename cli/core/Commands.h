#pragma once
// The commands of velotar-cli. Each checks its input before any port is
// opened (a bad file or option: ExitBadInput, nothing sent), then does its
// work, and returns the exit status.

class CliOutput;
struct CliRequest;

int RunPorts(const CliRequest& request, CliOutput& output);
int RunShow(const CliRequest& request, CliOutput& output);
int RunConvert(const CliRequest& request, CliOutput& output);
int RunDiff(const CliRequest& request, CliOutput& output);
int RunRead(const CliRequest& request, CliOutput& output);
int RunVerify(const CliRequest& request, CliOutput& output);
int RunProgram(const CliRequest& request, CliOutput& output);
// Touches no port: the configuration file's report as a PDF.
int RunReport(const CliRequest& request, CliOutput& output);

// The register of sites (RegisterCommandTable.h).
int RunSiteAdd(const CliRequest& request, CliOutput& output);
int RunSiteList(const CliRequest& request, CliOutput& output);
int RunSiteShow(const CliRequest& request, CliOutput& output);
int RunSiteEdit(const CliRequest& request, CliOutput& output);
int RunSiteArchive(const CliRequest& request, CliOutput& output);
int RunSiteImport(const CliRequest& request, CliOutput& output);
int RunSiteExport(const CliRequest& request, CliOutput& output);
int RunHistory(const CliRequest& request, CliOutput& output);
int RunIdentify(const CliRequest& request, CliOutput& output);

#pragma once
// velotar-report, which draws the PDFs (a configuration's report, a visit's
// protocol) with Qt Gui that velotar-cli does not load: found beside
// velotar-cli or in the private program folder, and run with its results
// and errors on this command's own streams.

#include <QStringList>

class CliOutput;

// velotar-report's exit status, or ExitBadInput when it is missing or
// did not end (said).
int RunReportProgram(const QStringList& arguments, CliOutput& output);

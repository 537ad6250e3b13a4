#pragma once
// What the commands of velotar-cli read, checked before any port is opened:
// configuration files loaded (a document over its base), and the fields
// whose values the window would not let an installer type said on stderr.
// A failure is said here, naming the file; the command then exits with
// ExitBadInput.

#include "Configuration.h"

#include <QString>

#include <optional>

class CliOutput;
struct CliRequest;

// The configuration in path (.zmk or .json). A document is read over the
// request's --base FILE, or without one over the configuration the window
// programs right after start-up. Nothing when it could not be read.
std::optional<Configuration> LoadInput(const CliRequest& request, CliOutput& output,
                                       const QString& path);

// Says each field holding a value that the window would not let an
// installer type, one line each ("sms_send_attempts = 0: okno przyjmuje
// 1..10"). With --strict they refuse the configuration (said as errors,
// with what was not done): false. Without it they are warnings.
bool AcceptWindowValues(const CliRequest& request, CliOutput& output,
                        const Configuration& configuration, const QString& notDone = {});

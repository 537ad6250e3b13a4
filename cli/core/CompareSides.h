#pragma once
// Two configurations compared field by field in words, for diff and
// history --diff: each side a configuration at hand (a file, a version of
// a site) or a module, named "port:/dev/ttyUSB0", read when its turn comes.

#include "Configuration.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class CliOutput;
class ModuleSession;

struct CompareSide {
    QString name;     // as the differences name it
    QString portName; // a module's port; empty for a configuration at hand
    std::optional<Configuration> configuration;
};
using CompareSides = std::array<CompareSide, 2>;

// The side that text names: a module for "port:PORT", otherwise a side
// whose configuration the caller loads. Nothing for "port:" without a port
// (said).
std::optional<CompareSide> SideNamed(CliOutput& output, const QString& text);

// Reads the modules' configurations; false when a read failed (said).
bool ReadModuleSides(ModuleSession& session, CompareSides& sides);

// Prints the differences, or that there are none; the exit status.
int PrintDifferences(CliOutput& output, const CompareSides& sides);

// A configuration at hand for its side (a file, a version), which may rename
// the side; nothing when there is none (said).
using LoadSide = std::function<std::optional<Configuration>(CompareSide& side)>;

// The whole comparison of two sides named as the installer typed them: the
// configurations at hand are loaded first, so that a bad one is refused
// before any port is opened, then the modules are read and the differences
// printed. The exit status.
int CompareNamed(CliOutput& output, const QStringList& names, const LoadSide& load);

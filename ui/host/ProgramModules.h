#pragma once
// The program's modules: small libraries of its own, built and installed
// with it, each holding what brings a heavy library along (the desktop's
// keyring with Qt D-Bus behind it). A module is loaded when its work is
// first needed, so that starting the window maps none of that. Looked for
// beside the program, in the folder the modules are installed to (seen
// from the program's folder), and in the build tree the program was built
// in. A module, once loaded, stays loaded.

#include <QFunctionPointer>
#include <QString>
#include <QStringList>

namespace ProgramModules {

// The function named entry of the module (its name without the platform's
// prefix and suffix, "velotar-keyring"), loading the module if need be;
// nullptr when no folder holds the module or the module lacks the
// function, with why then saying so in Polish.
QFunctionPointer Entry(const QString& module, const char* entry, QString* why = nullptr);

// Where modules are looked for, in order.
QStringList Folders();
// Looks in these folders instead (the tests' modules missing or elsewhere);
// an empty list goes back to the program's own folders.
void SetFolders(const QStringList& folders);

} // namespace ProgramModules

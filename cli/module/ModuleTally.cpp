// Counting a batch's modules.

#include "ModuleTally.h"

// ExitDone counts as good, ExitDifferences as differing, any other status as failed, and Exit
// keeps the worse by WorseExit: ExitDone then ExitDifferences gives 2 modules, 1 good, 1
// differing.
void ModuleTally::Add(int exit) {
    ++Modules;
    switch (exit) {
    case ExitDone:
        ++Good;
        break;
    case ExitDifferences:
        ++Differing;
        break;
    default:
        ++Failed;
        break;
    }
    Exit = WorseExit(Exit, exit);
}

void ModuleTally::Add(const ModuleTally& other) {
    Modules += other.Modules;
    Good += other.Good;
    Differing += other.Differing;
    Failed += other.Failed;
    Exit = WorseExit(Exit, other.Exit);
}

QString ModuleTally::Text() const {
    return QStringLiteral("modułów %1, poprawnie %2, z różnicami %3, nieudanych %4")
        .arg(Modules)
        .arg(Good)
        .arg(Differing)
        .arg(Failed);
}

#pragma once
// The count of a batch's modules by how each ended, and the status the
// batch exits with: the worst of its modules'.

#include "CliExit.h"

#include <QString>

struct ModuleTally {
    int Modules = 0;
    int Good = 0;
    int Differing = 0;
    int Failed = 0;
    int Exit = ExitDone;

    void Add(int exit);
    void Add(const ModuleTally& other);
    // "modułów 3, poprawnie 2, z różnicami 0, nieudanych 1"
    QString Text() const;
};

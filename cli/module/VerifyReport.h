#pragma once
// Whether the module holds what was programmed, in the catalogue's words:
// the settings whose values came back otherwise, named as the window names
// them, and any programmed image byte that came back changed without a
// field to show it.

#include "Udecl.h"
#include "Verification.h"

#include <QString>
#include <QStringList>

struct TVerificationReport {
    bool Holds = true;
    QString Summary;                      // the verdict in one line
    QString Text;                         // the differences, a few lines each; empty when it holds
    QStringList Differences;              // one short line per difference, for the CSV log
    Catalogue::Verification Verification; // the comparison itself
};

TVerificationReport VerifyModule(const TSettings& programmed, const TDeviceImage& sent,
                                 const TDeviceImage& readBack);

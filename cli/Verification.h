#pragma once
// Whether the module holds what was programmed: the image sent against the
// image read back, over the bytes programming writes (0..1194), and the
// report of it in words.

#include "Udecl.h"

#include <QString>
#include <QStringList>

struct TVerification {
    // One entry per differing byte: "bajt 120: wysłano 0x2B, w module 0xD4".
    QStringList Differences;
    bool Holds() const { return Differences.isEmpty(); }
    // The verdict in one line.
    QString Summary() const;
};

TVerification VerifyProgrammed(const TDeviceImage& sent, const TDeviceImage& readBack);

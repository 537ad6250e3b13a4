// Comparing what was programmed with what the module gives back.

#include "Verification.h"

#include "TTransferEngine.h"

// The count in the failing verdict is the number of entries in Differences, which is one per
// differing byte.
QString TVerification::Summary() const {
    if (Holds())
        return QStringLiteral("Weryfikacja: moduł zawiera wysłane ustawienia.");
    return QStringLiteral("Weryfikacja: moduł zawiera inne dane niż wysłane (różnic: %1).")
        .arg(Differences.size());
}

namespace {

// Two uppercase hex digits with a leading zero: 10 gives "0A" and 212 gives "D4".
QString Hex(Byte b) {
    return QString::number(b, 16).rightJustified(2, u'0').toUpper();
}

} // namespace

TVerification VerifyProgrammed(const TDeviceImage& sent, const TDeviceImage& readBack) {
    TVerification verification;
    // Only indices 0 to ProgrammedBytes-1 are compared, so bytes past that range never produce a
    // difference. Each differing byte adds one entry that names its index and both values.
    for (int i = 0; i < TTransferEngine::ProgrammedBytes; ++i)
        if (sent.Bytes[i] != readBack.Bytes[i])
            verification.Differences << QStringLiteral("bajt %1: wysłano 0x%2, w module 0x%3")
                                            .arg(i)
                                            .arg(Hex(sent.Bytes[i]), Hex(readBack.Bytes[i]));
    return verification;
}

// The verification report of velotar-cli over the catalogue's comparison.

#include "VerifyReport.h"

#include "ConfigFile.h"
#include "Verification.h"

namespace {

// Two upper-case hex digits, zero-padded: 10 gives "0A", 255 gives "FF".
QString Hex(Byte b) {
    return QString::number(b, 16).rightJustified(2, u'0').toUpper();
}

} // namespace

TVerificationReport VerifyModule(const TSettings& programmed, const TDeviceImage& sent,
                                 const TDeviceImage& readBack) {
    const Catalogue::Verification verification =
        Catalogue::VerifyProgramming(programmed, sent, readBack);
    TVerificationReport report;
    report.Verification = verification;
    // Holds follows the comparison's own Passed(), not whether any difference lines were
    // collected.
    report.Holds = verification.Passed();
    report.Summary = FromUtf8(Catalogue::VerificationVerdict(verification));
    // A passing check leaves Text and Differences empty.
    if (report.Holds)
        return report;
    report.Text = FromUtf8(Catalogue::VerificationText(verification));
    // Field differences come first, as "key: a → b", then image bytes with the offset in decimal
    // and both values in hex, e.g. "bajt obrazu 12: wysłano 0A, odczytano FF".
    for (const Catalogue::Difference& d : verification.fields)
        report.Differences << FromUtf8(d.key + ": " + d.a + " → " + d.b);
    for (const Catalogue::ImageByteDifference& b : verification.bytes)
        report.Differences << QStringLiteral("bajt obrazu %1: wysłano %2, odczytano %3")
                                  .arg(b.offset)
                                  .arg(Hex(b.sent), Hex(b.read));
    return report;
}

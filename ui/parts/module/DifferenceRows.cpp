// The dialog's rows from the catalogue's differences and its verification.

#include "DifferenceRows.h"

#include "Configuration.h"
#include "Differences.h"
#include "Udecl.h"
#include "Verification.h"

namespace {

QString Hex(Byte b) {
    return QStringLiteral("0x%1").arg(QString::number(b, 16).rightJustified(2, u'0').toUpper());
}

// An image byte that no field explains: where it is in the image and, when
// it has one, its name.
TDifferenceRow ByteRow(const Catalogue::ImageByteDifference& b) {
    QString field = QStringLiteral("Bajt obrazu %1").arg(b.offset);
    if (!b.what.empty())
        field += QStringLiteral(" (%1)").arg(QString::fromStdString(b.what));
    return {field, Hex(b.sent), Hex(b.read)};
}

} // namespace

QList<TDifferenceRow> DifferenceRowsOf(const std::vector<Catalogue::Difference>& differences) {
    QList<TDifferenceRow> rows;
    for (const Catalogue::Difference& d : differences)
        rows.append({QString::fromStdString(d.path), QString::fromStdString(d.a),
                     QString::fromStdString(d.b)});
    return rows;
}

QList<TDifferenceRow> ModuleDifferenceRows(const TSettings& screen, const TDeviceImage& module) {
    // The check after programming, as if the screen had just been programmed:
    // its fields, not the bytes of an image the module never got from here.
    TDeviceImage packed{};
    SettingsToImage(screen, packed);
    return DifferenceRowsOf(Catalogue::VerifyProgramming(screen, packed, module).fields);
}

QList<TDifferenceRow> FileDifferenceRows(const TSettings& screen, const TUserNotes& screenNotes,
                                         const TSettings& file, const TUserNotes& fileNotes) {
    return DifferenceRowsOf(Catalogue::DifferencesOf(Configuration{screen, screenNotes},
                                                     Configuration{file, fileNotes}));
}

TVerificationRows VerificationRowsOf(const Catalogue::Verification& v) {
    TVerificationRows rows;
    rows.Rows = DifferenceRowsOf(v.fields);
    for (const Catalogue::ImageByteDifference& b : v.bytes)
        rows.Rows.append(ByteRow(b));
    rows.Fields = int(v.fields.size());
    rows.Bytes = int(v.bytes.size());
    return rows;
}

// The content hashes of copied rows: the fields in the order the register
// has always hashed them (README.md), so a copy made anywhere hashes as the
// row did when it was recorded.

#include "RowCopies.h"

#include "ContentHash.h"

QString SiteCopy::Hash() const {
    return ContentHash().Text(uuid).Text(createdAt).Text(createdBy).Hex();
}

QString RevisionCopy::Hash() const {
    ContentHash hash;
    hash.Text(uuid)
        .Text(siteUuid)
        .OptionalText(parentUuid)
        .Text(recordedAt)
        .Text(installer)
        .Text(name)
        .Text(address)
        .Text(sim)
        .Text(notes)
        .Number(archived ? 1 : 0);
    // Only a revision that settles conflicting details has a field more, so
    // every revision recorded before there were such revisions keeps its hash.
    if (!mergedUuids.isEmpty())
        hash.Text(mergedUuids.join(u' '));
    // Likewise the service interval, when it is not the 12 months every
    // site had before sites had an interval (a number, so never taken for
    // the text above).
    if (serviceMonths != 12)
        hash.Number(serviceMonths);
    return hash.Hex();
}

QString VersionCopy::Hash() const {
    return ContentHash()
        .Text(uuid)
        .Text(siteUuid)
        .Text(recordedAt)
        .Text(installer)
        .Text(event)
        .OptionalText(port)
        .OptionalText(adapterSerial)
        .Text(zmkHash)
        .OptionalText(moduleImageHash)
        .OptionalText(check)
        .Hex();
}

QString VisitCopy::Hash() const {
    const auto volts = [](const std::optional<int>& decivolts) {
        return decivolts ? QString::number(*decivolts) : QString();
    };
    return ContentHash()
        .Text(uuid)
        .Text(siteUuid)
        .Text(recordedAt)
        .Text(installer)
        .Text(date)
        .Text(kind)
        .Text(items)
        .OptionalText(volts(supplyDecivolts))
        .OptionalText(volts(batteryDecivolts))
        .Text(check)
        .Text(notes)
        .Hex();
}

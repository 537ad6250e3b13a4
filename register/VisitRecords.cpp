// The words of a visit, and the service date arithmetic.

#include "VisitRecords.h"

#include <cmath>

#include <algorithm>
#include <array>
#include <utility>

namespace {

struct KindNames {
    VisitKind kind;
    const char* words;
    std::string_view code;
};

// Every kind once: its words and the code the register and the command
// line use.
constexpr std::array<KindNames, 3> Kinds{{
    {VisitKind::Periodic, "przegląd okresowy", "okresowy"},
    {VisitKind::Service, "serwis", "serwis"},
    {VisitKind::Installation, "montaż", "montaz"},
}};

const KindNames& NamesOf(VisitKind kind) {
    return *std::find_if(Kinds.begin(), Kinds.end(),
                         [kind](const KindNames& names) { return names.kind == kind; });
}

} // namespace

QString KindWords(VisitKind kind) {
    return QString::fromUtf8(NamesOf(kind).words);
}

std::string_view KindCode(VisitKind kind) {
    return NamesOf(kind).code;
}

std::optional<VisitKind> KindFromCode(std::string_view code) {
    for (const KindNames& names : Kinds)
        if (names.code == code)
            return names.kind;
    return std::nullopt;
}

QString ResultWords(ItemResult result) {
    switch (result) {
    case ItemResult::Working:
        return QStringLiteral("sprawne");
    case ItemResult::Fault:
        return QStringLiteral("usterka");
    case ItemResult::NotChecked:
        break;
    }
    return QStringLiteral("nie sprawdzono");
}

QString CheckWords(const ConfigurationCheck& check) {
    switch (check.outcome) {
    case ConfigurationCheck::Outcome::Matches:
        return QStringLiteral("moduł zawiera wersję %1").arg(check.version);
    case ConfigurationCheck::Outcome::Differs: {
        // "w 1 polu", "w 2 polach", "w 5 polach": the locative has one
        // plural form whatever the number.
        const std::size_t fields = check.differences.size();
        return QStringLiteral("różni się od wersji %1 w %2 %3")
            .arg(QString::number(check.version), QString::number(fields),
                 fields == 1 ? QStringLiteral("polu") : QStringLiteral("polach"));
    }
    case ConfigurationCheck::Outcome::NotRead:
        break;
    }
    return QStringLiteral("nie odczytano");
}

bool HasFaults(const VisitInput& visit) {
    return std::any_of(visit.items.begin(), visit.items.end(),
                       [](const ItemCheck& item) { return item.result == ItemResult::Fault; });
}

QString OverallWords(const VisitInput& visit) {
    return HasFaults(visit) ? QStringLiteral("usterki do usunięcia")
                            : QStringLiteral("bez usterek");
}

QDate NextServiceDate(const QDate& from, int months) {
    // QDate::addMonths keeps the day when the month has it and otherwise
    // takes the month's last day, leap years included.
    return from.addMonths(months);
}

bool VoltsInRange(double volts) {
    return std::isfinite(volts) && volts >= 0.0 && volts <= HighestVolts;
}

VoltsReading ReadVolts(const QString& text) {
    QString number = text.trimmed();
    number.replace(u',', u'.');
    bool ok = false;
    const double volts = number.toDouble(&ok);
    if (!ok || !std::isfinite(volts))
        return {std::nullopt, VoltsReading::Problem::NotANumber};
    if (!VoltsInRange(volts))
        return {std::nullopt, VoltsReading::Problem::OutOfRange};
    return {std::round(volts * 10.0) / 10.0, VoltsReading::Problem::None};
}

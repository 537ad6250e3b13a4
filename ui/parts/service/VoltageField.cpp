// A measured voltage from the form's text.

#include "VoltageField.h"

#include <cmath>

namespace VoltageField {

namespace {

// Above any alarm panel's supply: a slip of the finger ("138" for 13,8).
constexpr double MostVolts = 60.0;

} // namespace

Reading Read(const QString& text) {
    QString typed = text.trimmed();
    if (typed.isEmpty())
        return {};
    typed.replace(u',', u'.');
    bool number = false;
    const double volts = typed.toDouble(&number);
    if (!number || !std::isfinite(volts))
        return {std::nullopt,
                QStringLiteral("„%1” nie jest liczbą woltów; wpisz np. 13,8.").arg(text.trimmed())};
    if (volts < 0.0 || volts > MostVolts)
        return {std::nullopt, QStringLiteral("%1 V to poza zakresem 0–%2 V.")
                                  .arg(text.trimmed(), QString::number(MostVolts))};
    return {std::round(volts * 10.0) / 10.0, {}};
}

} // namespace VoltageField

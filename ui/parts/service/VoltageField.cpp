// A measured voltage from the form's text.

#include "VoltageField.h"

#include "VisitRecords.h"

namespace VoltageField {

// Trims first, so text of only spaces counts as not measured and returns neither volts nor a
// problem; any other text goes to ReadVolts, and each problem it reports becomes a sentence
// quoting the trimmed text.
Reading Read(const QString& text) {
    QString typed = text.trimmed();
    if (typed.isEmpty())
        return {};
    const VoltsReading reading = ReadVolts(typed);
    if (reading.problem == VoltsReading::Problem::NotANumber)
        return {std::nullopt,
                QStringLiteral("„%1” nie jest liczbą woltów; wpisz np. 13,8.").arg(typed)};
    if (reading.problem == VoltsReading::Problem::OutOfRange)
        return {std::nullopt, QStringLiteral("%1 V to poza zakresem 0–%2 V.")
                                  .arg(typed, QString::number(HighestVolts))};
    return {reading.volts, {}};
}

} // namespace VoltageField

#pragma once
// A voltage the installer measured, as typed in the visit's form: "13,8" or
// "13.8" volts, kept with one decimal; empty for one not measured.

#include <QString>

#include <optional>

namespace VoltageField {

struct Reading {
    std::optional<double> volts; // rounded to one decimal; none when empty
    QString problem;             // why the text is no voltage; empty when it is
};

Reading Read(const QString& text);

} // namespace VoltageField

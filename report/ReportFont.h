#pragma once
// The report's typeface: DejaVu Sans (Debian's fonts-dejavu-core), loaded
// from its own files so that every Polish letter, "•", "„”" and "×" print
// the same on every machine and the PDF embeds it, whatever the system's
// font configuration would pick.

#include "Expected.h"

#include <QString>

namespace Report {

// The family name to ask QFont for; the failure names the missing files
// and the package that brings them. Needs a QGuiApplication.
Expected<QString> ReportFontFamily();

} // namespace Report

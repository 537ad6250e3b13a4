// Loading the printing module.

#include "Printing.h"

#include "ProgramModules.h"
#include "VelotarError.h"

// Looks the entry up on each call; a missing module or entry throws with the reason the lookup
// gave.
TPrinting& Printing() {
    QString why;
    const auto entry = reinterpret_cast<TPrintingEntry>(
        ProgramModules::Entry(QString::fromLatin1(PrintingModule), PrintingEntry, &why));
    if (!entry)
        throw VelotarError(QStringLiteral("Nie można drukować (%1).").arg(why).toStdString());
    return *entry();
}

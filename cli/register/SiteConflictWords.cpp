// The conflicting details of a site in the register's words.

#include "SiteConflictWords.h"

#include "CliOutput.h"
#include "LocalRegister.h"
#include "RegisterSentences.h"

// Writes nothing further after an error, so callers can call it for every site and need not check
// the result.
void SayConflict(LocalRegister& reg, int site, CliOutput& output) {
    RegisterResult<SiteConflict> conflict = reg.Conflict(site);
    if (!conflict) {
        output.Error(QString::fromStdString(conflict.error()));
        return;
    }
    if (!conflict->site.conflicting)
        return;
    output.Result(RegisterSentences::Conflicting(conflict->site));
    // Each differing detail is indented two spaces under the sentence. The closing hint carries
    // the site's number, so site 7 gives "resolve 7 REWIZJA".
    for (const QString& line : conflict->lines)
        output.Result(QStringLiteral("  ") + line);
    output.Result(
        QStringLiteral("  Wybierz: velotar-cli resolve %1 REWIZJA").arg(QString::number(site)));
}

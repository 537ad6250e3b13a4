// The protocol of a service visit as the report's content: the facts at the
// top, then the checklist as a table, the measurements, the configuration
// check, the result and the signatures.

#include "ServiceProtocol.h"

#include "ReportPrint.h"

#include <QLocale>

namespace Report {
namespace {

// Dates in the protocol (the visit date, the next service and the footer) use a two-digit day and
// month and a four-digit year, separated by points.
const QString Dated = QStringLiteral("dd.MM.yyyy");

// A line long enough to sign on, under the signer's role.
const QString SignatureLine = QString(40, u'.');

// One row per checklist item, with cells in the order of the four headers. An empty list still
// gives a table, with only its header.
Section ChecklistSection(const std::vector<ItemCheck>& items) {
    Table table;
    table.leadHeaders << QStringLiteral("Punkt przeglądu") << QStringLiteral("Co ma działać")
                      << QStringLiteral("Wynik") << QStringLiteral("Uwagi");
    for (const ItemCheck& check : items) {
        Row row;
        row.lead.push_back({QString::fromStdString(check.item.label), 1, Cell::Look::Name});
        row.lead.push_back({QString::fromStdString(check.item.expected)});
        // An item left unchecked gets the quiet look, so it stands apart from the items that were
        // checked and passed or failed.
        row.lead.push_back(
            {ResultWords(check.result), 1,
             check.result == ItemResult::NotChecked ? Cell::Look::Quiet : Cell::Look::Plain});
        row.lead.push_back({check.note});
        table.rows.push_back(std::move(row));
    }
    return {QStringLiteral("Lista kontrolna"), {table}};
}

Section MeasurementSection(const VisitInput& visit) {
    // A voltage that was not measured gets words in place of a number. A measured 13.84 becomes
    // "13,8 V" through VoltsWords.
    const auto volts = [](const std::optional<double>& value) {
        return value ? VoltsWords(*value) : QStringLiteral("nie zmierzono");
    };
    Pairs pairs;
    pairs.rows.emplace_back(QStringLiteral("Napięcie zasilania"), volts(visit.supplyVolts));
    pairs.rows.emplace_back(QStringLiteral("Napięcie akumulatora"), volts(visit.batteryVolts));
    return {QStringLiteral("Pomiary"), {pairs}};
}

// The configuration section always has one pair with the check in words. A table of differences
// follows only when the check found any, one row per difference with its path and both values.
Section CheckSection(const ConfigurationCheck& check) {
    Section section{QStringLiteral("Konfiguracja modułu"), {}};
    Pairs pairs;
    pairs.rows.emplace_back(QStringLiteral("Odczyt modułu"), CheckWords(check));
    section.blocks.push_back(pairs);
    if (check.differences.empty())
        return section;
    Table table;
    table.heading = QStringLiteral("Różnice");
    // The middle column names the version the module was compared with.
    table.leadHeaders << QStringLiteral("Pole") << QStringLiteral("W wersji %1").arg(check.version)
                      << QStringLiteral("W module");
    for (const Catalogue::Difference& difference : check.differences) {
        Row row;
        row.lead.push_back({QString::fromStdString(difference.path)});
        row.lead.push_back({QString::fromStdString(difference.a)});
        row.lead.push_back({QString::fromStdString(difference.b)});
        table.rows.push_back(std::move(row));
    }
    section.blocks.push_back(table);
    return section;
}

// The notes row is left out when there are no notes. A null next service date, which
// NextServiceAfter gives when the site has no months, is written as words instead of a date.
Section ResultSection(const ProtocolFacts& facts) {
    const VisitInput& visit = facts.visit.visit;
    Pairs pairs;
    pairs.rows.emplace_back(QStringLiteral("Wynik przeglądu"), OverallWords(visit));
    if (!visit.notes.isEmpty())
        pairs.rows.emplace_back(QStringLiteral("Uwagi"), visit.notes);
    pairs.rows.emplace_back(QStringLiteral("Następny przegląd"),
                            facts.nextService.isValid()
                                ? facts.nextService.toString(Dated)
                                : QStringLiteral("bez przeglądów okresowych"));
    // The signatures go with the result they sign, on its page.
    pairs.rows.emplace_back(QStringLiteral("Podpis instalatora"), SignatureLine);
    pairs.rows.emplace_back(QStringLiteral("Podpis klienta"), SignatureLine);
    return {QStringLiteral("Wynik"), {pairs}};
}

} // namespace

// With months 0 or less there is never a date, whatever the visit. A periodic visit with a valid
// date starts a new interval from that date. Any other visit, or a periodic one without a valid
// date, keeps siteNext as it was.
QDate NextServiceAfter(const VisitInput& visit, int months, const QDate& siteNext) {
    if (months <= 0)
        return QDate();
    if (visit.kind == VisitKind::Periodic && visit.date.isValid())
        return NextServiceDate(visit.date, months);
    return siteNext;
}

QString VoltsWords(double volts) {
    return QLocale(QLocale::Polish).toString(volts, 'f', 1) + QStringLiteral(" V");
}

Content ProtocolContent(const ProtocolFacts& facts) {
    const VisitEntry& entry = facts.visit;
    Content content;
    content.title = QString::fromUtf8(ProtocolTitle);
    // Facts with empty values are dropped, so an invalid visit date, whose text is empty, leaves
    // out its row. The visit number always has a row.
    const auto about = [&content](const QString& label, const QString& value) {
        if (!value.isEmpty())
            content.about.emplace_back(label, value);
    };
    about(QStringLiteral("Firma"), facts.company);
    about(QStringLiteral("Instalator"), entry.installer);
    about(QStringLiteral("Obiekt"), facts.site.name);
    about(QStringLiteral("Adres"), facts.site.address);
    about(QStringLiteral("Karta SIM"), facts.site.sim);
    about(QStringLiteral("Data przeglądu"), entry.visit.date.toString(Dated));
    about(QStringLiteral("Rodzaj"), KindWords(entry.visit.kind));
    about(QStringLiteral("Przegląd nr"), QString::number(entry.number));

    // Sections follow this order in the document, with the result and signatures last.
    content.sections.push_back(ChecklistSection(entry.visit.items));
    content.sections.push_back(MeasurementSection(entry.visit));
    content.sections.push_back(CheckSection(entry.visit.check));
    content.sections.push_back(ResultSection(facts));

    // The separators stay even when the site name or the date is empty.
    content.footer = content.title + QStringLiteral(" · ") + facts.site.name +
                     QStringLiteral(" · ") + entry.visit.date.toString(Dated);
    return content;
}

// Saving and printing each build the content afresh from the facts, so both give the same
// document.
Expected<int> SaveProtocolPdf(const ProtocolFacts& facts, const std::string& path) {
    return SavePdf(ProtocolContent(facts), path);
}

Expected<int> PrintProtocol(const ProtocolFacts& facts, QPagedPaintDevice& device) {
    return Print(ProtocolContent(facts), device);
}

} // namespace Report

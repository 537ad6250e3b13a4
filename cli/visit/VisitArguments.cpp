// Checking the options of visit add.

#include "VisitArguments.h"

#include "CliArguments.h"
#include "RegisterSentences.h"

#include <algorithm>
#include <cmath>

using RegisterSentences::Quoted;

namespace {

// "ok", "usterka[:NOTE]", "brak": the result and the note; nothing when the
// text is none of them.
std::optional<std::pair<ItemResult, QString>> ResultOf(const QString& text) {
    // Only exact, lower-case matches count: " ok" or "OK" give nothing. "usterka:" with nothing
    // after it is a fault with an empty note, the same as plain "usterka".
    if (text == u"ok")
        return std::pair{ItemResult::Working, QString()};
    if (text == u"brak")
        return std::pair{ItemResult::NotChecked, QString()};
    if (text == u"usterka")
        return std::pair{ItemResult::Fault, QString()};
    // mid(8) drops the eight characters of "usterka:", so "usterka: luźny" gives the note "luźny"
    // after trimming.
    if (text.startsWith(QStringLiteral("usterka:")))
        return std::pair{ItemResult::Fault, text.mid(8).trimmed()};
    return std::nullopt;
}

// Applies each --item to its entry in items, which the caller has already filled with the whole
// checklist. Returns the first complaint, or an empty text when every assignment was applied. Each
// assignment is checked in this order: known key, then result form, then repetition. When one
// fails, the assignments before it may already have changed items.
QString CheckItems(const CliRequest& request, std::vector<ItemCheck>& items) {
    QStringList given;
    for (const QString& assignment : request.Values.value(QStringLiteral("--item"))) {
        // The key is everything before the first '='; with no '=' the whole text is the key. It is
        // still looked up, so an unknown key is named before the missing result. For
        // "a=usterka:x=y" the key is "a" and the note is "x=y".
        const qsizetype equals = assignment.indexOf(u'=');
        const QString key = equals < 0 ? assignment : assignment.left(equals);
        auto item = std::find_if(items.begin(), items.end(), [&key](const ItemCheck& check) {
            return QString::fromStdString(check.item.key) == key;
        });
        if (item == items.end()) {
            QStringList keys;
            for (const ItemCheck& check : items)
                keys << QString::fromStdString(check.item.key);
            return QStringLiteral("Lista kontrolna tego obiektu nie ma punktu %1; ma: %2.")
                .arg(Quoted(key), keys.join(QStringLiteral(", ")));
        }
        const std::optional<std::pair<ItemResult, QString>> result =
            equals < 0 ? std::nullopt : ResultOf(assignment.mid(equals + 1));
        if (!result)
            return QStringLiteral("--item %1: podaj KLUCZ=ok, KLUCZ=usterka:OPIS albo KLUCZ=brak.")
                .arg(Quoted(assignment));
        // Repetition is judged on the key alone, so "a=ok" followed by "a=brak" is refused
        // although each is well formed.
        if (given.contains(key))
            return QStringLiteral("Punkt %1 podano więcej niż raz.").arg(Quoted(key));
        given << key;
        item->result = result->first;
        item->note = result->second;
    }
    return QString();
}

// Leaves out untouched when the option is absent. Otherwise it takes the value ReadVolts gives and
// refuses when there is none, naming HighestVolts as the top of the range.
QString CheckVolts(const CliRequest& request, const QString& option, std::optional<double>& out) {
    if (!request.Has(option))
        return QString();
    out = ReadVolts(request.Value(option)).volts;
    if (!out)
        return QStringLiteral("%1 %2: podaj napięcie w woltach, np. 13,8 (od 0 do %3).")
            .arg(option, Quoted(request.Value(option)), QString::number(HighestVolts));
    return QString();
}

} // namespace

// Impossible days such as the thirtieth of February make fromString return an invalid date, which
// is refused like any malformed text.
std::optional<QDate> IsoDate(const QString& text) {
    const QDate date = QDate::fromString(text, Qt::ISODate);
    // Qt reads "2026-12-1" too; the documents and the installer write ten characters.
    if (!date.isValid() || text.size() != 10)
        return std::nullopt;
    return date;
}

VisitArguments VisitArgumentsOf(const CliRequest& request,
                                const std::vector<Service::ChecklistItem>& checklist,
                                const QDate& today) {
    VisitArguments arguments;
    VisitInput& visit = arguments.visit;
    // Each refusal returns a copy of arguments with refusal set. Fields filled before the failure
    // stay in that copy, so callers must test refusal before using visit.
    const auto refuse = [&arguments](const QString& why) {
        arguments.refusal = why;
        return arguments;
    };
    if (request.Has(QStringLiteral("--kind"))) {
        const QString code = request.Value(QStringLiteral("--kind"));
        const std::optional<VisitKind> kind = KindFromCode(code.toStdString());
        if (!kind)
            return refuse(
                QStringLiteral("--kind %1: podaj okresowy, serwis albo montaz.").arg(Quoted(code)));
        visit.kind = *kind;
    }
    visit.date = today;
    if (request.Has(QStringLiteral("--date"))) {
        const QString text = request.Value(QStringLiteral("--date"));
        const std::optional<QDate> date = IsoDate(text);
        if (!date)
            return refuse(QStringLiteral("--date %1: nie ma takiego dnia; podaj datę jako "
                                         "RRRR-MM-DD, np. %2.")
                              .arg(Quoted(text), today.toString(Qt::ISODate)));
        // A date equal to today is accepted; only later days are refused.
        if (*date > today)
            return refuse(QStringLiteral("--date %1: przegląd nie może mieć daty z przyszłości.")
                              .arg(Quoted(text)));
        visit.date = *date;
    }
    // Each checklist item starts as not checked, so items the installer leaves out still appear in
    // the recorded visit.
    for (const Service::ChecklistItem& item : checklist)
        visit.items.push_back({item, ItemResult::NotChecked, QString()});
    if (QString why = CheckItems(request, visit.items); !why.isEmpty())
        return refuse(why);
    if (QString why = CheckVolts(request, QStringLiteral("--supply"), visit.supplyVolts);
        !why.isEmpty())
        return refuse(why);
    if (QString why = CheckVolts(request, QStringLiteral("--battery"), visit.batteryVolts);
        !why.isEmpty())
        return refuse(why);
    visit.notes = request.Value(QStringLiteral("--notes"));
    return arguments;
}

#pragma once
// The protocol of one service visit, which the customer signs and keeps and
// the insurer asks for after a break-in: "Protokół przeglądu systemu
// alarmowego". Who came (the company and the installer), where (the site's
// name, address and SIM card), when and why, every checklist item with its
// result and note, the measured voltages, whether the module still held
// what was programmed (with the differences), the overall result, the next
// service date and two signature lines. It is laid out and painted by the
// configuration report's own machinery (A4, the embedded font), so the
// window's printer, its PDF and velotar-cli's PDF are one document.

#include "Expected.h"
#include "RegisterRecords.h"
#include "ReportContent.h"
#include "VisitRecords.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <string>

class QPagedPaintDevice;

namespace Report {

inline constexpr char ProtocolTitle[] = "Protokół przeglądu systemu alarmowego";

// Everything the protocol says, as the register and the installer give it.
struct ProtocolFacts {
    QString company;   // the installer's company; left out when empty
    SiteDetails site;  // name, address, SIM
    VisitEntry visit;  // the installer, the date and kind, items, values, check, notes
    QDate nextService; // null: no periodic service at this site
    QDateTime printed;
};

// The next service date a protocol names: a periodic visit starts a new
// interval from its own date; any other visit leaves the site's date as it
// was (siteNext, from the register's calendar). No date when the site has
// no periodic service (months 0).
QDate NextServiceAfter(const VisitInput& visit, int months, const QDate& siteNext);

// "13,8 V": a measured voltage with one decimal and a decimal comma.
QString VoltsWords(double volts);

Content ProtocolContent(const ProtocolFacts& facts);

// As Report::SavePdf: made in memory, saved whole or not at all; gives the
// number of pages. Needs a QGuiApplication.
Expected<int> SaveProtocolPdf(const ProtocolFacts& facts, const std::string& path);

// Onto a printer (or a print preview) as it is set up; gives the number of
// pages. SetUpPage (ReportPrint.h) gives it the protocol's A4 and margins.
Expected<int> PrintProtocol(const ProtocolFacts& facts, QPagedPaintDevice& device);

} // namespace Report

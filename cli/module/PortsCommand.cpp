// velotar-cli ports: the machine's serial ports with what the system knows
// of the device behind each, so that the installer can tell which adapter
// is which before naming one with --port.

#include "CliArguments.h"
#include "CliExit.h"
#include "CliOutput.h"
#include "Commands.h"
#include "PortTools.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A script reads every field under its own name, the unknown ones empty.
QString PortsDocument(const QList<SerialPortInfo>& ports) {
    QJsonArray list;
    for (const SerialPortInfo& port : ports)
        list.append(QJsonObject{{QStringLiteral("path"), port.path},
                                {QStringLiteral("description"), port.description},
                                {QStringLiteral("manufacturer"), port.manufacturer},
                                {QStringLiteral("vid_pid"), port.vidPid},
                                {QStringLiteral("serial_number"), port.serialNumber}});
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Indented)).trimmed();
}

} // namespace

int RunPorts(const CliRequest& request, CliOutput& output) {
    const QList<SerialPortInfo> ports = ListSerialPorts();
    if (request.Has(QStringLiteral("--json"))) {
        output.Result(PortsDocument(ports));
        return ExitDone;
    }
    if (ports.isEmpty())
        output.Step(QStringLiteral("Nie znaleziono portów szeregowych."));
    for (const SerialPortInfo& port : ports)
        output.Result(port.path + QStringLiteral("  ") +
                      PortDetails(port).join(QStringLiteral("; ")));
    return ExitDone;
}

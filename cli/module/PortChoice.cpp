// Choosing the ports of a module command.

#include "PortChoice.h"

#include "CliArguments.h"
#include "CliExit.h"
#include "CliOutput.h"
#include "TComPort.h"

namespace {

// Two names of one device (a by-id link and the device, "ttyUSB0" and
// "/dev/ttyUSB0") are one port: two sessions would fight over it.
QString DeviceOfPort(const QString& port) {
    return SameDevice(TComPort::DevicePath(port));
}

PortChoice Refuse(CliOutput& output, const QString& reason, int exit = ExitBadInput) {
    output.Error(reason);
    PortChoice choice;
    choice.Refused = exit;
    return choice;
}

} // namespace

bool SeveralPorts(const CliRequest& request) {
    return request.Values.value(QStringLiteral("--port")).size() > 1 ||
           request.Has(QStringLiteral("--ports"));
}

PortChoice ChoosePorts(const CliRequest& request, CliOutput& output) {
    return ChoosePorts(*FindCommand(request.Command), request, output);
}

PortChoice ChoosePorts(const CliCommand& command, const CliRequest& request, CliOutput& output,
                       const std::function<QList<SerialPortInfo>()>& machinePorts) {
    PortChoice choice;
    choice.Several = SeveralPorts(request);
    // Where the register's site of a module is refused with several ports:
    // an option that names one module cannot hold for them all.
    if (choice.Several)
        for (const CliOption& option : command.Options)
            if (option.OneModule && request.Has(option.Name))
                return Refuse(output, QStringLiteral("velotar-cli: opcja %1 dotyczy jednego "
                                                     "modułu: nie łączy się z kilkoma portami.")
                                          .arg(option.Name));

    QStringList devices;
    for (const QString& port : request.Values.value(QStringLiteral("--port"))) {
        const QString device = DeviceOfPort(port);
        if (const qsizetype earlier = devices.indexOf(device); earlier >= 0)
            return Refuse(output,
                          port == choice.Ports.at(earlier)
                              ? QStringLiteral("velotar-cli: port %1 podany dwa razy.").arg(port)
                              : QStringLiteral("velotar-cli: port %1 to ten sam port "
                                               "co %2, podany dwa razy.")
                                    .arg(port, choice.Ports.at(earlier)));
        devices << device;
        choice.Ports << port;
    }

    if (request.Has(QStringLiteral("--ports"))) {
        const QString kind = request.Value(QStringLiteral("--ports"));
        if (kind != u"usb")
            return Refuse(output, QStringLiteral("velotar-cli: --ports %1: znany jest tylko "
                                                 "rodzaj usb (adaptery USB-szeregowe).")
                                      .arg(kind));
        bool found = false;
        for (const SerialPortInfo& port : machinePorts()) {
            if (port.vidPid.isEmpty())
                continue; // a port on the board, not an adapter
            found = true;
            // An adapter also named by --port is served once.
            if (const QString device = DeviceOfPort(port.path); !devices.contains(device)) {
                devices << device;
                choice.Ports << port.path;
            }
        }
        if (!found)
            return Refuse(output,
                          QStringLiteral("Nie znaleziono adapterów USB-szeregowych. Sprawdź, czy "
                                         "są podłączone (velotar-cli ports wypisuje porty)."),
                          ExitLineFailed);
    }

    return choice;
}

QString PortFileName(const QString& port) {
    QString name = TComPort::DevicePath(port);
    if (name.startsWith(u"/dev/"))
        name = name.mid(5);
    // Windows' "\\.\COM5" and "COM5:" are COM5: a backslash would make a
    // folder of it, and a colon a hidden stream of another file.
    while (name.startsWith(u'/') || name.startsWith(u'.') || name.startsWith(u'\\'))
        name = name.mid(1);
    if (name.endsWith(u':'))
        name.chop(1);
    name.replace(u'/', u'_');
    name.replace(u'\\', u'_');
    return name + QStringLiteral(".zmk");
}

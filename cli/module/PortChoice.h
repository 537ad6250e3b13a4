#pragma once
// The ports a module command works on: each --port as given, and with
// --ports usb every USB serial adapter of the port list ("velotar-cli
// ports"). One --port keeps the command's output as it always was; two or
// more, or --ports, make it serve them all at once (Workbench.h).

#include "PortTools.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class CliOutput;
struct CliCommand;
struct CliRequest;

struct PortChoice {
    QStringList Ports;
    bool Several = false;
    // Non-zero: the ports were refused with this exit status, the reason said.
    int Refused = 0;
};

// Whether the request makes the command serve several ports (two or more
// --port, or --ports), known before any port is looked for.
bool SeveralPorts(const CliRequest& request);

// The request's command says which of its options name one module. The
// machine's ports (the port list) are asked for only with --ports.
PortChoice ChoosePorts(const CliRequest& request, CliOutput& output);
PortChoice
ChoosePorts(const CliCommand& command, const CliRequest& request, CliOutput& output,
            const std::function<QList<SerialPortInfo>()>& machinePorts = ListSerialPorts);

// The file a read from port is saved in among the files of several ports:
// its device path under /dev with '_' for '/' ("pts_3.zmk", "ttyUSB0.zmk",
// "serial_by-id_usb-FTDI_…-port0.zmk"); on Windows the COM port's name
// ("COM5.zmk", from "\\.\COM5" and "COM5:" too).
QString PortFileName(const QString& port);

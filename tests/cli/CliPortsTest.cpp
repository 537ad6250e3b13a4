// velotar-cli ports: the machine's serial ports as the window's port list
// finds them, one a line with what the system knows of each device, and the
// same ports as a JSON document for scripts.

#include "CliFixture.h"
#include "PortTools.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// The expected list is taken in the test's own process just before the run, so the test holds on
// any machine, with or without ports. Line i must describe port i in the same order: its path,
// then two spaces, then every text that PortDetails gives for that port somewhere on the line.
TEST(CliPorts, ListsTheWindowsPortsOneALineWithTheirDevices) {
    const QList<SerialPortInfo> ports = ListSerialPorts();
    const CliRun run = RunCli({"ports"});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), ports.size()) << run.out.toStdString();
    for (qsizetype i = 0; i < ports.size(); ++i) {
        SCOPED_TRACE(ports[i].path.toStdString());
        EXPECT_TRUE(lines[i].startsWith(ports[i].path + "  ")) << lines[i].toStdString();
        for (const QString& detail : PortDetails(ports[i]))
            EXPECT_TRUE(lines[i].contains(detail)) << lines[i].toStdString();
    }
    // With no ports, stdout has no lines, which matches the empty list above, and the exit code
    // must still be 0; only stderr carries the message.
    if (ports.isEmpty()) {
        EXPECT_TRUE(run.err.contains("Nie znaleziono portów szeregowych."))
            << run.err.toStdString();
    }
}

TEST(CliPorts, JsonNamesEveryFieldOfEveryPort) {
    const QList<SerialPortInfo> ports = ListSerialPorts();
    const CliRun run = RunCli({"ports", "--json"});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(run.out.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
    ASSERT_TRUE(document.isArray());
    const QJsonArray list = document.array();
    ASSERT_EQ(list.size(), ports.size());
    for (qsizetype i = 0; i < ports.size(); ++i) {
        const QJsonObject port = list[i].toObject();
        // QJsonObject::keys returns its keys in sorted order, so this alphabetical list checks
        // that each object has exactly these five fields, with none missing and none extra.
        EXPECT_EQ(port.keys(),
                  (QStringList{"description", "manufacturer", "path", "serial_number", "vid_pid"}));
        EXPECT_EQ(port["path"].toString(), ports[i].path);
        EXPECT_EQ(port["description"].toString(), ports[i].description);
        EXPECT_EQ(port["manufacturer"].toString(), ports[i].manufacturer);
        EXPECT_EQ(port["vid_pid"].toString(), ports[i].vidPid);
        EXPECT_EQ(port["serial_number"].toString(), ports[i].serialNumber);
    }
}

} // namespace

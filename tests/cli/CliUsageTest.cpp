// What velotar-cli says about itself: its version, the help of each command,
// and that the manual page and the bash completion know every command and
// option of the program's own command table (they are written by hand and
// must not fall behind). The rows are the table's commands, so a command
// added to the program is checked without a word here.

#include "CliArguments.h"
#include "CliExit.h"
#include "CliFixture.h"
#include "CliOutput.h"
#include "PortChoice.h"
#include "PortMessages.h"
#include "PortTools.h"
#include "Version.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString SourceFile(const QString& relative) {
    QFile file(QStringLiteral(VELOTAR_SOURCE_DIR "/") + relative);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// An option as troff writes it: every '-' escaped.
QString InTroff(QString option) {
    return option.replace('-', QStringLiteral("\\-"));
}

// The manual's synopsis of one command: from ".B velotar-cli COMMAND" to the
// ".br" that ends it.
QString SynopsisOf(const QString& manual, const QString& command) {
    const QString head = QStringLiteral(".B velotar-cli %1\n").arg(command);
    const qsizetype start = manual.indexOf(head);
    if (start < 0)
        return {};
    const qsizetype end = manual.indexOf(QStringLiteral("\n.br"), start);
    return manual.mid(start, end < 0 ? -1 : end - start);
}

// The manual's entry on one option under OPTIONS: from the ".TP" whose
// head names it to the next ".TP" or section.
QString OptionEntry(const QString& manual, const QString& option) {
    const qsizetype options = manual.indexOf(QStringLiteral(".SH OPTIONS"));
    const qsizetype end = manual.indexOf(QStringLiteral(".SH "), options + 1);
    const QString section = manual.mid(options, end - options);
    for (const QString& entry : section.split(QStringLiteral(".TP\n"))) {
        const QString head = entry.section(u'\n', 0, 0);
        if (head.contains(InTroff(option) + ' ') || head.contains(InTroff(option) + '"') ||
            head.endsWith(InTroff(option)))
            return entry;
    }
    return {};
}

// The commands an entry says it belongs to: its ".RB ( read )" lines; none
// for an option every command has.
QStringList CommandsOfEntry(const QString& entry) {
    QStringList commands;
    for (const QString& line : entry.split(u'\n'))
        if (line.startsWith(QStringLiteral(".RB (")))
            for (const CliCommand& command : CliCommands())
                if (QRegularExpression("\\b" + command.Name + "\\b").match(line).hasMatch())
                    commands << command.Name;
    return commands;
}

// The manual's paragraph on one command under COMMANDS.
bool DescribedUnderCommands(const QString& manual, const QString& command) {
    const qsizetype commands = manual.indexOf(QStringLiteral(".SH COMMANDS"));
    const qsizetype options = manual.indexOf(QStringLiteral(".SH OPTIONS"));
    const qsizetype at = manual.indexOf(QStringLiteral(".TP\n.B %1\n").arg(command), commands);
    return commands >= 0 && at > commands && at < options;
}

TEST(CliUsage, VersionIsTheProjectVersion) {
    const CliRun run = RunCli({"--version"});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, QStringLiteral("velotar-cli " VELOTAR_VERSION "\n"));
}

TEST(CliUsage, GeneralHelpAndCompletionListEveryCommand) {
    const CliRun run = RunCli({"--help"});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.startsWith("Użycie: velotar-cli POLECENIE")) << run.out.toStdString();
    EXPECT_EQ(run.err, QString());
    const QString completion = SourceFile("packaging/velotar-cli.bash");
    const QRegularExpression firstWord(QStringLiteral("compgen -W \"([^\"]*)\" -- \"\\$cur\""));
    const QStringList offered =
        firstWord.match(completion).captured(1).split(' ', Qt::SkipEmptyParts);
    for (const CliCommand& command : CliCommands()) {
        EXPECT_TRUE(run.out.contains("  " + command.Name + ' ')) << command.Name.toStdString();
        // A group's command ("site add"): the group first, then its word.
        const QString first = command.Name.section(' ', 0, 0);
        EXPECT_TRUE(offered.contains(first)) << command.Name.toStdString();
        if (first != command.Name) {
            const QRegularExpression second(first + "\\) subcommands=\"([^\"]*)\"");
            EXPECT_TRUE(second.match(completion)
                            .captured(1)
                            .split(' ', Qt::SkipEmptyParts)
                            .contains(command.Name.section(' ', 1)))
                << command.Name.toStdString();
        }
    }
}

class CliCommandUsage : public ::testing::TestWithParam<std::size_t> {
protected:
    const CliCommand& Command() const { return CliCommands().at(GetParam()); }
};

TEST_P(CliCommandUsage, HelpManualAndCompletionKnowEveryOption) {
    const CliCommand& command = Command();
    const CliRun run = RunCli({command.Name, "--help"});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.startsWith("Użycie: velotar-cli " + command.Name)) << run.out.toStdString();

    const QString manual = SourceFile("packaging/velotar-cli.1");
    const QString completion = SourceFile("packaging/velotar-cli.bash");
    ASSERT_FALSE(manual.isEmpty());
    ASSERT_FALSE(completion.isEmpty());
    const QString synopsis = SynopsisOf(manual, command.Name);
    ASSERT_FALSE(synopsis.isEmpty()) << "no synopsis of " << command.Name.toStdString();
    EXPECT_TRUE(DescribedUnderCommands(manual, command.Name));
    // "site add") options=...: a group's command quoted, its two words being one case.
    const QRegularExpression completed("\"?" + QRegularExpression::escape(command.Name) +
                                       "\"?\\) options=\"([^\"]*)\"");
    const QStringList offered =
        completed.match(completion).captured(1).split(' ', Qt::SkipEmptyParts);
    EXPECT_FALSE(offered.isEmpty()) << "no completion of " << command.Name.toStdString();

    for (const CliOption& option : command.Options) {
        EXPECT_TRUE(run.out.contains(option.Name)) << option.Name.toStdString();
        // --help is in the synopsis of them all ("velotar-cli [COMMAND] --help").
        if (option.Name != "--help") {
            const bool inSynopsis =
                synopsis.contains(InTroff(option.Name) + '\n') ||
                synopsis.contains(InTroff(option.Name) + ' ') ||
                (!option.Short.isEmpty() && synopsis.contains(InTroff(option.Short) + '\n'));
            EXPECT_TRUE(inSynopsis) << option.Name.toStdString() << " missing from the synopsis of "
                                    << command.Name.toStdString() << ":\n"
                                    << synopsis.toStdString();
        }
        const QString entry = OptionEntry(manual, option.Name);
        EXPECT_FALSE(entry.isEmpty()) << option.Name.toStdString() << " has no entry in the manual";
        const QStringList owners = CommandsOfEntry(entry);
        EXPECT_TRUE(owners.isEmpty() || owners.contains(command.Name))
            << "the manual's " << option.Name.toStdString() << " is not said to belong to "
            << command.Name.toStdString() << " but to " << owners.join(' ').toStdString();
        EXPECT_TRUE(offered.contains(option.Name))
            << option.Name.toStdString() << " missing from the completion of "
            << command.Name.toStdString();
        if (!option.Short.isEmpty()) {
            EXPECT_TRUE(offered.contains(option.Short)) << option.Short.toStdString();
        }
    }
}

// An option that names one module (the register's site of an installation)
// cannot hold for several ports at once: the command refuses it before any
// port is looked at, and takes it with one port.
TEST(CliUsage, AnOptionForOneModuleIsRefusedWithSeveralPorts) {
    CliCommand command = *FindCommand(QStringLiteral("program"));
    CliOption place{QStringLiteral("--miejsce"), QString(), QStringLiteral("NAZWA"),
                    QStringLiteral("miejsce modułu"), false};
    place.OneModule = true;
    command.Options.push_back(place);
    CliRequest request;
    request.Command = command.Name;
    request.Values[QStringLiteral("--port")] = {QStringLiteral("/dev/velotar-a")};
    request.Values[QStringLiteral("--miejsce")] = {QStringLiteral("Osiedle")};
    CliOutput output(true, false);
    const PortChoice one = ChoosePorts(command, request, output);
    EXPECT_EQ(one.Refused, 0);
    EXPECT_EQ(one.Ports, QStringList{QStringLiteral("/dev/velotar-a")});

    request.Values[QStringLiteral("--port")] << QStringLiteral("/dev/velotar-b");
    const PortChoice two = ChoosePorts(command, request, output);
    EXPECT_EQ(two.Refused, ExitBadInput);
    EXPECT_TRUE(two.Ports.isEmpty());
    EXPECT_TRUE(output.LastStderrLine().contains("--miejsce"))
        << output.LastStderrLine().toStdString();
}

// --ports usb takes the ports of the machine's list that have a USB vendor
// and product id, after the ports given by --port; a port named both ways
// (here by its bare name) is served once. A machine with no adapter is
// told so: the line, not the call, is at fault.
TEST(CliUsage, PortsUsbTakesEveryAdapterOnce) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "the adapters here are Linux devices (/dev/…), a bare name one of them";
#endif
    const CliCommand& command = *FindCommand(QStringLiteral("verify"));
    const auto adapter = [](const char* path) {
        return SerialPortInfo{QString::fromLatin1(path), QStringLiteral("FT232R USB UART"),
                              QStringLiteral("FTDI"), QStringLiteral("0403:6001"), QString()};
    };
    const SerialPortInfo onTheBoard{QStringLiteral("/dev/velotar-board"), {}, {}, {}, {}};
    CliRequest request;
    request.Command = command.Name;
    request.Values[QStringLiteral("--port")] = {QStringLiteral("velotar-usb-b")};
    request.Values[QStringLiteral("--ports")] = {QStringLiteral("usb")};
    CliOutput output(true, false);
    const PortChoice bench = ChoosePorts(command, request, output, [&] {
        return QList<SerialPortInfo>{adapter("/dev/velotar-acm-a"), onTheBoard,
                                     adapter("/dev/velotar-usb-a"), adapter("/dev/velotar-usb-b")};
    });
    EXPECT_EQ(bench.Refused, 0) << output.LastStderrLine().toStdString();
    EXPECT_TRUE(bench.Several);
    EXPECT_EQ(bench.Ports,
              (QStringList{QStringLiteral("velotar-usb-b"), QStringLiteral("/dev/velotar-acm-a"),
                           QStringLiteral("/dev/velotar-usb-a")}));

    const PortChoice none =
        ChoosePorts(command, request, output, [&] { return QList<SerialPortInfo>{onTheBoard}; });
    EXPECT_EQ(none.Refused, ExitLineFailed);
    EXPECT_TRUE(output.LastStderrLine().startsWith("Nie znaleziono adapterów USB-szeregowych"))
        << output.LastStderrLine().toStdString();
}

// The help names the window's register where it is on this computer, for
// this account: asked of the system, as the program opens it, even in a
// data folder whose name holds "%1".
TEST(CliUsage, HelpNamesTheRegisterWhereItIs) {
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("dane %1"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(data));
    const QString expected = QDir::toNativeSeparators(
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
        QStringLiteral("/Velotar/rejestr.sqlite"));
    const CliRun run = RunCli({"site", "list", "--help"});
    qunsetenv("XDG_DATA_HOME");
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.contains(QStringLiteral("albo rejestr okna, ") + expected + u')'))
        << expected.toStdString() << " not in:\n" << run.out.toStdString();
#ifdef Q_OS_LINUX
    EXPECT_TRUE(expected.startsWith(data)) << expected.toStdString();
#endif
}

// The examples of a port name are this system's own: COM3 on Windows, where
// no installer has a /dev/ttyUSB0, and /dev/ttyUSB0 on Linux.
TEST(CliUsage, ExamplesNameAPortOfThisSystem) {
    const QString other = ExamplePortName(ThisPortSystem() == PortSystemKind::Windows
                                              ? PortSystemKind::Linux
                                              : PortSystemKind::Windows);
    const struct {
        QStringList args;
        const char* example;
    } cases[] = {
        {{"program", "--help"}, "np. %1;"},
        {{"diff", "--help"}, "modułem: port:%1."},
        {{"history", "--help"}, "modułem: port:%1 ("},
        {{"diff", "port:", "b.zmk"}, "np. port:%1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun run = RunCli(c.args);
        ASSERT_TRUE(run.finished);
        const QString said = run.out + run.err;
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.example).arg(ExamplePortName())))
            << said.toStdString();
        EXPECT_FALSE(said.contains(other)) << said.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, CliCommandUsage,
                         ::testing::Range(std::size_t{0}, CliCommands().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             // "site add" as site_add: a test's name has no spaces.
                             return QString(CliCommands().at(info.param).Name)
                                 .replace(' ', '_')
                                 .toStdString();
                         });

} // namespace

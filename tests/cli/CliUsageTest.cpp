// What velotar-cli says about itself: its version, the help of each command,
// and that the manual page and the bash completion know every command and
// option the program has (they are written by hand and must not fall behind).

#include "CliFixture.h"
#include "Version.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

QString SourceFile(const QString& relative) {
    QFile file(QStringLiteral(VELOTAR_SOURCE_DIR "/") + relative);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The long options a command's help lists.
QStringList OptionsIn(const QString& help) {
    QStringList options;
    static const QRegularExpression line(QStringLiteral("^\\s+(?:-\\w, )?(--[\\w-]+)"),
                                         QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(help); it.hasNext();)
        options << it.next().captured(1);
    return options;
}

TEST(CliUsage, VersionIsTheProjectVersion) {
    const CliRun run = RunCli({"--version"});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, QStringLiteral("velotar-cli " VELOTAR_VERSION "\n"));
}

TEST(CliUsage, GeneralHelpListsTheCommands) {
    const CliRun run = RunCli({"--help"});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.startsWith("Użycie: velotar-cli POLECENIE")) << run.out.toStdString();
    EXPECT_EQ(run.err, QString());
}

class CliCommandUsage : public ::testing::TestWithParam<const char*> {};

TEST_P(CliCommandUsage, HelpManualAndCompletionKnowEveryOption) {
    const QString command = QString::fromUtf8(GetParam());
    const CliRun run = RunCli({command, "--help"});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.startsWith("Użycie: velotar-cli " + command)) << run.out.toStdString();
    EXPECT_TRUE(RunCli({"--help"}).out.contains("  " + command + ' '));

    const QString manual = SourceFile("packaging/velotar-cli.1");
    const QString completion = SourceFile("packaging/velotar-cli.bash");
    ASSERT_FALSE(manual.isEmpty());
    ASSERT_FALSE(completion.isEmpty());
    EXPECT_TRUE(manual.contains(".B velotar-cli " + command)) << "synopsis";
    EXPECT_TRUE(completion.contains(command + ") options=")) << "completion";
    const QStringList options = OptionsIn(run.out);
    EXPECT_TRUE(options.contains("--help")) << run.out.toStdString();
    for (const QString& option : options) {
        QString inManual = option;
        inManual.replace('-', "\\-");
        EXPECT_TRUE(manual.contains(inManual))
            << option.toStdString() << " missing from the manual";
        EXPECT_TRUE(completion.contains(
            QRegularExpression(command + "\\) options=\"[^\"]*" + option + "[ \"]")))
            << option.toStdString() << " missing from the completion of " << command.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, CliCommandUsage,
                         ::testing::Values("ports", "show", "convert", "diff", "read", "verify", "program",
                                           "report"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

} // namespace

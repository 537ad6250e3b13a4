// The CSV log of a batch appended in place, on each system's own file API:
// the header on a new or empty log, a line added by hand without its end,
// quoting, a folder with Polish letters in its name, a device as the log,
// and a log that cannot be written, which is said and left as it was.

#include "CsvLog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QStringList Header = {"czas", "port", "wynik"};

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(brak pliku)");
}

struct LogCase {
    const char* name;
    const char* before; // nullptr: no log yet
    const char* after;
};

class CsvLogAppend : public ::testing::TestWithParam<LogCase> {};

TEST_P(CsvLogAppend, AddsOneWholeLine) {
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("dziennik.csv"));
    if (GetParam().before) {
        QFile file(log);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(GetParam().before);
    }
    EXPECT_EQ(AppendCsvLine(log, Header, {"10:00", "COM5", "zweryfikowano"}), QString());
    EXPECT_EQ(Contents(log), QByteArray(GetParam().after));
}

INSTANTIATE_TEST_SUITE_P(
    Logs, CsvLogAppend,
    ::testing::Values(LogCase{"New", nullptr, "czas,port,wynik\n10:00,COM5,zweryfikowano\n"},
                      LogCase{"Empty", "", "czas,port,wynik\n10:00,COM5,zweryfikowano\n"},
                      LogCase{"Kept", "czas,port,wynik\n9:00,COM4,błąd\n",
                              "czas,port,wynik\n9:00,COM4,błąd\n10:00,COM5,zweryfikowano\n"},
                      LogCase{"LineWithoutEnd", "czas,port,wynik\nuwaga od ręki",
                              "czas,port,wynik\nuwaga od ręki\n10:00,COM5,zweryfikowano\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CsvLog, QuotesFieldsAndTakesAFolderWithPolishLetters) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Łódź – serwis")));
    const QString log = dir.filePath(QStringLiteral("Łódź – serwis/dziennik żółty.csv"));
    EXPECT_EQ(AppendCsvLine(log, Header, {"10:00", "a,b", "rzekł \"tak\"\nkoniec"}), QString());
    EXPECT_EQ(QString::fromUtf8(Contents(log)),
              QStringLiteral("czas,port,wynik\n10:00,\"a,b\",\"rzekł \"\"tak\"\"\nkoniec\"\n"));
}

TEST(CsvLog, DeviceTakesTheLineWithoutAHeaderCheck) {
#ifdef _WIN32
    const QString device = QStringLiteral("NUL");
#else
    const QString device = QStringLiteral("/dev/null");
#endif
    EXPECT_EQ(AppendCsvLine(device, Header, {"10:00", "COM5", "zweryfikowano"}), QString());
}

TEST(CsvLog, FailureIsSaidAndCreatesNothing) {
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("brak/dziennik.csv"));
    const QString reason = AppendCsvLine(log, Header, {"10:00", "COM5", "zweryfikowano"});
    EXPECT_TRUE(reason.startsWith(QStringLiteral("Nie można zapisać dziennika")))
        << reason.toStdString();
    EXPECT_TRUE(reason.contains(QStringLiteral("dziennik.csv"))) << reason.toStdString();
    EXPECT_FALSE(QFile::exists(log));
    EXPECT_FALSE(CheckLogPath(log).isEmpty());
}

} // namespace

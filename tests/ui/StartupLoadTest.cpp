// What starting the program loads. Reading any picture file makes Qt load
// every image plugin of the system (a dozen libraries and their own), which
// costs start-up more time than the window's own controls; the window icon
// and the standard pictures of the first screen are therefore compiled in
// or drawn. The desktop's keyring (qtkeychain) and the printer (Qt Print
// Support) are modules loaded when first needed. This runs as its
// own process, so nothing else loaded them first.

#include "ProgramModules.h"
#include "ProgramStart.h"
#include "ServerPasswords.h"
#include "UFconfigNumberWeRe.h"
#include "Uformagl.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

// The libraries mapped into this process whose path contains any of parts.
QStringList Mapped(const QList<QByteArray>& parts) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QStringList found;
    for (const QByteArray& line : maps.readAll().split('\n'))
        for (const QByteArray& part : parts)
            if (line.contains(part))
                found << QString::fromLocal8Bit(line.mid(line.lastIndexOf(' ') + 1));
    found.removeDuplicates();
    return found;
}

QStringList LoadedImagePlugins() {
    return Mapped({"/imageformats/", "/iconengines/"});
}

QStringList LoadedKeyring() {
    return Mapped({"qt6keychain", "velotar-keyring"});
}

QStringList LoadedPrinting() {
    return Mapped({"Qt6PrintSupport", "velotar-print"});
}

// What the keyring answers for a server's password, once it has answered.
struct Answer {
    QString password, error;
};

std::optional<Answer> AskedForPassword() {
    QObject context;
    std::optional<Answer> answer;
    ServerPasswords::Read(QStringLiteral("postgresql://ola@serwer/rejestr"), &context,
                          [&](const QString& password, const QString& error) {
                              answer = Answer{password, error};
                          });
    EXPECT_FALSE(answer) << "answered before the event loop ran";
    // Whether it came is the caller's to check.
    static_cast<void>(QTest::qWaitFor([&] { return answer.has_value(); }));
    return answer;
}

TEST(ProgramStart, ShowsTheWindowWithItsPicturesAndNoImagePlugin) {
    ASSERT_TRUE(QFile::exists(QStringLiteral("/proc/self/maps")));
    const auto window = CreateProgramWindows();
    ShowMainWindow(*window);
    QApplication::processEvents();
    // Painted at least once, whenever the platform gets round to it: grab
    // paints the window here and now.
    window->grab();

    EXPECT_EQ(LoadedImagePlugins().join(u' ').toStdString(), "");
    // The printer and its dialogs come with the first print (ReportCommandsTest).
    EXPECT_EQ(LoadedPrinting().join(u' ').toStdString(), "");
    const QList<QSize> sizes = window->windowIcon().availableSizes();
    for (const int size : {16, 32, 48})
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
    EXPECT_FALSE(window->FconfigNumberWeRe->BitBtn1->icon().isNull());
}

// Installed without its keyring module, the program says why the password
// is not kept instead of failing quietly, and asks nothing of the keyring.
TEST(ProgramStart, WithoutTheKeyringModuleSaysSo) {
    const QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    ProgramModules::SetFolders({empty.path()});
    const std::optional<Answer> read = AskedForPassword();
    QObject context;
    std::optional<QString> written;
    ServerPasswords::Write(QStringLiteral("postgresql://ola@serwer/rejestr"),
                           QStringLiteral("tajne"), &context,
                           [&](const QString& error) { written = error; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return written.has_value(); }));
    ProgramModules::SetFolders({});

    ASSERT_TRUE(read);
    EXPECT_EQ(read->password, QString());
    EXPECT_EQ(read->error.toStdString(),
              "Nie można odczytać hasła serwera rejestru w pęku kluczy pulpitu (brak modułu "
              "velotar-keyring przy programie; zainstaluj Velotar ponownie).");
    ASSERT_TRUE(written);
    EXPECT_TRUE(written->startsWith(QStringLiteral("Nie można zapisać hasła serwera rejestru")))
        << written->toStdString();
    EXPECT_EQ(LoadedKeyring().join(u' ').toStdString(), "");
}

// The keyring's libraries come with the first password asked for, not
// with the window; the module answers (here there is no desktop keyring
// to ask, which it says).
TEST(ProgramStart, LoadsTheKeyringWhenAPasswordIsFirstNeeded) {
    const auto window = CreateProgramWindows();
    ShowMainWindow(*window);
    window->grab();
    ASSERT_EQ(LoadedKeyring().join(u' ').toStdString(), "");

    const std::optional<Answer> read = AskedForPassword();
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->error.contains(QStringLiteral("modułu"))) << read->error.toStdString();
    const QStringList loaded = LoadedKeyring();
    EXPECT_TRUE(loaded.filter(QStringLiteral("velotar-keyring")).size() == 1 &&
                loaded.filter(QStringLiteral("qt6keychain")).size() == 1)
        << loaded.join(u' ').toStdString();
}

} // namespace

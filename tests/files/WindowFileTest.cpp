// Files made by the window: what the installer typed, stored and saved as
// the menu's "Zapisz jako ..." does it, goes through a document and back
// byte for byte, and the listing reads it back in words.

#include "ConfigurationFile.h"
#include "Listing.h"
#include "ModuleBackup.h"
#include "ModuleBackupFile.h"
#include "TEdit.h"
#include "TMemo.h"
#include "TSpinEdit.h"
#include "Uformagl.h"
#include "Uplik.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

class WindowFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The global records are cleared before the window is built, so each test starts from
        // zeroed records whatever an earlier test left.
        Settings = TSettings{};
        UserNotes = TUserNotes{};
        window = std::make_unique<TGlownaF>();
        ASSERT_TRUE(dir.isValid());
    }

    template <class T> T* Control(const QString& name) {
        T* c = window->Control<T>(name);
        // An EXPECT rather than an ASSERT, because this helper returns a value; it reports the
        // missing control's name.
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }

    // The window's own save: store the controls, then write both records.
    std::string SaveFromWindow(const char* name) {
        // The controls are stored into the globals first; without this step the file would hold
        // the records as they were before the typing.
        window->StoreSettings();
        window->StoreUserNotes();
        const std::string path = dir.filePath(QString::fromLatin1(name)).toStdString();
        SaveSettingsFile(Settings, UserNotes, path);
        return path;
    }

    std::unique_ptr<TGlownaF> window;
    QTemporaryDir dir;
};

// Loads the .zmk, saves it as a JSON document beside it, loads that document and requires the same
// configuration.
void ExpectThereAndBack(const std::string& zmk) {
    const Expected<Configuration> original = LoadConfiguration(zmk);
    ASSERT_TRUE(original.ok()) << original.error();
    const std::string json = zmk + ".json";
    ASSERT_TRUE(SaveConfiguration(*original, json).ok());
    const Expected<Configuration> back = LoadConfiguration(json);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_TRUE(*back == *original);
}

TEST_F(WindowFile, AsTheWindowStartsGoesThroughADocumentAndBack) {
    ExpectThereAndBack(SaveFromWindow("start.zmk"));
}

TEST_F(WindowFile, WithEverythingTypedGoesThroughADocumentAndBack) {
    Control<TEdit>(QStringLiteral("EPin"))->setText(QStringLiteral("2468"));
    Control<TEdit>(QStringLiteral("Ecsms"))->setText(QStringLiteral("+48601000310"));
    Control<QCheckBox>(QStringLiteral("ChBFlags_5"))->setChecked(true);
    Control<TEdit>(QStringLiteral("EPINMOD"))->setText(QStringLiteral("1357"));
    for (int k = 1; k <= 4; ++k) {
        const QString n = QString::number(k);
        // User controls are numbered 1 to 4, and each gets text ending in its own number, so the
        // listing lines below can tell the users apart.
        Control<TEdit>(QStringLiteral("Enruser") + n)->setText(QStringLiteral("+4860200031") + n);
        Control<TEdit>(QStringLiteral("Eosoba") + n)->setText(QStringLiteral("Łucja Żak ") + n);
        Control<TMemo>(QStringLiteral("Muser") + n)
            ->setPlainText(QStringLiteral("brama\ngaraż ") + n);
    }
    for (int n = 1; n <= 8; ++n) {
        // Input n gets 10·n, so input 8 holds 80, which the listing shows as "80 × 0,1 s".
        Control<TSpinEdit>(QStringLiteral("SEtimerPod%1").arg(n))->setValue(10 * n);
        for (int r = 1; r <= 2; ++r)
            Control<TEdit>(QStringLiteral("ETSMS_We%1_Re%2").arg(n).arg(r))
                ->setText(QStringLiteral("Wejście %1, reakcja %2: ALARM").arg(n).arg(r));
    }
    for (int k = 1; k <= 2; ++k) {
        // Flag boxes are numbered from 0, hence k - 1: this sets flags 0 and 1, and flag 5 was set
        // above.
        Control<QCheckBox>(QStringLiteral("ChBFlags_%1").arg(k - 1))->setChecked(true);
        Control<TEdit>(QStringLiteral("EZalWy%1").arg(k))->setText(QStringLiteral("Z%1").arg(k));
        Control<TEdit>(QStringLiteral("EwylWy%1").arg(k))->setText(QStringLiteral("W%1").arg(k));
    }
    const std::string path = SaveFromWindow("typed.zmk");
    ExpectThereAndBack(path);

    const Expected<Configuration> saved = LoadConfiguration(path);
    ASSERT_TRUE(saved.ok()) << saved.error();
    // Each line is matched whole, with its leading spaces and closing newline. The memo's line
    // break is shown as ↵ inside the quotes.
    const std::string listing = Catalogue::ListingText(*saved);
    for (const char* line :
         {"  Pin karty: „2468”\n", "  Nazwa: „Łucja Żak 3”\n", "  Uwagi: „brama↵garaż 4”\n",
          "  Czas reakcji: 80 × 0,1 s\n", "  zanik +12V: treść: „Wejście 8, reakcja 2: ALARM”\n",
          "  Kod wyłączenia: „W2”\n", "  Kod dostępu przez SMS: „1357”\n"})
        EXPECT_NE(listing.find(line), std::string::npos) << line;
}

// The window's backup before programming and the command line's are one
// writer: the same image and notes give the same name and the same bytes.
TEST(WindowBackup, IsTheFileLayersBackup) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TSettings module{};
    SetDefaultSettings(module);
    module.Pin.assign("2468");
    module.InputSmsText[2][1].assign("Włamanie");
    TDeviceImage image{};
    SettingsToImage(module, image);
    TUserNotes notes{};
    notes.User[0].Name.assign("Jan");
    // The time is local, so its seconds since the epoch, turned back into local time by the other
    // writer, give the same 14:05:09 name.
    const QDateTime when(QDate(2025, 3, 7), QTime(14, 5, 9));

    const TModuleBackup window = SaveModuleBackup(dir.filePath("okno"), image, notes, when);
    ASSERT_TRUE(window.Ok()) << window.Error.toStdString();
    const Expected<std::string> files =
        WriteModuleBackup(QFile::encodeName(dir.filePath("polecenie")).toStdString(), image, notes,
                          std::time_t(when.toSecsSinceEpoch()));
    ASSERT_TRUE(files.ok()) << files.error();

    EXPECT_EQ(QFileInfo(window.Path).fileName(), QStringLiteral("modul-2025-03-07_14-05-09.zmk"));
    EXPECT_EQ(QFileInfo(window.Path).fileName(),
              QFileInfo(QString::fromStdString(*files)).fileName());
    QFile a(window.Path);
    QFile b(QString::fromStdString(*files));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // Equal bytes, together with the equal names above, show both entry points produce the same
    // file.
    EXPECT_EQ(a.readAll(), b.readAll());
}

} // namespace

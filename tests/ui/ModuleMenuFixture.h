#pragma once
// The program's window with the "Moduł" menu, against the module emulator:
// its data folder and store of remembered choices in this test process's
// own folders (set by the test main), wiped before each test; the module's
// memory in a file of the test; and the differences dialog as the installer
// meets it.

#include "DifferencesDialog.h"
#include "EmulatorMemory.h"
#include "EmulatorProcess.h"
#include "LineGuard.h"
#include "ModuleMenu.h"
#include "ModuleOptions.h"
#include "ProgramWindowFixture.h"
#include "TEdit.h"
#include "TTransferRunner.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>

class ModuleMenuTest : public ProgramWindowTest, protected EmulatorMemory {
protected:
    static inline const QString Success = QStringLiteral("Programowanie zakończone pomyślnie.");
    static inline const QString Loaded = QStringLiteral("zaladowane ustawienia z eprom");
    static inline const QString TimeOut = QStringLiteral("Brak oprowiedzi z modułu.");
    static inline const QString Verified =
        QStringLiteral("Weryfikacja: moduł zawiera wysłane ustawienia.");

    void SetUp() override {
        // Never the user's own folders: the test main points them at a
        // temporary folder.
        ASSERT_TRUE(DataHome().startsWith(QDir::tempPath())) << DataHome().toStdString();
        ASSERT_TRUE(ConfigHome().startsWith(QDir::tempPath())) << ConfigHome().toStdString();
        QDir(DataHome() + QStringLiteral("/Velotar")).removeRecursively();
        QDir(ConfigHome() + QStringLiteral("/Velotar")).removeRecursively();
        ProgramWindowTest::SetUp();
    }

    static QString DataHome() {
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    }
    static QString ConfigHome() {
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    }
    static QString StoreFile() { return ConfigHome() + QStringLiteral("/Velotar/velotar.conf"); }
    static QStringList Backups() {
        return QDir(ModuleOptions::BackupFolder())
            .entryList({QStringLiteral("*.zmk")}, QDir::Files, QDir::Name);
    }

    // The emulator holding memory (seeded into the test's memory file, which
    // it also writes back after every frame), with further options.
    std::unique_ptr<EmulatorProcess> Module(const TDeviceImage& memory, QStringList options = {}) {
        SeedMemory(memory);
        options << QStringLiteral("--load") << MemoryFile() << QStringLiteral("--save")
                << MemoryFile();
        auto module = std::make_unique<EmulatorProcess>(options);
        EXPECT_FALSE(module->Path().isEmpty());
        UsePort(module->Path());
        return module;
    }

    // What the module took, in order: its commands and frames ("rx …",
    // "programmed"), without its counts of bytes and answers.
    static QStringList Took(EmulatorProcess& module) {
        QStringList taken;
        for (const QString& line : module.Lines())
            if (line.startsWith(QStringLiteral("rx ")) || line == QStringLiteral("programmed"))
                taken << line;
        return taken;
    }
    // Bytes on the line: a command ("*2*1", "*3*1"), and a whole programming
    // ("*2*1", a frame of 25 image bytes and 26 of 45, each framed by 4).
    static constexpr qint64 CommandBytes = 4;
    static constexpr qint64 ProgrammingBytes = CommandBytes + (25 + 4) + 26 * (45 + 4);
    static QStringList ProgrammingLines() {
        QStringList lines{QStringLiteral("rx *2*1")};
        for (int frame = 1; frame <= 27; ++frame)
            lines << QStringLiteral("rx frame %1").arg(frame);
        lines << QStringLiteral("programmed");
        return lines;
    }

    // What the window would program: the controls stored over Settings,
    // Settings itself left alone.
    TSettings Screen() const {
        TSettings s = Settings;
        window->StoreSettings(s);
        return s;
    }
    static TDeviceImage ImageOf(const TSettings& s) {
        TDeviceImage image{};
        SettingsToImage(s, image);
        return image;
    }

    TModuleMenu& Menu() const { return PartOf<TModuleMenu>(*window); }
    // A job of the menu still uses the line.
    bool JobRunning() const { return window->Line->Runner().Running(); }

    void SetOptions(bool verify, bool backup) {
        Menu().UpdateModuleMenu(); // as when the installer opens the menu
        Menu().CheckAfterProgramming->setChecked(verify);
        Menu().BackupBeforeProgramming->setChecked(backup);
    }

    // The commands of the menu that wait for the line.
    bool LineCommandsEnabled() const {
        for (QAction* item : {Menu().CompareWithModule, Menu().CompareWithFile,
                              Menu().CheckAfterProgramming, Menu().BackupBeforeProgramming})
            if (!item->isEnabled())
                return false;
        return true;
    }
    bool LineCommandsDisabled() const {
        for (QAction* item : {Menu().CompareWithModule, Menu().CompareWithFile,
                              Menu().CheckAfterProgramming, Menu().BackupBeforeProgramming})
            if (item->isEnabled())
                return false;
        return true;
    }

    // The modal window of this type the installer now faces, once it shows.
    template <class T> T* WaitForModal(int ms = 8000) const {
        T* found = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                found = qobject_cast<T*>(QApplication::activeModalWidget());
                return found && found->isVisible();
            },
            ms);
        return found && found->isVisible() ? found : nullptr;
    }
    bool NoModal() const { return QApplication::activeModalWidget() == nullptr; }
    // Clicks a button of a modal window and waits until the window is gone.
    bool ClickAndWaitClosed(QAbstractButton* button) {
        QPointer<QWidget> modal = button->window();
        Click(button);
        return QTest::qWaitFor([&] { return !modal || !modal->isVisible(); }, 3000);
    }

    static QStringList Column(const TDifferencesDialog& dialog, int column) {
        QStringList cells;
        for (int r = 0; r < dialog.Table()->rowCount(); ++r)
            cells << dialog.Table()->item(r, column)->text();
        return cells;
    }
    static QStringList Fields(const TDifferencesDialog& dialog) { return Column(dialog, 1); }
    // The row whose field names label, as "field | ours | theirs"; empty when none.
    static QString RowOf(const TDifferencesDialog& dialog, const QString& label) {
        for (int r = 0; r < dialog.Table()->rowCount(); ++r)
            if (dialog.Table()->item(r, 1)->text().contains(label))
                return QStringList{dialog.Table()->item(r, 1)->text(),
                                   dialog.Table()->item(r, 2)->text(),
                                   dialog.Table()->item(r, 3)->text()}
                    .join(QStringLiteral(" | "));
        return {};
    }
};

#pragma once
// The program's window with the register of sites in a file of the test's
// own folder (VELOTAR_REGISTER, as the installer or velotar-cli would set
// it), against the module emulator. The test keeps its own connection to
// the same register, as a velotar-cli beside the window would: it adds the
// sites the installer would have and reads what the window recorded.

#include "LocalRegister.h"
#include "ModuleMenuFixture.h"
#include "RegisterPart.h"
#include "RegisterWindow.h"

#include <QTableWidget>

class RegisterTest : public ModuleMenuTest {
protected:
    void SetUp() override {
        qputenv("VELOTAR_REGISTER", QFile::encodeName(RegisterFile()));
        ModuleMenuTest::SetUp();
    }
    void TearDown() override {
        ModuleMenuTest::TearDown();
        m_register.reset();
        qunsetenv("VELOTAR_REGISTER");
    }

    QString RegisterFile() const { return dir.filePath(QStringLiteral("rejestr.sqlite")); }

    // The test's own connection to the window's register, opened on first use.
    LocalRegister& Reg() {
        if (!m_register) {
            auto opened = LocalRegister::Open(RegisterFile());
            EXPECT_TRUE(opened) << opened.error();
            m_register = std::move(opened).value();
            EXPECT_TRUE(m_register->SetInstaller(QStringLiteral("Jan Nowak")));
        }
        return *m_register;
    }

    // A configuration of a site: the defaults with this PIN and first user's number.
    static Configuration SiteConfiguration(const char* pin, const char* phone = "600100200") {
        Configuration c = Configuration::Defaults();
        c.settings.Pin.assign(pin);
        c.settings.UserPhone[0].assign(phone);
        return c;
    }
    // A site with its configuration as version 1.
    SiteSummary AddSite(const QString& name, const Configuration& first,
                        const QString& address = {}) {
        VersionInput input;
        input.event = VersionEvent::SavedFromScreen;
        input.configuration = first;
        auto added = Reg().AddSite({name, address, QStringLiteral("500000001"), {}}, input);
        EXPECT_TRUE(added) << added.error();
        return added ? *added : SiteSummary{};
    }
    std::vector<HistoryEntry> HistoryOf(int site) {
        auto history = Reg().History(site);
        EXPECT_TRUE(history) << history.error();
        return history ? std::move(history).value() : std::vector<HistoryEntry>{};
    }

    TRegisterPart& Part() const { return PartOf<TRegisterPart>(*window); }

    // The site made current as the installer does it: the register's
    // window, the site chosen in the list, "Ustaw jako bieżący".
    void MakeCurrent(int site) {
        TRegisterWindow& w = OpenRegisterWindow();
        ASSERT_TRUE(w.ChooseSite(site));
        Click(w.findChild<QPushButton*>(QStringLiteral("SetCurrent")));
        ASSERT_EQ(Part().CurrentSite(), site);
    }
    // "Rejestr obiektów…" from the menu.
    TRegisterWindow& OpenRegisterWindow() {
        Part().OpenRegister->trigger();
        TRegisterWindow* w = Part().RegisterWindow();
        EXPECT_NE(w, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        return *w;
    }

    // "Odczyt ustawień." and the register's word on it, once the log has it.
    void ReadModule() {
        Click(window->BBload);
        ASSERT_TRUE(WaitForLog(Loaded)) << Log().join(u'|').toStdString();
        ASSERT_TRUE(WaitUntilIdle());
    }
    bool WaitForLogStarting(const QString& start, int ms = 8000) {
        return QTest::qWaitFor(
            [&] {
                const QStringList log = Log();
                return std::any_of(log.begin(), log.end(),
                                   [&](const QString& l) { return l.startsWith(start); });
            },
            ms);
    }

    static QStringList Cells(const QTableWidget* table, int column) {
        QStringList cells;
        for (int r = 0; r < table->rowCount(); ++r)
            cells << table->item(r, column)->text();
        return cells;
    }

private:
    std::unique_ptr<LocalRegister> m_register;
};

// Qt's own texts in Polish: the context menu of a text box and the buttons
// of a message box, as the program loads them at start. The program's own
// English texts stay as they are.

#include "About.h"
#include "ProgramStart.h"
#include "TEdit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The translations for one test; the other tests of this program see Qt's
// own English.
class PolishQt : public ::testing::Test {
protected:
    void SetUp() override {
        m_translator = InstallPolishQtTexts();
        ASSERT_NE(m_translator, nullptr) << "qtbase_pl not found (package qt6-translations-l10n)";
    }
    void TearDown() override {
        if (m_translator) {
            QCoreApplication::removeTranslator(m_translator);
            delete m_translator;
        }
    }

private:
    QTranslator* m_translator = nullptr;
};

// Menu texts without their accelerator marks and shortcuts.
QStringList Plain(const QList<QAction*>& actions) {
    QStringList texts;
    for (const QAction* a : actions)
        if (!a->isSeparator())
            texts << a->text().section(u'\t', 0, 0).remove(u'&');
    return texts;
}

TEST_F(PolishQt, TextBoxContextMenuIsPolish) {
    TEdit edit(nullptr);
    edit.setText(QStringLiteral("tekst"));
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    EXPECT_EQ(Plain(menu->actions()), (QStringList{"Cofnij", "Przywróć", "Wytnij", "Skopiuj", "Wklej",
                                                   "Usuń", "Zaznacz wszystko"}));
}

TEST_F(PolishQt, MessageBoxButtonsArePolish) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Velotar"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::Close);
    QStringList texts;
    for (QAbstractButton* b : box.buttons())
        texts << b->text().remove(u'&');
    texts.sort();
    EXPECT_EQ(texts, (QStringList{"Anuluj", "Nie", "Tak", "Zamknij"}));
}

TEST_F(PolishQt, TheProgramsOwnEnglishTextsStay) {
    TAboutBox about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("Version"))->text(), QStringLiteral("Version 0.9"));
    EXPECT_EQ(about.OKButton->text(), QStringLiteral("OK"));
}

} // namespace

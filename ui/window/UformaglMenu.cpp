// The menus of the main window and the commands that are not transfers or
// files: the end of the program, the About box and the mail to technical
// support. Menus and items are added through two small helpers, so a new
// item is one line where it belongs; the window's own items keep their order,
// names and handlers. The parts add theirs through the window's host.

#include "Uformagl.h"

#include "About.h"
#include "GuardedAction.h"
#include "Maker.h"

#include <QAction>
#include <QDesktopServices>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QUrl>
#include <QUrlQuery>

namespace {

QMenu* AddMenu(QWidget* parent, const char* name, const QString& title) {
    QMenu* menu = nullptr;
    if (auto* bar = qobject_cast<QMenuBar*>(parent))
        menu = bar->addMenu(title);
    else
        menu = qobject_cast<QMenu*>(parent)->addMenu(title);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

QAction* AddItem(QMenu* menu, const char* name, const QString& text, const QKeySequence& keys = {}) {
    QAction* item = menu->addAction(text);
    item->setObjectName(QString::fromLatin1(name));
    item->setShortcut(keys);
    return item;
}

} // namespace

void TGlownaF::BuildMenus() {
    Plik1 = AddMenu(menuBar(), "Plik1", QStringLiteral("Plik"));
    Odczytaj1 = AddItem(Plik1, "Odczytaj1", QStringLiteral("Odczytaj ..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    Zapiszjako1 = AddItem(Plik1, "Zapiszjako1", QStringLiteral("Zapisz jako ..."),
                          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    m_exitSeparator = Plik1->addSeparator();
    Wyjscie1 = AddItem(Plik1, "Wyjscie1", QStringLiteral("Wyjscie"), QKeySequence(Qt::CTRL | Qt::Key_Q));

    Pomoc1 = AddMenu(menuBar(), "Pomoc1", QStringLiteral("Pomoc"));
    Oprogramie1 = AddItem(Pomoc1, "Oprogramie1", QStringLiteral("O programie"),
                          QKeySequence(Qt::SHIFT | Qt::Key_F1));
    QMenu* troubles = AddMenu(Pomoc1, "Rozwizywanieproblemw1", QStringLiteral("Rozwiązywanie problemów"));
    Kotaktzdziaemtechnicznym1 = AddItem(troubles, "Kotaktzdziaemtechnicznym1",
                                        QStringLiteral("Kontakt z działem technicznym"));
}

void TGlownaF::Wyjscie1Click() {
    // Ends the program at once, as the close box does: no question about
    // unsaved settings or a transfer in progress.
    close();
}

void TGlownaF::InfoClick() {
    if (AboutBox)
        AboutBox->exec();
}

void TGlownaF::Kotaktzdziaemtechnicznym1Click() {
    QUrl mail(QStringLiteral("mailto:") + Maker::SupportMailbox());
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), Maker::SupportSubject());
    mail.setQuery(query);
    QDesktopServices::openUrl(mail); // the outcome is ignored
}

void TGlownaF::WireMenus() {
    connect(Wyjscie1, &QAction::triggered, this, [this] { RunGuarded(this, [this] { Wyjscie1Click(); }); });
    connect(Oprogramie1, &QAction::triggered, this, [this] { RunGuarded(this, [this] { InfoClick(); }); });
    connect(Kotaktzdziaemtechnicznym1, &QAction::triggered, this,
            [this] { RunGuarded(this, [this] { Kotaktzdziaemtechnicznym1Click(); }); });
}

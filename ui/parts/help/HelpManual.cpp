// The manual window.

#include "HelpManual.h"

#include "WindowHost.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

const QString THelpManual::FileName = QStringLiteral("instrukcja.html");

THelpManual::THelpManual(TWindowHost& host)
    : QObject(&host), m_host(host), m_programFolder(QCoreApplication::applicationDirPath()) {
    setObjectName(QStringLiteral("HelpManual"));
    Manual = new QAction(QStringLiteral("Instrukcja"), this);
    Manual->setObjectName(QStringLiteral("Instrukcja1"));
    // F1 is help on every desktop; "O programie" moved to Shift+F1 for it.
    Manual->setShortcut(QKeySequence(Qt::Key_F1));
    m_host.AddToHelpMenu(Manual);
    connect(Manual, &QAction::triggered, this, &THelpManual::InstrukcjaClick);
}

// Tries two places in order: programFolder + "/instrukcja.html", then the same name under the
// relative folder VELOTAR_MANUAL_FROM_BIN, which is pasted in as a string literal at build time;
// the first readable regular file wins, given as its canonical path.
QString THelpManual::ManualFile(const QString& programFolder) {
    for (const QString& candidate :
         {programFolder + u'/' + FileName,
          programFolder + QStringLiteral("/" VELOTAR_MANUAL_FROM_BIN "/") + FileName}) {
        const QFileInfo info(candidate);
        if (info.isFile() && info.isReadable())
            return info.canonicalFilePath();
    }
    return {};
}

void THelpManual::InstrukcjaClick() {
    // Window and Browser are made together on the first click and kept, so later clicks reuse the
    // same dialog and Browser is set whenever Window is.
    if (!Window) {
        // Not modal: the installer reads it beside the window.
        Window = new QDialog(m_host.DialogParent());
        Window->setObjectName(QStringLiteral("Instrukcja"));
        Window->setWindowTitle(QStringLiteral("Velotar — instrukcja"));
        Window->resize(760, 620);
        auto* layout = new QVBoxLayout(Window);
        layout->setContentsMargins(0, 0, 0, 0);
        Browser = new QTextBrowser(Window);
        Browser->setObjectName(QStringLiteral("InstrukcjaTekst"));
        Browser->setOpenExternalLinks(true);
        layout->addWidget(Browser);
    }
    // Looked up on every click, not once, so a folder set later by SetProgramFolder or a manual
    // installed while the program runs is found, and the message replaces a page shown before.
    const QString file = ManualFile(m_programFolder);
    if (file.isEmpty())
        Browser->setPlainText(
            QStringLiteral("Nie znaleziono instrukcji (%1) przy programie ani w jego folderze "
                           "danych. Zainstaluj Velotar ponownie.")
                .arg(FileName));
    else
        Browser->setSource(QUrl::fromLocalFile(file));
    // On a repeat click the window may already be open behind others; raise and activate bring it
    // forward.
    Window->show();
    Window->raise();
    Window->activateWindow();
}

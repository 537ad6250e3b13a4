// The customer's report from the window: preview, printer and PDF.

#include "ReportActions.h"
#include "LocalPath.h"

#include "Configuration.h"
#include "GuardedAction.h"
#include "Printing.h"
#include "ReportContent.h"
#include "ReportFont.h"
#include "ReportPrint.h"
#include "VelotarError.h"
#include "WindowHost.h"

#include <QAction>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QStyle>
#include <QToolBar>

#include <algorithm>

namespace {

// The font is the one thing the report needs from the system: say so before
// any dialog opens.
void RequireReportFont() {
    // Expected converts to false when the font cannot be found. The throw then stops the action
    // before a printer or file dialog opens, because every caller makes this check first.
    if (const Expected<QString> family = Report::ReportFontFamily(); !family)
        throw VelotarError(family.error());
}

// Only the file's name goes into the report, not its directory. An empty lastFile gives an empty
// name. The time stamp is taken at each call, so every repaint of the preview carries the moment
// it was painted.
Report::Content ReportOf(const Configuration& shown, const QString& lastFile, bool masked) {
    return Report::ContentOf(
        shown, {QFileInfo(lastFile).fileName(), QDateTime::currentDateTime(), masked});
}

// The page count is dropped. Only a failure matters here, and it surfaces as a VelotarError.
void Paint(const Report::Content& content, QPagedPaintDevice& printer) {
    if (const Expected<int> pages = Report::Print(content, printer); !pages)
        throw VelotarError(pages.error());
}

void SetUpPage(QPagedPaintDevice& printer) {
    Report::SetUpPage(printer);
}

} // namespace

// The host is the QObject parent, so these actions and connections live as long as the window
// does.
TReportActions::TReportActions(TWindowHost& host) : QObject(&host), m_host(host) {
    setObjectName(QStringLiteral("ReportActions"));
    QWidget* parent = m_host.DialogParent();
    // Each action is owned by this object and goes into "Plik" after the save item. Its handler is
    // called through the member pointer inside RunGuarded, with the dialog parent taken once,
    // here, at construction.
    const auto item = [&](QAction*& action, const QString& text, const char* name,
                          void (TReportActions::*handler)()) {
        action = new QAction(text, this);
        action->setObjectName(QLatin1StringView(name));
        connect(action, &QAction::triggered, this, [this, parent, handler] {
            RunGuarded(parent, [this, handler] { (this->*handler)(); });
        });
        m_host.AddToFileMenu(TFileMenuPlace::AfterSave, action);
    };
    item(ReportPreview, QStringLiteral("Podgląd wydruku…"), "ReportPreview",
         &TReportActions::ReportPreviewClick);
    item(ReportPrint, QStringLiteral("Drukuj…"), "ReportPrint", &TReportActions::ReportPrintClick);
    ReportPrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    item(ReportPdf, QStringLiteral("Zapisz raport PDF…"), "ReportPdf",
         &TReportActions::ReportPdfClick);
    // The switch has no handler of its own. Each painting reads isChecked(), and in the preview
    // its toggled signal is tied to a repaint.
    ReportMasked = new QAction(QStringLiteral("Ukryj numery i kody w raporcie"), this);
    ReportMasked->setObjectName(QStringLiteral("ReportMasked"));
    ReportMasked->setCheckable(true);
    m_host.AddToFileMenu(TFileMenuPlace::AfterSave, ReportMasked);

    // The file whose configuration the window holds. Unlike the name the
    // save dialog proposes, a file that could not be read is not it.
    const auto holds = [this](const QString& fileName) { m_reportFile = fileName; };
    // Only a file actually opened or saved becomes the one the report names. A configuration shown
    // as unsaved clears the name, so the report then names no file.
    connect(&m_host, &TWindowHost::FileOpened, this, holds);
    connect(&m_host, &TWindowHost::FileSaved, this, holds);
    connect(&m_host, &TWindowHost::ShownAsUnsaved, this, [this] { m_reportFile.clear(); });
}

void TReportActions::ReportPreviewClick() {
    RequireReportFont();
    TPrinting& printing = Printing();
    // Stored into copies: printing changes nothing the installer has not
    // saved or programmed.
    const Configuration shown = m_host.ShownConfiguration();
    QWidget* parent = m_host.DialogParent();
    // Captures shown, parent and this by reference, so Preview must call it before this method
    // returns. Each call builds the content again, with the switch and file name as they are at
    // that moment. RunGuarded around it keeps a failed repaint inside this lambda.
    const auto paint = [&](QPagedPaintDevice& target) {
        RunGuarded(parent, [&] {
            Paint(ReportOf(shown, m_reportFile, ReportMasked->isChecked()), target);
        });
    };
    const auto adjust = [&](QDialog& dialog, const std::function<void()>& repaint) {
        if (auto* bar = dialog.findChild<QToolBar*>()) {
            // First, where a narrow screen cannot push it behind the toolbar's
            // overflow button; the dialog opens wide enough for the whole bar
            // where the screen has room,
            QAction* first = bar->actions().value(0);
            // With an empty toolbar, first is nullptr and insertAction appends instead, so the
            // switch still lands on the bar.
            bar->insertAction(first, ReportMasked);
            bar->insertSeparator(first);
            // and tall enough for a readable page.
            const int margins = 2 * dialog.style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
            const QSize available = parent->screen()->availableGeometry().size();
            // Width is the larger of the dialog's own hint and the bar's hint plus both margins.
            // Height is three quarters of the screen. For example, an available height of 1040
            // asks for 780, and boundedTo keeps both sides within the screen.
            const QSize wanted(
                std::max(dialog.sizeHint().width(), bar->sizeHint().width() + margins),
                available.height() * 3 / 4);
            dialog.resize(wanted.boundedTo(available));
        }
        // Connected even when no toolbar was found, so the switch in "Plik" still repaints an open
        // preview. The dialog as context ends the connection with it.
        connect(ReportMasked, &QAction::toggled, &dialog, repaint);
    };
    printing.Preview(parent, QStringLiteral("ReportPreviewDialog"),
                     QStringLiteral("Podgląd wydruku"), SetUpPage, paint, adjust);
}

void TReportActions::ReportPrintClick() {
    RequireReportFont();
    // Unlike the preview, the configuration is read inside the paint callback, so printing uses
    // what the window shows once the printer dialog is accepted.
    Printing().PrintWithDialog(
        m_host.DialogParent(), QStringLiteral("ReportPrintDialog"), SetUpPage,
        [this](QPagedPaintDevice& printer) {
            Paint(ReportOf(m_host.ShownConfiguration(), m_reportFile, ReportMasked->isChecked()),
                  printer);
        });
}

void TReportActions::ReportPdfClick() {
    RequireReportFont();
    // The dialog is made once and kept, so the directory and filter chosen last time remain on the
    // next call.
    if (!m_reportDialog) {
        m_reportDialog = new QFileDialog(m_host.DialogParent());
        m_reportDialog->setObjectName(QStringLiteral("ReportPdfDialog"));
        m_reportDialog->setAcceptMode(QFileDialog::AcceptSave);
        m_reportDialog->setNameFilters(
            {QStringLiteral("raport PDF (*.pdf)"), QStringLiteral("Wszystkie (*.*)")});
        m_reportDialog->setDefaultSuffix(QStringLiteral("pdf"));
    }
    // Beside the configuration's file and named after it, when it has one.
    const QFileInfo last(m_reportFile);
    QString proposed = QStringLiteral("raport.pdf");
    // For "/dir/obj.v2.cfg" this gives the directory "/dir" and "obj.v2.pdf", since
    // completeBaseName drops only the last suffix. With no file, "raport.pdf" is proposed in
    // whatever directory the dialog last showed.
    if (!m_reportFile.isEmpty()) {
        m_reportDialog->setDirectory(last.absolutePath());
        proposed = last.completeBaseName() + QStringLiteral(".pdf");
    }
    // When the dialog has a child line edit named fileNameEdit, the name is written straight into
    // it; otherwise selectFile proposes it.
    if (auto* name = m_reportDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setText(proposed);
    else
        m_reportDialog->selectFile(proposed);
    // Cancelling ends quietly, with no file and no error.
    if (m_reportDialog->exec() != QDialog::Accepted)
        return;
    // value(0) yields an empty path if nothing was selected, rather than failing on an empty list.
    const QString path = m_reportDialog->selectedFiles().value(0);
    const Expected<int> pages = Report::SavePdf(
        ReportOf(m_host.ShownConfiguration(), m_reportFile, ReportMasked->isChecked()),
        LocalPath(path));
    if (!pages)
        throw VelotarError(pages.error());
}

// "Podgląd wydruku…", "Drukuj…" and "Zapisz raport PDF…": the report the
// installer leaves the customer, of the configuration the window shows.
// One layout for the printer, the preview and the PDF (report/).

#include "Uformagl.h"

#include "Configuration.h"
#include "GuardedAction.h"
#include "ReportContent.h"
#include "ReportFont.h"
#include "ReportPrint.h"
#include "Udecl.h"
#include "VelotarError.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QStyle>
#include <QToolBar>

#include <algorithm>

namespace {

// The font is the one thing the report needs from the system: say so before
// any dialog opens.
void RequireReportFont() {
    if (const Expected<QString> family = Report::ReportFontFamily(); !family)
        throw VelotarError(family.error());
}

void Paint(const Report::Content& content, QPrinter& printer) {
    if (const Expected<int> pages = Report::Print(content, printer); !pages)
        throw VelotarError(pages.error());
}

} // namespace

void TGlownaF::AddReportItems(QMenu* file) {
    file->addSeparator();
    const auto item = [this, file](QAction*& action, const QString& text, const char* name,
                                   void (TGlownaF::*handler)()) {
        action = file->addAction(text);
        action->setObjectName(QLatin1StringView(name));
        connect(action, &QAction::triggered, this,
                [this, handler] { RunGuarded(this, [this, handler] { (this->*handler)(); }); });
    };
    item(ReportPreview, QStringLiteral("Podgląd wydruku…"), "ReportPreview",
         &TGlownaF::ReportPreviewClick);
    item(ReportPrint, QStringLiteral("Drukuj…"), "ReportPrint", &TGlownaF::ReportPrintClick);
    ReportPrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    item(ReportPdf, QStringLiteral("Zapisz raport PDF…"), "ReportPdf", &TGlownaF::ReportPdfClick);
    // For a report sent by e-mail; the preview offers the same switch.
    ReportMasked = file->addAction(QStringLiteral("Ukryj numery i kody w raporcie"));
    ReportMasked->setObjectName(QStringLiteral("ReportMasked"));
    ReportMasked->setCheckable(true);
}

Configuration TGlownaF::ShownConfiguration() {
    // Stored into copies: printing changes nothing the installer has not
    // saved or programmed.
    Configuration shown;
    shown.settings = Settings;
    StoreSettings(shown.settings);
    shown.notes = UserNotes;
    StoreUserNotes(shown.notes);
    return shown;
}

namespace {

Report::Content ReportOf(const Configuration& shown, const QString& lastFile, bool masked) {
    return Report::ContentOf(shown, {QFileInfo(lastFile).fileName(), QDateTime::currentDateTime(),
                                     masked});
}

} // namespace

void TGlownaF::ReportPreviewClick() {
    RequireReportFont();
    const Configuration shown = ShownConfiguration();
    QPrinter printer(QPrinter::HighResolution);
    Report::SetUpPage(printer);
    QPrintPreviewDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("ReportPreviewDialog"));
    dialog.setWindowTitle(QStringLiteral("Podgląd wydruku"));
    connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* target) {
        RunGuarded(this, [&] { Paint(ReportOf(shown, m_reportFile, ReportMasked->isChecked()), *target); });
    });
    if (auto* bar = dialog.findChild<QToolBar*>()) {
        // First, where a narrow screen cannot push it behind the toolbar's
        // overflow button; the dialog opens wide enough for the whole bar
        // where the screen has room,
        QAction* first = bar->actions().value(0);
        bar->insertAction(first, ReportMasked);
        bar->insertSeparator(first);
        // and tall enough for a readable page.
        const int margins = 2 * dialog.style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
        const QSize available = screen()->availableGeometry().size();
        const QSize wanted(std::max(dialog.sizeHint().width(), bar->sizeHint().width() + margins),
                           available.height() * 3 / 4);
        dialog.resize(wanted.boundedTo(available));
    }
    if (auto* preview = dialog.findChild<QPrintPreviewWidget*>())
        connect(ReportMasked, &QAction::toggled, preview, &QPrintPreviewWidget::updatePreview);
    dialog.exec();
}

void TGlownaF::ReportPrintClick() {
    RequireReportFont();
    QPrinter printer(QPrinter::HighResolution);
    Report::SetUpPage(printer);
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("ReportPrintDialog"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    Paint(ReportOf(ShownConfiguration(), m_reportFile, ReportMasked->isChecked()), printer);
}

void TGlownaF::ReportPdfClick() {
    RequireReportFont();
    if (!m_reportDialog) {
        m_reportDialog = new QFileDialog(this);
        m_reportDialog->setObjectName(QStringLiteral("ReportPdfDialog"));
        m_reportDialog->setAcceptMode(QFileDialog::AcceptSave);
        m_reportDialog->setNameFilters({QStringLiteral("raport PDF (*.pdf)"),
                                        QStringLiteral("Wszystkie (*.*)")});
        m_reportDialog->setDefaultSuffix(QStringLiteral("pdf"));
    }
    // Beside the configuration's file and named after it, when it has one.
    const QFileInfo last(m_reportFile);
    QString proposed = QStringLiteral("raport.pdf");
    if (!m_reportFile.isEmpty()) {
        m_reportDialog->setDirectory(last.absolutePath());
        proposed = last.completeBaseName() + QStringLiteral(".pdf");
    }
    if (auto* name = m_reportDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setText(proposed);
    else
        m_reportDialog->selectFile(proposed);
    if (m_reportDialog->exec() != QDialog::Accepted)
        return;
    const QString path = m_reportDialog->selectedFiles().value(0);
    const Expected<int> pages =
        Report::SavePdf(ReportOf(ShownConfiguration(), m_reportFile, ReportMasked->isChecked()),
                        QFile::encodeName(path).toStdString());
    if (!pages)
        throw VelotarError(pages.error());
}

#pragma once
// "Podgląd wydruku…", "Drukuj…" and "Zapisz raport PDF…" in "Plik": the
// report the installer leaves the customer, of the configuration the window
// shows, unsaved edits included (nothing is stored for it). The report
// names the file the window holds: the last one opened whole or saved, none
// after a configuration no file holds was shown. One layout for the
// printer, the preview and the PDF (report/).

#include <QObject>
#include <QString>

class QAction;
class QFileDialog;
class TWindowHost;

class TReportActions final : public QObject {
    Q_OBJECT
public:
    explicit TReportActions(TWindowHost& host);

    void ReportPreviewClick(); // "Podgląd wydruku…"
    void ReportPrintClick();   // "Drukuj…"
    void ReportPdfClick();     // "Zapisz raport PDF…"

    QAction* ReportPreview = nullptr;
    QAction* ReportPrint = nullptr;
    QAction* ReportPdf = nullptr;
    // The report hides phone numbers and codes, for one sent by e-mail; the
    // preview offers the same switch.
    QAction* ReportMasked = nullptr;

private:
    TWindowHost& m_host;
    QString m_reportFile;
    // The save dialog of "Zapisz raport PDF…", made on first use.
    QFileDialog* m_reportDialog = nullptr;
};

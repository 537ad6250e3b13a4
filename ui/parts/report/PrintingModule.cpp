// The printing module: the printer, the print dialog and the print preview
// of Qt Print Support, for the report and the visit's protocol.

#include "Printing.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>

namespace {

// The one printer the module hands out, through VelotarPrinting.
class TQtPrinting final : public TPrinting {
public:
    bool PrintWithDialog(QWidget* parent, const QString& dialogName, const TPagePainter& setUp,
                         const TPagePainter& paint) override {
        QPrinter printer(QPrinter::HighResolution);
        // setUp runs before the dialog opens, so the dialog shows and edits the caller's settings.
        setUp(printer);
        QPrintDialog dialog(&printer, parent);
        dialog.setObjectName(dialogName);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        paint(printer);
        return true;
    }

    void Preview(QWidget* parent, const QString& dialogName, const QString& title,
                 const TPagePainter& setUp, const TPagePainter& paint,
                 const std::function<void(QDialog& dialog, std::function<void()> repaint)>& adjust)
        override {
        QPrinter printer(QPrinter::HighResolution);
        setUp(printer);
        QPrintPreviewDialog dialog(&printer, parent);
        dialog.setObjectName(dialogName);
        dialog.setWindowTitle(title);
        // paint is captured by reference; the dialog runs and ends inside this call, while paint
        // still exists.
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                         [&](QPrinter* target) { paint(*target); });
        // When no preview widget is found, the repaint handed to adjust does nothing.
        auto* preview = dialog.findChild<QPrintPreviewWidget*>();
        adjust(dialog, [preview] {
            if (preview)
                preview->updatePreview();
        });
        dialog.exec();
    }
};

} // namespace

extern "C" Q_DECL_EXPORT TPrinting* VelotarPrinting() {
    // A single static instance, made on first call and never deleted, matching TPrinting's
    // protected destructor.
    static TQtPrinting printing;
    return &printing;
}

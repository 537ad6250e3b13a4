#pragma once
// The printer and its dialogs, from the printing module (velotar-print):
// Qt Print Support is loaded the first time the installer prints or
// previews, not with the window. Everything else of the report (its layout,
// the PDF) needs Qt Gui only. The program and the module are built
// together; this header is the whole of what passes between them.

#include <QString>

#include <functional>

class QDialog;
class QPagedPaintDevice;
class QWidget;

using TPagePainter = std::function<void(QPagedPaintDevice& device)>;

class TPrinting {
public:
    // A printer at the printer's full resolution, set up by setUp, offered
    // in the print dialog (object name dialogName) over parent; painted by
    // paint once the installer accepts. False when the installer cancelled.
    virtual bool PrintWithDialog(QWidget* parent, const QString& dialogName,
                                 const TPagePainter& setUp, const TPagePainter& paint) = 0;

    // The print preview dialog (object name dialogName, titled title) over
    // parent, set up by setUp and painted by paint whenever it asks. adjust
    // gets the dialog before it opens, and a function that paints the
    // preview again (after a switch of the report changed it).
    virtual void
    Preview(QWidget* parent, const QString& dialogName, const QString& title,
            const TPagePainter& setUp, const TPagePainter& paint,
            const std::function<void(QDialog& dialog, std::function<void()> repaint)>& adjust) = 0;

protected:
    ~TPrinting() = default; // the module's own, never deleted by the program
};

// The printing module's one exported function, giving its printer.
using TPrintingEntry = TPrinting* (*)();
inline constexpr char PrintingModule[] = "velotar-print";
inline constexpr char PrintingEntry[] = "VelotarPrinting";

// The printing module's printer, loaded on first use; throws VelotarError
// saying in Polish why printing cannot be done without it.
TPrinting& Printing();

#pragma once
// The report on paper: set up for A4, painted onto any paged device (the
// printer and the print preview of the window, a PDF), and saved as a PDF
// file in one piece. PDF and printer share one layout.

#include "Expected.h"
#include "ReportContent.h"

#include <string>

class QPagedPaintDevice;

namespace Report {

struct Layout;

// A4 upright with the report's margins.
void SetUpPage(QPagedPaintDevice& device);

// Lays the content out on the device as it is set up, and paints it; gives
// the number of pages.
Expected<int> Print(const Content& content, QPagedPaintDevice& device);
void Paint(const Layout& layout, QPagedPaintDevice& device);

// The PDF is made in memory and then saved atomically: a folder that cannot
// be written leaves no half-written file, and an older file of that name
// stays whole. Gives the number of pages. Needs a QGuiApplication.
Expected<int> SavePdf(const Content& content, const std::string& path);

} // namespace Report

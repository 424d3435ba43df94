// Printing for every window: the system print dialog (the printers and "Print to PDF"), Print
// Setup, the system Page Setup, Print Preview, printing straight into a PDF file, and a window
// printed as it looks below the common page header.
#pragma once

#include <QMarginsF>
#include <functional>
#include <optional>
#include <string>

class QPainter;
class QPrinter;
class QWidget;

namespace platform {
class CommandTarget;
}

// Paints every page of a window onto the printer (its first page is begun already).
using PagePainter = std::function<bool(QPainter& painter, QPrinter& printer)>;

// The printer that Print Setup and Page Setup choose and every print uses.
QPrinter& SharedPrinter();

// Page margins in inches; none keeps the printer's own.
using MarginsInches = std::optional<QMarginsF>;

// File/Print: the system print dialog, then the pages; false when cancelled or failed. The
// document's name is the job's name (and the PDF file's suggested name).
bool PrintWithDialog(QWidget* parent, const std::string& docName, const PagePainter& paint,
                     MarginsInches margins = {});
// File/Print Preview: the pages in a preview window.
void PrintPreview(QWidget* parent, const PagePainter& paint, MarginsInches margins = {});
// The pages into a PDF file; false when it cannot be written.
bool PrintToPdfFile(const std::string& path, const PagePainter& paint,
                    MarginsInches margins = {});
// File/Print Setup...: the system dialog that chooses the printer; true on OK.
bool PrintSetup(QWidget* parent);

// A window printed as it looks, below the header, scaled so that 100 of its pixels are an inch.
bool PrintWidgetPage(QPainter& painter, QPrinter& printer, QWidget& widget,
                     const std::string& title);

// File/Print (the system print dialog) and File/Print Preview of a window that prints one
// page; Page Setup stays disabled there. The job takes the document's name at each print.
void AddPagePrintCommands(platform::CommandTarget& target, QWidget* window,
                          std::function<std::string()> docName, PagePainter paint);

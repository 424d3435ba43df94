/*
 * Prints pages, previews them or writes them to a PDF by handing a prepared printer to a
 * PagePainter callback. PaintOn opens and closes the painter for all three. Printing, preview and
 * setup work on one shared printer, so choices made in one carry over to the next, while the PDF
 * export uses a printer of its own.
 */
#include "app/print_support.h"

#include <QDateTime>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QWidget>
#include <memory>

#include "engine/front_end_values.h"
#include "platform/command_ids.h"
#include "platform/command_target.h"
#include "platform/widgets/page_header.h"

namespace {

void ApplyMargins(QPrinter& printer, const MarginsInches& margins) {
  // No margins leaves the printer untouched, so the shared one keeps those set by an earlier job.
  if (!margins) return;
  // Margins that leave no room for the page fall back to none rather than failing.
  if (!printer.setPageMargins(*margins, QPageLayout::Inch))
    printer.setPageMargins(QMarginsF(), QPageLayout::Inch);
}

// Runs the painter over a printer that is ready for its first page.
bool PaintOn(QPrinter& printer, const PagePainter& paint) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const bool painted = paint(painter, printer);
  // The end call comes first in the condition, so the job is closed even when painting failed.
  // Success needs both.
  return painter.end() && painted;
}

}  // namespace

QPrinter& SharedPrinter() {
  // Created at the first call and kept until the program ends, so that call needs a running
  // QApplication.
  static QPrinter printer(QPrinter::HighResolution);
  return printer;
}

bool PrintWithDialog(QWidget* parent, const std::string& docName, const PagePainter& paint,
                     MarginsInches margins) {
  QPrinter& printer = SharedPrinter();
  ApplyMargins(printer, margins);
  printer.setDocName(QString::fromStdString(docName));
  QPrintDialog dialog(&printer, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  return PaintOn(printer, paint);
}

void PrintPreview(QWidget* parent, const PagePainter& paint, MarginsInches margins) {
  ApplyMargins(SharedPrinter(), margins);
  QPrintPreviewDialog preview(&SharedPrinter(), parent);
  // Capturing the painter by reference works because exec blocks until the preview closes. The
  // signal can come several times, so the callback must be able to paint its pages again from the
  // start.
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                   [&paint](QPrinter* printer) { PaintOn(*printer, paint); });
  preview.exec();
}

bool PrintToPdfFile(const std::string& path, const PagePainter& paint, MarginsInches margins) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageSize(QPageSize(QPageSize::Letter));
  // Margins are checked against the page, so the page size has to be set first.
  ApplyMargins(printer, margins);
  printer.setOutputFileName(QString::fromStdString(path));
  printer.setCreator(QString::fromStdString(GetProgramTitle()));
  return PaintOn(printer, paint);
}

bool PrintSetup(QWidget* parent) {
  // The print dialog serves only to choose: OK stores the settings in the shared printer and
  // nothing is printed.
  QPrintDialog dialog(&SharedPrinter(), parent);
  dialog.setWindowTitle("Print Setup");
  dialog.setOption(QAbstractPrintDialog::PrintToFile);
  return dialog.exec() == QDialog::Accepted;
}

bool PrintWidgetPage(QPainter& painter, QPrinter& printer, QWidget& widget,
                     const std::string& title) {
  QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
  // The painter's origin is already the corner of the printable area, so the margin offset is
  // dropped and just the size is used.
  area.moveTo(0, 0);
  // The header in 1/96 inch; the window below it with 100 of its pixels to an inch.
  const double headerScale = printer.logicalDpiX() / 96.0;
  const std::string when =
      QLocale::system().toString(QDateTime::currentDateTime(), QLocale::LongFormat).toStdString();
  const int top = DrawPageHeader(painter, headerScale, static_cast<int>(area.width() / headerScale),
                                 {title, PrintedByLine(GetProgramTitle()), when});
  painter.save();
  // The header's height is in header units and is turned back into printer pixels. The shift must
  // precede the scaling below, which would otherwise stretch it.
  painter.translate(0, top * headerScale);
  painter.scale(printer.logicalDpiX() / 100.0, printer.logicalDpiY() / 100.0);
  // Child widgets are drawn, but the window's own background is not.
  widget.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
  painter.restore();
  return true;
}

void AddPagePrintCommands(platform::CommandTarget& target, QWidget* window,
                          std::function<std::string()> docName, PagePainter paint) {
  // The handlers keep the raw window pointer, so the window must outlive the commands. They pass
  // no margins and ignore the print result.
  target.AddCommand(cmd::kFilePrint, [window, docName, paint](unsigned) {
    PrintWithDialog(window, docName(), paint);
  });
  target.AddCommand(cmd::kFilePrintPreview,
                    [window, paint](unsigned) { PrintPreview(window, paint); });
  target.AddUpdate(cmd::kPageSetup, [](platform::CommandUpdate& u) { u.Enable(false); });
}

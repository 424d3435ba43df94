#include "app/print_support.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QWidget>
#include <memory>

#include "engine/registry.h"

namespace {

constexpr const char* kHeaderNotice = "Printed with ";

void ApplyMargins(QPrinter& printer, const MarginsInches& margins) {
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
  return painter.end() && painted;
}

}  // namespace

QPrinter& SharedPrinter() {
  static QPrinter printer(QPrinter::HighResolution);
  return printer;
}

bool PrintWithDialog(QWidget* parent, const PagePainter& paint, MarginsInches margins) {
  QPrinter& printer = SharedPrinter();
  ApplyMargins(printer, margins);
  QPrintDialog dialog(&printer, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  return PaintOn(printer, paint);
}

void PrintPreview(QWidget* parent, const PagePainter& paint, MarginsInches margins) {
  ApplyMargins(SharedPrinter(), margins);
  QPrintPreviewDialog preview(&SharedPrinter(), parent);
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                   [&paint](QPrinter* printer) { PaintOn(*printer, paint); });
  preview.exec();
}

bool PrintToPdfFile(const std::string& path, const PagePainter& paint, MarginsInches margins) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageSize(QPageSize(QPageSize::Letter));
  ApplyMargins(printer, margins);
  printer.setOutputFileName(QString::fromStdString(path));
  printer.setCreator(QString::fromStdString(GetProgramTitle()));
  return PaintOn(printer, paint);
}

bool PrintSetup(QWidget* parent) {
  QPrintDialog dialog(&SharedPrinter(), parent);
  dialog.setWindowTitle("Print Setup");
  dialog.setOption(QAbstractPrintDialog::PrintToFile);
  return dialog.exec() == QDialog::Accepted;
}

void PrintPageHeader(QPainter& painter, QRect& drawRect, const std::array<QString, 3>& lines) {
  const double unit = painter.device()->logicalDpiY() / 100.0;  // a hundredth of an inch
  const int x = drawRect.left() + static_cast<int>(25 * unit);
  QFont font("Arial");
  font.setPointSize(9);
  painter.setFont(font);
  painter.setPen(Qt::black);
  const int fontHeight = QFontMetrics(font, painter.device()).height();
  for (int i = 0; i < 3; ++i) {
    const int y = drawRect.top() + static_cast<int>(25 * (i + 1) * unit);
    painter.drawText(QRect(x, y, drawRect.right() - x, fontHeight), Qt::AlignLeft | Qt::AlignTop,
                     lines[i]);
  }
  const int ruleY =
      drawRect.top() + static_cast<int>(75 * unit) + fontHeight + static_cast<int>(10 * unit);
  painter.drawLine(x, ruleY, drawRect.right(), ruleY);
  drawRect.setTop(ruleY + static_cast<int>(25 * unit));
}

std::array<QString, 3> WindowHeaderLines(const std::string& title) {
  return {QString::fromStdString(title),
          QString(kHeaderNotice) + QString::fromStdString(GetProgramTitle()),
          QLocale::system().toString(QDateTime::currentDateTime(), QLocale::LongFormat)};
}

bool PrintWidgetPage(QPainter& painter, QPrinter& printer, QWidget& widget,
                     const std::string& title) {
  QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
  area.moveTo(0, 0);
  PrintPageHeader(painter, area, WindowHeaderLines(title));
  // The window's pixels count as hundredths of an inch on paper.
  const double scaleX = printer.logicalDpiX() / 100.0;
  const double scaleY = printer.logicalDpiY() / 100.0;
  painter.save();
  painter.translate(area.left(), area.top());
  painter.scale(scaleX, scaleY);
  widget.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
  painter.restore();
  return true;
}

/*
 * Prints the device picture by running a full IoSchematics pass on a painter set to page units of
 * 1/96 inch. The PDF route sets up a Letter page and then shares the painting with the route for a
 * device the caller has already begun.
 */
#include "iodevices/io_print.h"

#include <QDateTime>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "engine/front_end_values.h"
#include "iodevices/io_doc.h"
#include "iodevices/io_qt_canvas.h"
#include "iodevices/io_schematics.h"
#include "platform/widgets/page_header.h"

namespace {
constexpr int kPdfResolution = 300;
constexpr int kLeftMargin = 25;  // units
}  // namespace

bool PaintIoPage(QPainter& painter, const QPaintDevice& page, CIODoc& doc, int rowsPerColumn) {
  // At 300 dots per inch the scale is 3.125, so the 8 inches between the margins, 2400 dots, make
  // a pageWidth of 768 units.
  const double scale = page.logicalDpiX() / 96.0;
  const int pageWidth = static_cast<int>(page.width() / scale);
  const std::string when =
      QLocale::system().toString(QDateTime::currentDateTime(), QLocale::LongFormat).toStdString();
  const int top = DrawPageHeader(painter, scale, pageWidth,
                                 {PrintedByLine(GetProgramTitle()), doc.GetTitle(), when});
  painter.save();
  // The offsets are multiplied by scale here because the canvas applies its own scale only
  // afterwards.
  painter.translate(kLeftMargin * scale, top * scale);
  QtIoCanvas canvas(painter, scale);
  IoHitRects hits;  // the page's own; the panes keep theirs
  IoSchematics(canvas, doc, hits).DrawPass(kFullPass, rowsPerColumn);
  painter.restore();
  return true;
}

bool PrintIoPage(CIODoc& doc, const std::string& path, int rowsPerColumn) {
  QPdfWriter writer(QString::fromStdString(path));
  writer.setResolution(kPdfResolution);
  writer.setCreator(QString::fromStdString(GetProgramTitle()));
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                   QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch));
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  PaintIoPage(painter, writer, doc, rowsPerColumn);
  // Ending the painter completes the PDF, so its result is part of the success reported.
  return painter.end();
}

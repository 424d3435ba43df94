// CMurgoView printing: the text in pages, each with the program title and the document's name at
// the top and the page number with the date at the bottom, on a printer or into a PDF file.
#include <QAbstractTextDocumentLayout>
#include <QDateTime>
#include <QFontMetrics>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <cstdio>
#include <memory>

#include "app/print_support.h"
#include "app/program_edit_view.h"
#include "engine/front_end_values.h"
#include "platform/message_box.h"

std::string CMurgoView::HeaderText() const {
  // A document without a path is headed by its title instead.
  const std::string& path = doc_->GetPathName();
  return GetProgramTitle() + "  " + (path.empty() ? doc_->GetTitle() : path);
}

std::string CMurgoView::FooterText(int page) {
  char number[32];
  std::snprintf(number, sizeof number, "Page %d   ", page);
  return number + QLocale::system()
                      .toString(QDateTime::currentDateTime(), QLocale::ShortFormat)
                      .toStdString();
}

// Inches come out in steps of a hundredth, since the conversion rounds to ten thousandths: 1800
// twips give 1250, then 1.25.
QMarginsF CMurgoView::MarginsInInches() const {
  return QMarginsF(
      TwipsToThousandths(margins_.left) / 1000.0, TwipsToThousandths(margins_.top) / 1000.0,
      TwipsToThousandths(margins_.right) / 1000.0, TwipsToThousandths(margins_.bottom) / 1000.0);
}

bool CMurgoView::PaintPages(QPainter& painter, QPrinter& printer) {
  QFont font("Courier New");
  font.setStyleHint(QFont::TypeWriter);
  font.setPointSize(10);
  painter.setFont(font);
  // Measured against the printer, not the screen, because every distance below is in printer
  // pixels.
  const int h = QFontMetrics(font, &printer).height();
  QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  // The painter's origin is already the corner of the printable area, so keeping the rectangle's
  // own offset would count the margins twice.
  page.moveTo(0, 0);
  const int left = page.left() + 2 * h;
  const int right = page.right() - 2 * h;
  // Two line heights are set aside at each end. With h at 40, the header text takes 0 to 40, its
  // rule lies at 50 and the body starts at 80; the footer mirrors this.
  const int bodyTop = page.top() + 2 * h;
  const int bodyBottom = page.bottom() - 2 * h;
  const QSizeF bodySize(right - left, bodyBottom - bodyTop);

  // A clone is laid out for paper, so the editor's own document keeps its screen layout. The paint
  // device and page size must be set before the pages are counted.
  std::unique_ptr<QTextDocument> body(doc_->Editor().TextDocument()->clone());
  body->documentLayout()->setPaintDevice(&printer);
  body->setPageSize(bodySize);
  // At least one page is printed, so an empty text still gets its header and footer.
  const int pages = std::max(1, body->pageCount());

  for (int number = 1; number <= pages; ++number) {
    // The caller has begun the first page already; a break before it would leave a blank sheet.
    if (number > 1) printer.newPage();
    painter.setPen(Qt::black);
    painter.drawText(QRect(left, page.top(), right - left, h), Qt::AlignLeft | Qt::AlignTop,
                     QString::fromStdString(HeaderText()));
    const int headerLine = page.top() + h + h / 4;
    painter.drawLine(left, headerLine, right, headerLine);

    painter.save();
    // The body's pages lie below one another in a single tall layout. For page 3 with a body
    // height of 1000 the offset is 2000: the painter moves up by that much and the rectangle picks
    // out 2000 to 3000. Restoring the painter afterwards keeps the shift away from the footer and
    // the next page.
    const qreal offset = (number - 1) * bodySize.height();
    painter.translate(left, bodyTop - offset);
    body->drawContents(&painter, QRectF(0, offset, bodySize.width(), bodySize.height()));
    painter.restore();

    const int footerTop = page.bottom() - h;
    const int footerLine = footerTop - h / 4;
    painter.drawLine(left, footerLine, right, footerLine);
    painter.drawText(QRect(left, footerTop, right - left, h), Qt::AlignLeft | Qt::AlignTop,
                     QString::fromStdString(FooterText(number)));
  }
  return true;
}

bool CMurgoView::PrintToPdf(const std::string& path) {
  return PrintToPdfFile(
      path, [this](QPainter& painter, QPrinter& printer) { return PaintPages(painter, printer); },
      MarginsInInches());
}

void CMurgoView::OnPrint() {
  PrintWithDialog(
      this, doc_->GetTitle(),
      [this](QPainter& painter, QPrinter& printer) { return PaintPages(painter, printer); },
      MarginsInInches());
  // Runs once the dialog call returns, whatever its outcome, and is skipped when there is no
  // application object.
  if (CMurgoApp* app = TheApp()) app->NotifyPrinterChanged(false);
}

void CMurgoView::OnPrintPreview() {
  PrintPreview(
      this, [this](QPainter& painter, QPrinter& printer) { return PaintPages(painter, printer); },
      MarginsInInches());
}

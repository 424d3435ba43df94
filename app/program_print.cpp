// CMurgoView printing: the text in pages, each with the program title and the document's name at
// the top and the page number with the date at the bottom, into a PDF file.
#include <QAbstractTextDocumentLayout>
#include <QDateTime>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <cstdio>
#include <memory>

#include "app/program_edit_view.h"
#include "engine/registry.h"
#include "platform/message_box.h"

namespace {

constexpr int kPdfResolution = 300;  // dots per inch

}  // namespace

std::string CMurgoView::HeaderText() const {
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

bool CMurgoView::PrintToPdf(const std::string& path) {
  QPdfWriter writer(QString::fromStdString(path));
  writer.setResolution(kPdfResolution);
  writer.setCreator(QString::fromStdString(GetProgramTitle()));
  const QMarginsF margins(
      TwipsToThousandths(margins_.left) / 1000.0, TwipsToThousandths(margins_.top) / 1000.0,
      TwipsToThousandths(margins_.right) / 1000.0, TwipsToThousandths(margins_.bottom) / 1000.0);
  // Margins that leave no room for the text fall back to none rather than failing.
  if (!writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                        margins, QPageLayout::Inch)))
    writer.setPageMargins(QMarginsF(), QPageLayout::Inch);
  QPainter painter;
  if (!painter.begin(&writer)) return false;

  QFont font("Courier New");
  font.setStyleHint(QFont::TypeWriter);
  font.setPointSize(10);
  painter.setFont(font);
  const int h = QFontMetrics(font, &writer).height();
  const QRect page(0, 0, writer.width(), writer.height());
  const int left = page.left() + 2 * h;
  const int right = page.right() - 2 * h;
  const int bodyTop = page.top() + 2 * h;
  const int bodyBottom = page.bottom() - 2 * h;
  const QSizeF bodySize(right - left, bodyBottom - bodyTop);

  std::unique_ptr<QTextDocument> body(doc_->Editor().TextDocument()->clone());
  body->documentLayout()->setPaintDevice(&writer);
  body->setPageSize(bodySize);
  const int pages = std::max(1, body->pageCount());

  for (int number = 1; number <= pages; ++number) {
    if (number > 1) writer.newPage();
    painter.setPen(Qt::black);
    painter.drawText(QRect(left, page.top(), right - left, h), Qt::AlignLeft | Qt::AlignTop,
                     QString::fromStdString(HeaderText()));
    const int headerLine = page.top() + h + h / 4;
    painter.drawLine(left, headerLine, right, headerLine);

    painter.save();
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
  return painter.end();
}

void CMurgoView::OnPrint() {
  const QString path = QFileDialog::getSaveFileName(
      this, "Print to a PDF file", QString::fromStdString(doc_->GetTitle()) + ".pdf",
      "PDF Files (*.pdf)");
  if (!path.isEmpty() && !PrintToPdf(path.toStdString()))
    platform::ShowMessageBox("Cannot write " + path.toStdString() + ".");
  if (CMurgoApp* app = TheApp()) app->NotifyPrinterChanged(false);
}

#include "platform/widgets/page_header.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QLocale>
#include <QPaintDevice>
#include <QPainter>

namespace platform {

std::array<QString, 3> PageHeaderLines(const std::string& documentTitle,
                                       const std::string& programTitle) {
  return {QString::fromStdString(documentTitle),
          "Printed with " + QString::fromStdString(programTitle),
          QLocale::system().toString(QDateTime::currentDateTime(), QLocale::LongFormat)};
}

void PrintPageHeader(QPainter& painter, QRect& drawRect, const std::array<QString, 3>& lines) {
  const double unit = painter.device()->logicalDpiY() / 100.0;  // a hundredth of an inch
  auto units = [unit](int count) { return static_cast<int>(count * unit); };
  const int x = drawRect.left() + units(25);
  QFont font("Arial");
  font.setPointSize(9);
  painter.setFont(font);
  painter.setPen(Qt::black);
  const int fontHeight = QFontMetrics(font, painter.device()).height();
  for (int i = 0; i < 3; ++i)
    painter.drawText(
        QRect(x, drawRect.top() + units(25 * (i + 1)), drawRect.right() - x, fontHeight),
        Qt::AlignLeft | Qt::AlignTop, lines[i]);
  const int ruleY = drawRect.top() + fontHeight + units(85);
  painter.drawLine(x, ruleY, drawRect.right(), ruleY);
  drawRect.setTop(ruleY + units(25));
}

}  // namespace platform

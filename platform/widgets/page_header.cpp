/*
 * Draws the head of a printed page in 1/96 inch units under a scaled painter and returns where the
 * body starts, leaving the painter's own state as it was.
 */
#include "platform/widgets/page_header.h"

#include <QFont>
#include <QPainter>

int DrawPageHeader(QPainter& painter, double unitsToDevice, int pageWidthUnits,
                   const std::array<std::string, 3>& lines) {
  constexpr int kLeft = 25, kFirst = 25, kStep = 25, kRuleGap = 10;
  painter.save();
  painter.scale(unitsToDevice, unitsToDevice);
  painter.setPen(Qt::black);
  QFont font("Arial");
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(13);  // units: about 10 points
  painter.setFont(font);
  for (std::size_t i = 0; i < lines.size(); ++i)
    painter.drawText(QPoint(kLeft, kFirst + kStep * static_cast<int>(i)),
                     QString::fromStdString(lines[i]));
  // The rule sits 10 units below the third baseline: 25 + 50 + 10 = 85, so the body starts at 95.
  const int rule = kFirst + kStep * 2 + kRuleGap;
  painter.drawLine(kLeft, rule, pageWidthUnits - kLeft, rule);
  painter.restore();
  return rule + kRuleGap;
}

std::string PrintedByLine(const std::string& programTitle) { return "Printed by " + programTitle; }

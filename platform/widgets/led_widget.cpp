/*
 * Paints a lamp whose colour follows an integer value; setting a different value schedules a
 * repaint.
 */
#include "platform/widgets/led_widget.h"

#include <QPainter>
#include <QRadialGradient>

namespace platform {

LedWidget::LedWidget(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void LedWidget::SetValue(int value) {
  if (value == value_) return;
  value_ = value;
  update();
}

void LedWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The two pixels leave room for the outline: a 20 by 20 widget gets a lamp of 18 at (1, 1).
  const int side = std::min(width(), height()) - 2;
  const QRectF lamp((width() - side) / 2.0, (height() - side) / 2.0, side, side);
  const QColor base = IsLit() ? on_ : off_;
  // The bright point sits up and left of the centre, as if lit from there.
  QRadialGradient shine(lamp.center() - QPointF(side / 5.0, side / 5.0), side / 1.5);
  shine.setColorAt(0, base.lighter(IsLit() ? 170 : 130));
  shine.setColorAt(1, base);
  painter.setBrush(shine);
  painter.setPen(QPen(Qt::darkGray, 1));
  painter.drawEllipse(lamp);
}

}  // namespace platform

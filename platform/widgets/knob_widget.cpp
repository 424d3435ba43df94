/*
 * Paints a dial and turns mouse drags and arrow keys into a value within the scale. Both go
 * through SetValue, which stores and repaints, and MouseUp follows once the drag ends or after
 * each key. The press records where the drag began, and each move computes the value from that
 * start, so rounding does not add up.
 */
#include "platform/widgets/knob_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {
constexpr int kDial = 56;
constexpr double kSweepDegrees = 270.0;  // from 7:30 to 4:30, the gap at the bottom
// A drag of this many pixels crosses the whole scale, whatever its range.
constexpr double kPixelsPerSweep = 200.0;
constexpr int kKeySteps = 50;
}  // namespace

KnobWidget::KnobWidget(QString title, double minimum, double maximum, QWidget* parent)
    : QWidget(parent),
      title_(std::move(title)),
      minimum_(minimum),
      maximum_(maximum),
      value_(minimum) {
  // Without a focus policy the widget would get no key events.
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void KnobWidget::SetValue(double value) {
  // The outside knob stores what it is told; only turning it keeps it within its scale.
  if (value == value_) return;
  value_ = value;
  update();
}

QSize KnobWidget::sizeHint() const {
  const QFontMetrics metrics(font());
  // Wide enough for the dial, the title or a sample value text, whichever is widest.
  const int width = std::max({kDial + 24, metrics.horizontalAdvance(title_) + 8,
                              metrics.horizontalAdvance("-88.88") + 8});
  return {width, kDial + 2 * metrics.height() + 12};
}

QRectF KnobWidget::Dial() const {
  const QFontMetrics metrics(font());
  return {(width() - kDial) / 2.0, metrics.height() + 4.0, double(kDial), double(kDial)};
}

// Where the value lies on the scale, 0 to 1. An empty or reversed scale gives 0 and avoids a
// division by zero; a value outside the scale is held at its end, so the pointer never enters the
// gap.
double KnobWidget::Fraction() const {
  if (maximum_ <= minimum_) return 0.0;
  return std::clamp((value_ - minimum_) / (maximum_ - minimum_), 0.0, 1.0);
}

void KnobWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QFontMetrics metrics(font());
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(QRectF(0, 0, width(), metrics.height() + 2), Qt::AlignCenter, title_);
  const QRectF dial = Dial();
  // Scale ticks around the dial.
  const QPointF centre = dial.center();
  const double radius = dial.width() / 2.0;
  painter.setPen(QPen(Qt::darkGray, 1));
  for (int tick = 0; tick <= 10; ++tick) {
    // Degrees run counterclockwise from the right: tick 0 is at 225 (lower left), tick 5 at 90
    // (top), tick 10 at -45 (lower right).
    const double degrees = 225.0 - kSweepDegrees * tick / 10.0;
    const double a = degrees * std::numbers::pi / 180.0;
    // The sine is negated because y grows downwards on the screen.
    const QPointF direction(std::cos(a), -std::sin(a));
    painter.drawLine(centre + direction * (radius - 1), centre + direction * (radius - 5));
  }
  QRadialGradient shade(centre - QPointF(radius / 3, radius / 3), radius * 1.3);
  shade.setColorAt(0, QColor(235, 235, 235));
  shade.setColorAt(1, QColor(120, 120, 120));
  painter.setBrush(shade);
  painter.setPen(QPen(QColor(70, 70, 70), 1));
  painter.drawEllipse(dial.adjusted(7, 7, -7, -7));
  const double degrees = 225.0 - kSweepDegrees * Fraction();
  const double a = degrees * std::numbers::pi / 180.0;
  const QPointF direction(std::cos(a), -std::sin(a));
  painter.setPen(QPen(QColor(180, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(centre + direction * 4, centre + direction * (radius - 10));
  painter.setPen(palette().color(QPalette::WindowText));
  // The text shows the stored value, even where the pointer stops at the end of the scale.
  painter.drawText(QRectF(0, dial.bottom() + 2, width(), metrics.height() + 2), Qt::AlignCenter,
                   QString::number(value_, 'g', 4));
  if (hasFocus()) {
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

void KnobWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = true;
  dragStart_ = event->position();
  // Clamped, so a value set beyond the scale starts to turn at once instead of after an idle
  // stretch of dragging.
  dragStartValue_ = std::clamp(value_, minimum_, maximum_);
}

void KnobWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  const QPointF moved = event->position() - dragStart_;
  // Up is negative y, hence the minus: 20 pixels right and 20 up give 40 / 200 = 0.2, which adds 2
  // on a scale from 0 to 10.
  const double turn = (moved.x() - moved.y()) / kPixelsPerSweep;
  SetValue(std::clamp(dragStartValue_ + turn * (maximum_ - minimum_), minimum_, maximum_));
}

void KnobWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (!dragging_ || event->button() != Qt::LeftButton) return;
  // Takes in the release position first, so the owner reads the final value on MouseUp.
  mouseMoveEvent(event);
  dragging_ = false;
  emit MouseUp();
}

void KnobWidget::keyPressEvent(QKeyEvent* event) {
  // On a scale from 0 to 100 a key press moves the value by 2.
  const double step = (maximum_ - minimum_) / kKeySteps;
  if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Right) {
    SetValue(std::clamp(value_ + step, minimum_, maximum_));
  } else if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Left) {
    SetValue(std::clamp(value_ - step, minimum_, maximum_));
  } else {
    QWidget::keyPressEvent(event);
    return;
  }
  // Sent for each arrow key, even when the value was already at the end and did not change.
  emit MouseUp();
}

}  // namespace platform

/*
 * Paints a two-position switch and reports clicks on it. A left click or the space bar ends in
 * Click(), while on_ changes solely in SetValue, so the picture waits for the owner's answer to
 * the signal. sizeHint and paintEvent rely on the same slot constants and margins and have to be
 * changed together.
 */
#include "platform/widgets/toggle_switch_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace platform {

namespace {
constexpr int kSlotWidth = 18;
constexpr int kSlotHeight = 40;
constexpr int kGap = 6;
}  // namespace

ToggleSwitchWidget::ToggleSwitchWidget(QString onLabel, QString offLabel, QWidget* parent)
    : QWidget(parent), onLabel_(std::move(onLabel)), offLabel_(std::move(offLabel)) {
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ToggleSwitchWidget::SetValue(bool on) {
  // An owner may set the same value again and again without causing repaints.
  if (on == on_) return;
  on_ = on;
  update();
}

void ToggleSwitchWidget::Click() { emit Clicked(); }

QSize ToggleSwitchWidget::sizeHint() const {
  // The label of the present position is bold.
  QFont bold = font();
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  const int labels =
      std::max(metrics.horizontalAdvance(onLabel_), metrics.horizontalAdvance(offLabel_));
  // paintEvent starts the labels at x = 20 + 6 = 26, so this width leaves 2 pixels to the right of
  // the wider one.
  return {kSlotWidth + kGap + labels + 4, kSlotHeight + 4};
}

void ToggleSwitchWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF slot(2, 2, kSlotWidth, kSlotHeight);
  painter.setPen(QPen(Qt::darkGray, 1));
  painter.setBrush(QColor(60, 60, 60));
  painter.drawRoundedRect(slot, 4, 4);
  // The lever sits in the upper half when on.
  const qreal half = kSlotHeight / 2.0;
  // The slot runs from y = 2 to 42 and half is 20, so the lever covers 4 to 22 when on and 22 to
  // 40 when off, 2 pixels clear of the slot's ends.
  const QRectF lever(slot.left() + 2, on_ ? slot.top() + 2 : slot.top() + half, kSlotWidth - 4,
                     half - 2);
  painter.setBrush(QColor(210, 210, 210));
  painter.drawRoundedRect(lever, 3, 3);
  painter.setPen(palette().color(QPalette::WindowText));
  const QFontMetrics metrics(font());
  const int x = static_cast<int>(slot.right()) + kGap;
  QFont bold = font();
  QFont plain = font();
  bold.setBold(true);
  painter.setFont(on_ ? bold : plain);
  painter.drawText(x, static_cast<int>(slot.top()) + metrics.ascent() + 1, onLabel_);
  painter.setFont(on_ ? plain : bold);
  painter.drawText(x, static_cast<int>(slot.bottom()) - metrics.descent() - 1, offLabel_);
  if (hasFocus()) {
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

void ToggleSwitchWidget::mouseReleaseEvent(QMouseEvent* event) {
  // Letting go outside the widget gives no click, so a press can be called off by dragging away.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Click();
}

void ToggleSwitchWidget::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space) {
    Click();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace platform

// A rotary knob for a value between a minimum and a maximum, painted with its title and value.
// Dragging turns it (up or right raises the value); the value is reported only when the mouse is
// let go, as the owner acts on the final position. Property 40 of the outside knob is Value.
#pragma once

#include <QString>
#include <QWidget>

namespace platform {

class KnobWidget : public QWidget {
  Q_OBJECT
 public:
  KnobWidget(QString title, double minimum, double maximum, QWidget* parent = nullptr);

  void SetValue(double value);
  double Value() const { return value_; }
  double Minimum() const { return minimum_; }
  double Maximum() const { return maximum_; }

  QSize sizeHint() const override;

 signals:
  // The mouse was let go (or a key turned the knob): the owner reads Value.
  void MouseUp();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QRectF Dial() const;
  double Fraction() const;

  QString title_;
  double minimum_;
  double maximum_;
  double value_;
  QPointF dragStart_;
  double dragStartValue_ = 0.0;
  bool dragging_ = false;
};

}  // namespace platform

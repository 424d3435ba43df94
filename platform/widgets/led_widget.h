// A round indicator lamp painted in one of two colours. Property 29 of the form's LED is its
// integer value: non-zero lights it.
#pragma once

#include <QColor>
#include <QWidget>

namespace platform {

class LedWidget : public QWidget {
  Q_OBJECT
 public:
  explicit LedWidget(QWidget* parent = nullptr);

  static constexpr int kValueProperty = 29;

  void SetValue(int value);
  int Value() const { return value_; }
  bool IsLit() const { return value_ != 0; }

  QSize sizeHint() const override { return {20, 20}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int value_ = 0;
  QColor on_{0, 220, 0};
  QColor off_{0, 70, 0};
};

}  // namespace platform

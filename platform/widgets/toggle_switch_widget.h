// A two-position toggle switch painted as a lever in a slot, with a label at each end. Property
// 25 of the form's switch is its boolean value (true: the lever at the "on" label). A click
// does not move the lever: it only reports the click, and the owner decides what the switch
// then shows (the microcomputer form sets it from the mode at every update).
#pragma once

#include <QString>
#include <QWidget>

namespace platform {

class ToggleSwitchWidget : public QWidget {
  Q_OBJECT
 public:
  explicit ToggleSwitchWidget(QString onLabel, QString offLabel, QWidget* parent = nullptr);

  static constexpr int kValueProperty = 25;

  void SetValue(bool on);
  bool Value() const { return on_; }
  // What a mouse click does: emits Clicked.
  void Click();

  QSize sizeHint() const override;

 signals:
  void Clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QString onLabel_;
  QString offLabel_;
  bool on_ = false;
};

}  // namespace platform

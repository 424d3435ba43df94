// The splash window: shown when the main frame is created, gone after 750 ms or at the first
// key or mouse click, which it swallows.
#pragma once

#include <QBasicTimer>
#include <QPixmap>
#include <QWidget>

class QEvent;

class CSplashWindow : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kShowMs = 750;

  static void EnableSplash(bool enable);
  static void ShowSplash(QWidget* parentFrame);
  // Offered every event first: a key or mouse button press while the splash is shown hides it
  // and answers true (the event goes no further).
  static bool SplashFilterMessage(QEvent* event);
  static CSplashWindow* Current() { return current_; }
  static void HideSplash();

  ~CSplashWindow() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  CSplashWindow(QWidget* parentFrame, QPixmap bitmap);

  QPixmap bitmap_;
  QBasicTimer timer_;
  QWidget* parentFrame_;
  static bool enabled_;
  static CSplashWindow* current_;
};

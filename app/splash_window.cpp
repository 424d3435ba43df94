#include "app/splash_window.h"

#include <QEvent>
#include <QPainter>
#include <QScreen>
#include <QTimerEvent>

#include "app/artwork.h"

bool CSplashWindow::enabled_ = false;
CSplashWindow* CSplashWindow::current_ = nullptr;

void CSplashWindow::EnableSplash(bool enable) { enabled_ = enable; }

CSplashWindow::CSplashWindow(QWidget* parentFrame, QPixmap bitmap)
    : QWidget(parentFrame, Qt::SplashScreen | Qt::FramelessWindowHint),
      bitmap_(std::move(bitmap)),
      parentFrame_(parentFrame) {
  setAttribute(Qt::WA_DeleteOnClose);
  setCursor(Qt::ArrowCursor);
  setFixedSize(bitmap_.size());
  // Centred on the screen the frame is on.
  QScreen* screen = parentFrame ? parentFrame->screen() : nullptr;
  if (screen) move(screen->geometry().center() - rect().center());
  // A coarse timer may fire up to 5% early; the splash stays its full time.
  timer_.start(kShowMs, Qt::PreciseTimer, this);
  current_ = this;
}

CSplashWindow::~CSplashWindow() {
  if (current_ == this) current_ = nullptr;
}

void CSplashWindow::ShowSplash(QWidget* parentFrame) {
  if (!enabled_ || current_) return;
  QPixmap bitmap = SplashBitmap();
  if (bitmap.isNull()) return;  // no splash; start-up goes on
  auto* splash = new CSplashWindow(parentFrame, std::move(bitmap));
  splash->show();
  splash->repaint();
}

void CSplashWindow::HideSplash() {
  CSplashWindow* splash = current_;
  if (!splash) return;
  current_ = nullptr;
  QWidget* frame = splash->parentFrame_;
  splash->timer_.stop();
  splash->close();
  if (frame) frame->repaint();
}

void CSplashWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(0, 0, bitmap_);
}

void CSplashWindow::timerEvent(QTimerEvent* event) {
  if (event->timerId() == timer_.timerId()) HideSplash();
}

bool CSplashWindow::SplashFilterMessage(QEvent* event) {
  // The key press that follows a swallowed shortcut check belongs to the same key stroke.
  static bool swallowKeyPress = false;
  if (swallowKeyPress && event->type() == QEvent::KeyPress) {
    swallowKeyPress = false;
    return true;
  }
  if (!current_) return false;
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      // Taken as the key press, so that no shortcut of the frame fires either.
      event->accept();
      swallowKeyPress = true;
      HideSplash();
      return true;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick:
      HideSplash();
      return true;
    default:
      return false;
  }
}

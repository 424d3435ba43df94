#include "platform/idle_hook.h"

#include <QCoreApplication>
#include <QEvent>

namespace platform {

bool ResetsIdleCount(int eventType) {
  switch (eventType) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Shortcut:
    case QEvent::Paint:
      return true;
    default:
      return false;
  }
}

IdleHook::IdleHook(Handler handler, std::function<void()> sliceEnd,
                   std::chrono::milliseconds slice)
    : handler_(std::move(handler)), sliceEnd_(std::move(sliceEnd)), slice_(slice) {
  timer_.setSingleShot(true);
  timer_.setInterval(0);
  connect(&timer_, &QTimer::timeout, this, &IdleHook::RunSlice);
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
  timer_.start();
}

IdleHook::~IdleHook() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

void IdleHook::Wake() {
  if (!timer_.isActive()) timer_.start();
}

bool IdleHook::eventFilter(QObject* watched, QEvent* event) {
  if (ResetsIdleCount(event->type())) {
    idleCount_ = 0;
    Wake();
  }
  return QObject::eventFilter(watched, event);
}

void IdleHook::RunSlice() {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + slice_;
  // Reading the clock costs about as much as a simulation step, so it is read every few calls.
  constexpr long kCallsPerClockRead = 16;
  bool more = true;
  long calls = 0;
  do {
    more = handler_(idleCount_++);
  } while (more && (++calls % kCallsPerClockRead != 0 || Clock::now() < deadline));
  if (sliceEnd_) sliceEnd_();
  if (more) timer_.start();  // else wait for the next event
}

}  // namespace platform

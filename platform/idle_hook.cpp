#include "platform/idle_hook.h"

#include <algorithm>

#include <QCoreApplication>
#include <QEvent>

namespace platform {
namespace {

// The pause the handler asked for during the slice that runs; negative: none.
std::chrono::milliseconds g_pause{-1};

}  // namespace

void IdleHook::RequestPause(std::chrono::milliseconds pause) {
  g_pause = std::max(pause, std::chrono::milliseconds(0));
}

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
  connect(&timer_, &QTimer::timeout, this, &IdleHook::RunSlice);
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
  timer_.start(0);
}

IdleHook::~IdleHook() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

void IdleHook::Wake() {
  // A pause the handler asked for ends here too.
  if (!timer_.isActive() || timer_.interval() != 0) timer_.start(0);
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
  g_pause = std::chrono::milliseconds(-1);
  do {
    more = handler_(idleCount_++);
  } while (more && g_pause.count() < 0 &&
           (++calls % kCallsPerClockRead != 0 || Clock::now() < deadline));
  if (sliceEnd_) sliceEnd_();
  // Else wait for the next event.
  if (more) timer_.start(g_pause.count() < 0 ? std::chrono::milliseconds(0) : g_pause);
}

}  // namespace platform

#include "platform/idle_hook.h"

#include <algorithm>

#include <QCoreApplication>
#include <QEvent>

namespace platform {
namespace {

// The pause the handler asked for during the slice that runs; negative: none.
std::chrono::milliseconds g_pause{-1};
// The further calls the handler made in the call that runs.
long g_furtherCalls = 0;

}  // namespace

void IdleHook::RequestPause(std::chrono::milliseconds pause) {
  g_pause = std::max(pause, std::chrono::milliseconds(0));
}

void IdleHook::CountFurtherCalls(long calls) { g_furtherCalls += std::max(calls, 0L); }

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
  long nextClockRead = kCallsPerClockRead;
  g_pause = std::chrono::milliseconds(-1);
  for (;;) {
    g_furtherCalls = 0;
    more = handler_(idleCount_++);
    idleCount_ += g_furtherCalls;
    calls += 1 + g_furtherCalls;
    if (!more || g_pause.count() >= 0) break;
    if (calls < nextClockRead) continue;
    nextClockRead = calls + kCallsPerClockRead;
    if (Clock::now() >= deadline) break;
  }
  if (sliceEnd_) sliceEnd_();
  // Else wait for the next event.
  if (more) timer_.start(g_pause.count() < 0 ? std::chrono::milliseconds(0) : g_pause);
}

}  // namespace platform

// Idle time for a program without threads: while the handler asks for more, it is called again
// and again between events with the idle count (0 for the first call after a user or paint
// event, then 1, 2, ...). Several calls run per timer tick, within a short time slice, so that
// a simulation run is fast and the windows still get their events between slices.
#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

namespace platform {

class IdleHook : public QObject {
  Q_OBJECT
 public:
  // Answers true to be called again, false to wait for the next user or paint event.
  using Handler = std::function<bool(long idleCount)>;

  // sliceEnd runs after each slice of calls, before the windows get their events.
  explicit IdleHook(Handler handler, std::function<void()> sliceEnd = {},
                    std::chrono::milliseconds slice = std::chrono::milliseconds(10));
  ~IdleHook() override;

  // Asks for idle calls again without an event (a command that starts a run calls it).
  void Wake();
  // Called by the handler when it asks for more but has nothing to do for a while (a freely
  // running board is polled every 100 ms): the slice ends, and the next call comes after the
  // pause instead of at once, so that the program sleeps in between. An event in the meantime
  // brings the next call at once, as always.
  static void RequestPause(std::chrono::milliseconds pause);
  // Called by a handler that did the work of several idle calls in one: calls more than the
  // one it was given. The idle count goes on after them, and they count towards the slice as
  // calls made one by one.
  static void CountFurtherCalls(long calls);
  bool IsWaiting() const { return !timer_.isActive(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RunSlice();

  Handler handler_;
  std::function<void()> sliceEnd_;
  std::chrono::milliseconds slice_;
  QTimer timer_;
  long idleCount_ = 0;
};

// True for the events after which the idle count starts again at 0.
bool ResetsIdleCount(int eventType);

}  // namespace platform

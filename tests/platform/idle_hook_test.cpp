/*
 * Checks a hook that calls a handler with a rising count while the event loop is idle. The
 * handler's result decides whether another call follows, and static calls made inside it can skip
 * counts or ask for a pause. Pump drives the event loop, and key events sent by hand stand for the
 * user.
 */
#include "platform/idle_hook.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <vector>

namespace {

// Runs the event loop for about the given time, in short passes so that the clock is checked again
// even when events keep coming.
void Pump(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

TEST(IdleHook, CountsUpWhileAskedAndStopsWhenNot) {
  std::vector<long> counts;
  platform::IdleHook hook([&](long count) {
    counts.push_back(count);
    return count < 4;
  });
  // The handler says yes for 0 to 3 and no at 4, so 4 is still recorded and is the last.
  Pump(50);
  EXPECT_EQ(counts, (std::vector<long>{0, 1, 2, 3, 4}));
  EXPECT_TRUE(hook.IsWaiting());
}

TEST(IdleHook, AHandlerMakingSeveralCallsInOneMovesTheCountOnByThem) {
  std::vector<long> counts;
  platform::IdleHook hook([&](long count) {
    counts.push_back(count);
    // At 2 the handler reports 4 further calls, so the next count is 2 + 1 + 4 = 7. The later
    // calls pass -3, which must not move the count back.
    if (count >= 2) platform::IdleHook::CountFurtherCalls(count == 2 ? 4 : -3);
    return count < 10;
  });
  Pump(50);
  // 2 stands for 2..6; a negative count is no call at all.
  EXPECT_EQ(counts, (std::vector<long>{0, 1, 2, 7, 8, 9, 10}));
}

TEST(IdleHook, AUserEventStartsTheCountAgain) {
  std::vector<long> counts;
  platform::IdleHook hook([&](long count) {
    counts.push_back(count);
    return count < 2;
  });
  Pump(30);
  // The first run must have finished here, or the second zero below would not prove that the key
  // restarted it.
  ASSERT_EQ(counts.size(), 3u);
  QObject receiver;
  QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
  QCoreApplication::sendEvent(&receiver, &key);
  Pump(30);
  EXPECT_EQ(counts, (std::vector<long>{0, 1, 2, 0, 1, 2}));
}

TEST(IdleHook, ManyCallsRunPerSliceAndOtherEventsStillGetThrough) {
  long calls = 0;
  platform::IdleHook hook([&](long) {
    ++calls;
    return true;
  });
  bool timerFired = false;
  QTimer::singleShot(20, [&] { timerFired = true; });
  // Wall time is not the point (a loaded machine stretches it): the timer must get through
  // while the hook keeps asking for more, and by then many calls have run.
  QElapsedTimer waited;
  // The limit of 5000 ms only ends the loop if the timer does not get through.
  waited.start();
  while (!timerFired && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  Pump(10);
  EXPECT_TRUE(timerFired);
  EXPECT_GT(calls, 100);
}

TEST(IdleHook, WakeRestartsAWaitingHook) {
  long calls = 0;
  platform::IdleHook hook([&](long) {
    ++calls;
    return false;
  });
  Pump(20);
  EXPECT_EQ(calls, 1);
  hook.Wake();
  Pump(20);
  EXPECT_EQ(calls, 2);
}

TEST(IdleHook, APauseAskedByTheHandlerLeavesTheTimeBetweenCallsIdle) {
  long calls = 0;
  platform::IdleHook hook([&](long) {
    ++calls;
    platform::IdleHook::RequestPause(std::chrono::milliseconds(40));
    return true;
  });
  // With 40 ms pauses, calls fall at about 0, 40 and 80 ms, so three are expected; the bounds
  // leave one either way for timing.
  Pump(100);
  // One call at the start, then one per pause: without the pause there are thousands.
  EXPECT_GE(calls, 2);
  EXPECT_LE(calls, 4);
  EXPECT_FALSE(hook.IsWaiting());
}

TEST(IdleHook, AnEventEndsAPauseAndTheNextCallComesAtOnce) {
  std::vector<long> counts;
  platform::IdleHook hook([&](long count) {
    counts.push_back(count);
    // The pause is far longer than both pumps, so a second call can only come from the key event.
    // That call gets count 0 again and asks for a new pause, which is why just one is added.
    if (count == 0) platform::IdleHook::RequestPause(std::chrono::milliseconds(5000));
    return count == 0;
  });
  Pump(20);
  ASSERT_EQ(counts, (std::vector<long>{0}));
  QObject receiver;
  QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
  QCoreApplication::sendEvent(&receiver, &key);
  Pump(20);
  EXPECT_EQ(counts, (std::vector<long>{0, 0}));
}

// If timer events reset the count, a repeating timer could keep it from ever rising.
TEST(IdleHook, OnlyUserAndPaintEventsResetTheCount) {
  EXPECT_TRUE(platform::ResetsIdleCount(QEvent::MouseButtonPress));
  EXPECT_TRUE(platform::ResetsIdleCount(QEvent::KeyPress));
  EXPECT_TRUE(platform::ResetsIdleCount(QEvent::Paint));
  EXPECT_FALSE(platform::ResetsIdleCount(QEvent::Timer));
  EXPECT_FALSE(platform::ResetsIdleCount(QEvent::DeferredDelete));
}

}  // namespace

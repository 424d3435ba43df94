// The hourglass shown during long work. Nested waits count; the cursor returns when the last
// one ends. A service does the showing, so tests can see that a wait happened.
#pragma once

namespace platform {

class WaitCursorService {
 public:
  virtual ~WaitCursorService() = default;
  virtual void Begin() = 0;
  virtual void End() = 0;
};

// Sets the service that shows the waits (null: the default one); returns the one before.
WaitCursorService* SetWaitCursorService(WaitCursorService* service);
// The default service: none shows nothing; the desktop program sets Qt's override cursor
// (OverrideCursorService) as it starts.
void SetDefaultWaitCursorService(WaitCursorService* service);
// Sets Qt's override cursor when a GUI application exists (platform/wait_cursor_qt.cpp).
WaitCursorService* OverrideCursorService();

class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// Counts the waits; installs itself for its lifetime.
class CapturedWaitCursor : public WaitCursorService {
 public:
  CapturedWaitCursor();
  ~CapturedWaitCursor() override;
  void Begin() override;
  void End() override;
  int begun = 0;
  int depth = 0;

 private:
  WaitCursorService* previous_;
};

}  // namespace platform

/*
 * Routes the start and end of each wait to the installed service, or to the default when none is
 * installed. Begin and End each look the service up anew, so it should not be swapped in the
 * middle of a wait.
 */
#include "platform/wait_cursor.h"

namespace platform {
namespace {

// A program without windows shows no cursor.
class NoCursor : public WaitCursorService {
 public:
  void Begin() override {}
  void End() override {}
};

NoCursor g_noCursor;
WaitCursorService* g_defaultService = &g_noCursor;
WaitCursorService* g_waitCursorService = nullptr;  // null: the default

WaitCursorService* CurrentService() {
  return g_waitCursorService != nullptr ? g_waitCursorService : g_defaultService;
}

}  // namespace

WaitCursorService* SetWaitCursorService(WaitCursorService* service) {
  // The service in effect, so the result is not null even when the default stood in.
  WaitCursorService* previous = CurrentService();
  g_waitCursorService = service;
  return previous;
}

void SetDefaultWaitCursorService(WaitCursorService* service) {
  g_defaultService = service != nullptr ? service : &g_noCursor;
}

WaitCursor::WaitCursor() { CurrentService()->Begin(); }
WaitCursor::~WaitCursor() { CurrentService()->End(); }

// Captures must end in reverse order of their creation, as each puts back the one it found.
CapturedWaitCursor::CapturedWaitCursor() : previous_(SetWaitCursorService(this)) {}
CapturedWaitCursor::~CapturedWaitCursor() { SetWaitCursorService(previous_); }

void CapturedWaitCursor::Begin() {
  ++begun;
  ++depth;
}

void CapturedWaitCursor::End() { --depth; }

}  // namespace platform

#include "platform/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform {
namespace {

class OverrideCursor : public WaitCursorService {
 public:
  void Begin() override {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
      QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  }
  void End() override {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
      QGuiApplication::restoreOverrideCursor();
  }
};

OverrideCursor g_overrideCursor;
WaitCursorService* g_waitCursorService = &g_overrideCursor;

}  // namespace

WaitCursorService* SetWaitCursorService(WaitCursorService* service) {
  WaitCursorService* previous = g_waitCursorService;
  g_waitCursorService = service ? service : &g_overrideCursor;
  return previous;
}

WaitCursor::WaitCursor() { g_waitCursorService->Begin(); }
WaitCursor::~WaitCursor() { g_waitCursorService->End(); }

CapturedWaitCursor::CapturedWaitCursor() : previous_(SetWaitCursorService(this)) {}
CapturedWaitCursor::~CapturedWaitCursor() { SetWaitCursorService(previous_); }
void CapturedWaitCursor::Begin() {
  ++begun;
  ++depth;
}
void CapturedWaitCursor::End() { --depth; }

}  // namespace platform

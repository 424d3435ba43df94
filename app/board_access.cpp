#include "app/board_access.h"

#include "app/murgo_app.h"

namespace {
BoardLinkPort* g_override = nullptr;
}  // namespace

BoardLinkPort& GetBoardLink() {
  if (g_override) return *g_override;
  if (CMurgoApp* app = TheApp()) return app->Board();
  // Without an application (a tool or a test) there is no board.
  static NoBoardLink none;
  return none;
}

BoardLinkPort* SetBoardLinkOverride(BoardLinkPort* link) {
  BoardLinkPort* previous = g_override;
  g_override = link;
  return previous;
}

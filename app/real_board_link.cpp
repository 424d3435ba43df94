/*
 * Adds to the session what a plain pass-through lacks: a wait cursor for connecting and
 * programming, a view refresh hook, and a log line when programming fails.
 */
#include "app/real_board_link.h"

#include "app/board_access.h"
#include "engine/front_end_values.h"
#include "output/document_registry.h"
#include "platform/document.h"
#include "platform/wait_cursor.h"

RealBoardLink::RealBoardLink(std::unique_ptr<platform::CSerialPort> port)
    : session_(std::move(port)) {
  // Programming ends with every view of the microcomputer document showing the new PC.
  session_.SetViewsUpdater([] {
    // The document is looked up at each call, since none may be open.
    if (platform::Document* doc = GetUCDoc()) doc->UpdateAllViews(nullptr);
  });
}

bool RealBoardLink::ConnectBoard() {
  platform::WaitCursor wait;
  return session_.ConnectBoard() != 0;
}

bool RealBoardLink::ProgramBoard() {
  platform::WaitCursor wait;
  if (session_.ProgramBoard()) return true;
  LogBoardNoAnswer(*this);
  return false;
}

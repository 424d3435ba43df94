// The desktop layer's share of the documents: set when the program starts (this file is linked
// whole into every program of the desktop), before any document is made.
#include "app/murgo_app.h"
#include "app/uc_doc.h"
#include "app/uc_doc_s19_commands.h"
#include "platform/wait_cursor.h"

namespace {

void AddDesktopCommands(CUCDoc& doc) {
  doc.AddRunOptionCommands();
  AddOpenS19Commands(doc);
}

bool ConnectThroughTheApplication(BoardLinkPort& board) {
  CMurgoApp* app = TheApp();
  if (app == nullptr || &app->Board() != &board) return false;
  app->OnConnect();
  return true;
}

[[maybe_unused]] const bool g_hooksSet = [] {
  SetUCDocDesktopCommands(AddDesktopCommands);
  SetApplicationConnect(ConnectThroughTheApplication);
  platform::SetDefaultWaitCursorService(platform::OverrideCursorService());
  return true;
}();

}  // namespace

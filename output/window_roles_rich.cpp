// The output windows' rich-edit views, for the desktop program's windows and commands.
#include "output/window_roles.h"
#include "platform/rich_edit_view.h"

namespace {

platform::RichEditView* RichEditViewOf(platform::RichTextControl* control) {
  return dynamic_cast<platform::RichEditView*>(control);
}

}  // namespace

platform::RichEditView* GetLogView() { return RichEditViewOf(GetLogControl()); }
platform::RichEditView* GetListingView() { return RichEditViewOf(GetListingControl()); }
platform::RichEditView* GetTerminalView() { return RichEditViewOf(GetTerminalControl()); }

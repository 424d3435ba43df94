#include "assembler/murgo_doc.h"

#include "engine/log_and_history.h"
#include "output/document_registry.h"
#include "output/window_roles.h"
#include "platform/rich_text.h"

platform::RichTextControl* CMurgoDoc::SourceEditor() const {
  return dynamic_cast<platform::RichTextControl*>(GetFirstView());
}

void CMurgoDoc::ClearOutputModified() {
  if (this == GetLogDoc() || this == GetListingDoc() || this == GetTerminalDoc()) {
    // The text keeps a modified flag of its own; both must read clean.
    if (platform::RichTextControl* text = SourceEditor()) text->SetModified(false);
    SetModifiedFlag(false);
  }
}

#include "assembler/murgo_doc.h"

#include "engine/output_windows.h"
#include "platform/rich_text.h"

platform::RichTextControl* CMurgoDoc::SourceEditor() const {
  return dynamic_cast<platform::RichTextControl*>(GetFirstView());
}

void CMurgoDoc::ClearOutputModified() {
  if (this == GetLogDoc() || this == GetListingDoc() || this == GetTerminalDoc()) {
    SetModifiedFlag(false);
  }
}

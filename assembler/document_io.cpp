#include "assembler/document_io.h"

#include "assembler/murgo_doc.h"
#include "engine/output_windows.h"
#include "output/window_roles.h"

DocumentIo::DocumentIo(CMurgoDoc& doc, Reach reach) : doc_(doc) {
  if (doc_.Io != nullptr) return;
  made_ = true;
  // Without an editor there is no source; the windows still take what is written.
  if (platform::RichTextControl* editor = doc_.SourceEditor()) {
    if (reach == Reach::kEveryLine) {
      pass_.emplace(*editor);
      io_.source = &*pass_;
      io_.colors = &*pass_;
    } else {
      lineSource_.emplace(*editor);
      lineColors_.emplace(*editor);
      io_.source = &*lineSource_;
      io_.colors = &*lineColors_;
    }
  }
  if (platform::RichEditView* listing = GetListingView()) {
    if (reach == Reach::kEveryLine) listingBatch_.emplace(*listing);
    io_.listing = &listing_;
  }
  if (GetLogView() != nullptr) io_.log = &log_;
  doc_.Io = &io_;
}

void DocumentIo::ApplyEditor() {
  if (pass_) pass_->Apply();
}

DocumentIo::~DocumentIo() {
  if (!made_) return;
  doc_.Io = nullptr;
  ApplyEditor();
}

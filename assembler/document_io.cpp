/*
 * A DocumentIo scope lends the document an AssemblyIo built from whichever editor, listing and log
 * controls exist, and withdraws it in the destructor. A nested scope finds Io already set and
 * stays inert, so the scope that set it is the one that clears it.
 */
#include "assembler/document_io.h"

#include "assembler/murgo_doc.h"
#include "engine/log_and_history.h"
#include "output/window_roles.h"

namespace {

EditorEndsMaker g_editorEndsMaker = nullptr;

}  // namespace

void SetEditorEndsMaker(EditorEndsMaker maker) { g_editorEndsMaker = maker; }

DocumentIo::DocumentIo(CMurgoDoc& doc, Reach reach) : doc_(doc) {
  if (doc_.Io != nullptr) return;
  made_ = true;
  // Without an editor there is no source; the windows still take what is written.
  platform::RichTextControl* editor = doc_.SourceEditor();
  if (editor != nullptr && g_editorEndsMaker != nullptr) {
    editor_ = g_editorEndsMaker(*editor, reach == Reach::kEveryLine);
    io_.source = editor_->source;
    io_.colors = editor_->colors;
  }
  if (platform::RichTextControl* listing = GetListingControl()) {
    if (reach == Reach::kEveryLine) listingBatch_.emplace(*listing);
    io_.listing = &listing_;
  }
  if (GetLogControl() != nullptr) io_.log = &log_;
  doc_.Io = &io_;
}

void DocumentIo::ApplyEditor() {
  if (editor_) editor_->Apply();
}

DocumentIo::~DocumentIo() {
  if (!made_) return;
  // Io goes first, so the document no longer points at these ends while the editor's changes are
  // made.
  doc_.Io = nullptr;
  ApplyEditor();
}

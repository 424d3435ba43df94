// The two entry points of an assembly: the frames of pass_frames.cpp around the line loops.
#include <optional>

#include "assembler/murgo_doc.h"
#include "assembler/pass_source_editor.h"
#include "assembler/rich_text_helpers.h"
#include "engine/output_windows.h"
#include "platform/rich_edit_view.h"
#include "platform/rich_text.h"
#include "platform/wait_cursor.h"

namespace {

// The source editor of a line loop: its changes are made when the loop ends (also by a throw).
class LoopSourceEditor {
 public:
  explicit LoopSourceEditor(CMurgoDoc& doc) : doc_(doc) {
    platform::RichTextControl* editor = doc_.SourceEditor();
    if (editor == nullptr || doc_.PassEditor != nullptr) return;
    editor_.emplace(*editor);
    doc_.PassEditor = &*editor_;
  }
  ~LoopSourceEditor() {
    if (!editor_) return;
    doc_.PassEditor = nullptr;
    editor_->Apply();
  }
  LoopSourceEditor(const LoopSourceEditor&) = delete;
  LoopSourceEditor& operator=(const LoopSourceEditor&) = delete;

 private:
  CMurgoDoc& doc_;
  std::optional<PassSourceEditor> editor_;
};

}  // namespace

std::uint32_t CMurgoDoc::RunPass1() {
  if (!StartPass1()) return 0;
  {
    // One wait for the loop: a line takes its own only outside a loop.
    platform::WaitCursor wait;
    LoopSourceEditor loop(*this);
    while (AssembleLinePass1()) {
    }
  }
  EmptyUndoBuffer(*SourceEditor());
  return 1;
}

std::int32_t CMurgoDoc::AssembleAll() {
  // The listing's lines reach its window in a few inserts, not one change of it per line.
  std::optional<platform::AppendBatch> listingBatch;
  if (platform::RichEditView* listing = GetListingView()) listingBatch.emplace(*listing);
  if (!StartPass2()) return 0;
  {
    platform::WaitCursor wait;
    LoopSourceEditor loop(*this);
    while (AssembleLinePass2()) {
    }
  }
  return FinishPass2();
}

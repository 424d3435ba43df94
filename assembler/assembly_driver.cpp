// The two entry points of an assembly: the frames of pass_frames.cpp around the line loops.
#include "assembler/assembly_io.h"
#include "assembler/document_io.h"
#include "assembler/murgo_doc.h"
#include "assembler/rich_text_helpers.h"
#include "platform/wait_cursor.h"

std::uint32_t CMurgoDoc::RunPass1() {
  DocumentIo io(*this, DocumentIo::Reach::kEveryLine);
  if (!StartPass1()) return 0;
  {
    // One wait for the loop: a line takes its own only outside a loop.
    platform::WaitCursor wait;
    while (AssembleLinePass1()) {
    }
  }
  if (io.ReadsEditor()) {
    io.ApplyEditor();
    EmptyUndoBuffer(*SourceEditor());
  }
  return 1;
}

std::int32_t CMurgoDoc::AssembleAll() {
  DocumentIo io(*this, DocumentIo::Reach::kEveryLine);
  if (!StartPass2()) return 0;
  {
    platform::WaitCursor wait;
    while (AssembleLinePass2()) {
    }
  }
  io.ApplyEditor();
  return FinishPass2();
}

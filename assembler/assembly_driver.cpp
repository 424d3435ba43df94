// The two entry points of an assembly: the frames of pass_frames.cpp around the line loops.
#include "assembler/murgo_doc.h"
#include "assembler/rich_text_helpers.h"
#include "platform/rich_text.h"

std::uint32_t CMurgoDoc::RunPass1() {
  if (!StartPass1()) return 0;
  while (AssembleLinePass1()) {
  }
  EmptyUndoBuffer(*SourceEditor());
  return 1;
}

std::int32_t CMurgoDoc::AssembleAll() {
  if (!StartPass2()) return 0;
  while (AssembleLinePass2()) {
  }
  return FinishPass2();
}

/*
 * Ties the terminal's window registration to its SCI wiring, and applies received backspaces.
 */
#include "output/terminal_window.h"

#include "engine/sci.h"
#include "output/window_roles.h"
#include "platform/rich_text.h"

std::uint32_t AttachTerminalToSci(platform::Document* doc) {
  if (WireTerminalToSci() == 0) return 0;
  if (doc != nullptr) RegisterTerminalView(doc);
  return 1;
}

void DetachTerminalFromSci() {
  UnwireTerminalFromSci();
  UnregisterTerminalView(nullptr);
}

void EraseCharacterBeforeCaret(platform::RichTextControl& terminal) {
  long start = 0;
  long end = 0;
  terminal.GetSel(start, end);
  // A caret at 5 erases from 4 to 5, a selection from 5 to 8 erases 4 to 8; from position 0
  // nothing goes.
  if (start >= 1) {
    terminal.SetSel(start - 1, end);
    terminal.ReplaceSel("");
  }
}

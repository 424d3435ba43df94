// Small operations on the rich-text windows that the assembler writes.
#pragma once

#include <string>
#include <string_view>

namespace platform {
class RichTextControl;
}

// Inserts text at the insertion point, not undoable, in the insertion format.
void InsertText(platform::RichTextControl& control, std::string_view text);
// The same for a text that is a string already, without a copy of it.
void InsertText(platform::RichTextControl& control, const std::string& text);
inline void InsertText(platform::RichTextControl& control, const char* text) {
  InsertText(control, std::string_view(text));
}
// Forgets the undo history of a window (nothing for a control that keeps none).
void EmptyUndoBuffer(platform::RichTextControl& control);

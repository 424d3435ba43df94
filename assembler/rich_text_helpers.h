// Small operations on the rich-text windows that the assembler writes.
#pragma once

#include <string_view>

namespace platform {
class RichTextControl;
}

// Inserts text at the insertion point, not undoable, in the insertion format.
void InsertText(platform::RichTextControl& control, std::string_view text);
// Forgets the undo history of a window (nothing for a control that keeps none).
void EmptyUndoBuffer(platform::RichTextControl& control);

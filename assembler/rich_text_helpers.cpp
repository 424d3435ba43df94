/*
 * Forwards to the rich-text control; the string_view form first copies its text, because
 * ReplaceSel is given a std::string.
 */
#include "assembler/rich_text_helpers.h"

#include <string>

#include "platform/rich_text.h"

void InsertText(platform::RichTextControl& control, std::string_view text) {
  control.ReplaceSel(std::string(text), false);
}

void InsertText(platform::RichTextControl& control, const std::string& text) {
  control.ReplaceSel(text, false);
}

void EmptyUndoBuffer(platform::RichTextControl& control) { control.EmptyUndoBuffer(); }

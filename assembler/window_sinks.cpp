#include "assembler/window_sinks.h"

#include "assembler/rich_text_helpers.h"
#include "engine/log_and_history.h"
#include "output/window_roles.h"
#include "platform/rich_text.h"

namespace {

// Courier New 10 pt, black, no effects, every member valid: the listing starts plain.
platform::CharFormat PlainListingFormat() {
  platform::CharFormat format;
  format.dwMask = platform::kMaskBold | platform::kMaskItalic | platform::kMaskUnderline |
                  platform::kMaskStrikeout | platform::kMaskProtected | platform::kMaskSize |
                  platform::kMaskColor | platform::kMaskFace | platform::kMaskOffset;
  format.dwEffects = 0;
  format.yHeight = 200;
  format.yOffset = 0;
  format.crTextColor = kColorBlack;
  format.bCharSet = 1;
  format.szFaceName = "Courier New";
  return format;
}

}  // namespace

long EditorLineSource::LineCount() { return editor_.GetLineCount(); }

SourceLine EditorLineSource::ReadLine(long lineIndex) { return ReadSourceLine(editor_, lineIndex); }

void ListingWindowSink::SetFormat(platform::ColorRef color, bool bold) {
  ListingSetFormat(color, bold ? 1 : 0);
}

void ListingWindowSink::Write(std::string_view text) {
  if (platform::RichTextControl* listing = GetListingControl()) InsertText(*listing, text);
}

void ListingWindowSink::Clear() {
  platform::RichTextControl* listing = GetListingControl();
  if (listing == nullptr) return;
  // Clearing forgets the formats of the text it removes: the plain format is set on the empty
  // listing, not merged into a whole old listing first (a change of every line of it).
  listing->Clear();
  listing->SetSel(0, -1);
  listing->SetSelectionCharFormat(PlainListingFormat());
  listing->Clear();
  EmptyUndoBuffer(*listing);
  listing->SetModified(false);
}

void LogWindowSink::SetFormat(platform::ColorRef color, bool bold) {
  LogCaretToEnd();
  LogSetFormat(color, bold ? 1 : 0);
}

void LogWindowSink::Write(std::string_view text) {
  if (platform::RichTextControl* log = GetLogControl()) InsertText(*log, text);
}

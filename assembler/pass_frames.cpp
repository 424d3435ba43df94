// What the two entry points do before and after their line loops.
#include <string>
#include <string_view>

#include "assembler/listing_header.h"
#include "assembler/listing_texts.h"
#include "assembler/murgo_doc.h"
#include "assembler/rich_text_helpers.h"
#include "assembler/s19_output.h"
#include "assembler/symbol_listing.h"
#include "assembler/symbol_table.h"
#include "engine/output_windows.h"
#include "platform/rich_edit_view.h"
#include "platform/rich_text.h"

namespace {

constexpr std::uint32_t kAddressErrorBudget = 10;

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

void ClearListing(platform::RichTextControl& listing) {
  // Clearing forgets the formats of the text it removes: the plain format is set on the empty
  // listing, not merged into a whole old listing first (a change of every line of it).
  listing.Clear();
  listing.SetSel(0, -1);
  listing.SetSelectionCharFormat(PlainListingFormat());
  listing.Clear();
  EmptyUndoBuffer(listing);
  listing.SetModified(false);
}

}  // namespace

std::uint32_t CMurgoDoc::StartPass1() {
  platform::RichTextControl* editor = SourceEditor();
  if (editor == nullptr) return 0;
  ClearDuplicateLabels();
  LocationCounter = 0;
  ClearSymbolTable();
  LineCount = static_cast<std::uint32_t>(editor->GetLineCount());
  CurrentLine = 0;
  SetColoringPass(0);
  return 1;
}

std::uint32_t CMurgoDoc::StartPass2() {
  ErrorCount = 0;
  AddressErrorsLeft = kAddressErrorBudget;
  platform::RichTextControl* editor = SourceEditor();
  if (editor == nullptr) return 0;

  platform::RichTextControl* listing = GetListingView();
  if (listing != nullptr) ClearListing(*listing);
  LocationCounter = 0;
  CycleTotal = 0;

  const std::string header = ListingHeaderText();
  if (listing != nullptr) {
    ListingSetBlack(1);
    InsertText(*listing, header);
    ListingSetBlack(0);
  }
  if (platform::RichTextControl* log = GetLogView()) {
    LogCaretToEnd();
    LogSetBlack(0);
    InsertText(*log, header);
    LogSetBlack(0);
  }

  LineCount = static_cast<std::uint32_t>(editor->GetLineCount());
  CurrentLine = 0;
  SetColoringPass(0);
  return 1;
}

std::int32_t CMurgoDoc::FinishPass2() {
  platform::RichTextControl* listing = GetListingView();
  platform::RichTextControl* log = GetLogView();
  if (listing != nullptr) {
    ListingSetBlack(1);
    InsertText(*listing, kSymbolTableTitle);
    ListingSetBlack(0);
    InsertText(*listing, SortedSymbolListing());
  }
  if (ErrorCount >= AssemblyErrorLimit() && listing != nullptr) {
    ListingSetRed(1);
    InsertText(*listing, kTooManyErrorsText);
  }
  // An S19 file that cannot be written fails the assembly as an error line does.
  if (ErrorCount == 0 && !FinishS19Output()) ++ErrorCount;
  if (ErrorCount != 0) {
    const std::string verdict = FormatAssemblyFailed(ErrorCount);
    if (listing != nullptr) {
      ListingSetRed(1);
      InsertText(*listing, verdict);
    }
    if (log != nullptr) {
      LogCaretToEnd();
      LogSetRed(1);
      InsertText(*log, verdict);
    }
    return 0;
  }
  if (listing != nullptr) {
    ListingSetBlack(1);
    InsertText(*listing, kAssemblySuccessfulText);
  }
  if (log != nullptr) {
    LogCaretToEnd();
    LogSetBlack(0);
    InsertText(*log, kAssemblySuccessfulText);
  }
  return 1;
}

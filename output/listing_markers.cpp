#include "output/listing_markers.h"

#include <string_view>

#include "engine/engine_state.h"
#include "engine/execution.h"
#include "engine/listing_line_rules.h"
#include "engine/markers.h"
#include "engine/memory.h"
#include "engine/log_and_history.h"
#include "engine/registers.h"
#include "engine/settings.h"
#include "output/listing_index.h"
#include "output/listing_utf16.h"
#include "output/window_side.h"
#include "output/window_roles.h"
#include "platform/char_format.h"
#include "platform/rich_text.h"

namespace {

// The listing counts positions in UTF-16 units, so its lines are handled in them too; every
// column below is an index into such a line.
using ListingText = std::u16string;

using listing_rules::At;
using listing_rules::CarriesCode;
using listing_rules::LineAddress;

std::size_t AddressColumn() { return GetListingAddressColumn(); }

ListingIndex& Index() { return WindowSide().listingIndex; }

// Walks the listing line by line: test(line) says whether a line is the one sought; returns
// the position of its first character, or -1.
template <class Test>
long FindListingLine(const platform::RichTextControl& view, Test test) {
  const ListingText text = DecodeUtf8(view.GetText());
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(u'\n', start);
    if (end == ListingText::npos) end = text.size();
    if (test(std::u16string_view(text).substr(start, end - start))) return static_cast<long>(start);
    start = end + 1;
  }
  return -1;
}

// The markers are written through the listing's selection; each write puts it back where the
// user left the caret (moved along with the text), which Run to Cursor and Break at Cursor read.
void InsertMarker(platform::RichTextControl& view, long position, const char* marker) {
  platform::KeptSelection keep(view);
  view.SetSel(position, position);
  view.SetSelectionCharFormat(GetMarkerCharFormat());
  view.ReplaceSel(marker, false);
}

// Deletes the first occurrence of a marker; its position, or -1 when there is none.
long DeleteMarker(platform::RichTextControl& view, const FindTextRecord& find) {
  const long at = view.FindText(find.cpMin, find.cpMax, find.text);
  if (at < 0) return -1;
  platform::KeptSelection keep(view);
  view.SetSel(at, at + 1);
  view.ReplaceSel("", false);
  return at;
}

void DeleteEveryMarker(platform::RichTextControl& view, const FindTextRecord& find) {
  while (DeleteMarker(view, find) >= 0) {
  }
}

void RecolorLine(platform::RichTextControl& view, long position) {
  platform::KeptSelection keep(view);
  const long line = view.LineFromChar(position);
  view.SetSel(view.LineIndex(line), view.LineIndex(line + 1));
  const platform::CharFormat current = view.GetSelectionCharFormat();
  if ((current.dwMask & platform::kMaskColor) == 0) return;  // mixed colours: outside the cycle
  platform::CharFormat next;
  next.dwMask = platform::kMaskColor;
  next.crTextColor = NextExecutionColor(current.crTextColor);
  view.SetSelectionCharFormat(next);
}

// The caret line of the listing, or false when there is none.
bool CaretLine(const platform::RichTextControl& view, ListingText& line, long& lineStart) {
  const long number = view.LineFromChar(-1);
  if (number < 0) return false;
  line = DecodeUtf8(view.GetLine(number));
  lineStart = view.LineIndex(number);
  return lineStart >= 0;
}

bool IsMarker(char16_t c) {
  return c == listing_rules::kPcMarker || c == listing_rules::kBreakpointMarker ||
         c == listing_rules::kRunToCursorMarker;
}

bool IsLabelEnd(char16_t c) { return c < 0x80 && IsDelimiter(static_cast<unsigned char>(c)); }

// With Follow PC on, the windows on the listing bring the PC marker into view (a window that
// shows it already stays where it is); the moves are written at the refreshes only, so a run's
// steps cost nothing here.
void ShowPcMarker(platform::RichTextControl& view, long position) {
  if (GetFollowPc() && position >= 0) view.ShowPosition(position);
}

// Writes the index's pending moves into the listing and shows where the marker went. Every
// write of them shows it: a write made for another reason (a run-to-cursor marker removed as the
// run ends there) leaves no move for the refresh to show.
void FlushAndShow(platform::RichTextControl& view) {
  ListingIndex& index = Index();
  platform::KeptSelection keep(view);
  if (index.Flush(view)) ShowPcMarker(view, index.PcMarkerPosition(view));
}

}  // namespace

void AddBreakpoint(std::uint32_t address) {
  address &= 0xFFFF;
  if (IsBreakpoint(address)) return;
  if (platform::RichTextControl* view = GetListingControl()) {
    FlushAndShow(*view);
    const std::size_t a = AddressColumn();
    long lineStart = -1;
    if (Index().Serve(*view, a)) {
      const long line = Index().BreakpointLineOf(address);
      if (line >= 0) lineStart = view->LineIndex(line);
    } else {
      lineStart = FindListingLine(*view, [&](std::u16string_view line) {
        return listing_rules::IsBreakpointLine(line, a, address);
      });
    }
    if (lineStart >= 0)
      InsertMarker(*view, lineStart + static_cast<long>(a) + 5, kBreakpointMarkerText);
  }
  AddBreakpointAddress(address);
}

void ClearBreakpoints() {
  if (platform::RichTextControl* view = GetListingControl()) {
    FlushAndShow(*view);
    DeleteEveryMarker(*view, GetBreakpointMarkerFind());
  }
  ClearBreakpointList();
}

std::uint32_t SetRunToCursor() {
  platform::RichTextControl* view = GetListingControl();
  if (view == nullptr) return 0;
  FlushAndShow(*view);
  ListingText line;
  long lineStart = 0;
  if (!CaretLine(*view, line, lineStart)) return 0;
  const std::size_t a = AddressColumn();
  std::uint32_t address = 0;
  if (line.size() <= a + 4 || !LineAddress(line, a, address)) return 0;
  SetRunToCursorAddress(address);
  InsertMarker(*view, lineStart + static_cast<long>(a) + 5, kRunToCursorMarkerText);
  return 1;
}

std::string GetCursorLineAddress(std::uint32_t& address) {
  platform::RichTextControl* view = GetListingControl();
  if (view == nullptr) return {};
  FlushAndShow(*view);
  ListingText line;
  long lineStart = 0;
  if (!CaretLine(*view, line, lineStart)) return {};
  const std::size_t a = AddressColumn();
  if (line.size() <= a + 4) return {};

  // Each marker in the line has moved the label one column right.
  std::size_t labelColumn = GetListingLabelColumn();
  for (char16_t c : line) {
    if (IsMarker(c)) ++labelColumn;
  }

  std::uint32_t value = 0;
  if (!LineAddress(line, a, value)) return {};
  address = value;
  std::string addressText = "$";
  addressText += EncodeUtf8(std::u16string_view(line).substr(a, 4));

  if (line.size() <= labelColumn) return addressText;
  std::size_t end = labelColumn;
  while (end < line.size() && !IsLabelEnd(line[end])) ++end;
  if (end == labelColumn) return addressText;
  return EncodeUtf8(std::u16string_view(line).substr(labelColumn, end - labelColumn));
}

namespace {

void MoveMarkerInText(platform::RichTextControl& view, std::uint32_t pc, bool recolourLeftLine) {
  const std::size_t a = AddressColumn();

  ListingIndex& index = Index();
  if (index.Serve(view, a)) {
    // A run writes the marker into the listing when it ends or the windows are refreshed.
    ListingLane& lane = index.Lane();
    const long left = lane.TakePcMarker();
    if (left >= 0 && recolourLeftLine) lane.AddColorStep(left);
    lane.PlacePcMarker(lane.PcLineOf(pc));
    if (!IsRunning()) FlushAndShow(view);
    return;
  }

  const long left = DeleteMarker(view, GetPcMarkerFind());
  if (left >= 0 && recolourLeftLine) RecolorLine(view, left);
  const long lineStart = FindListingLine(
      view, [&](std::u16string_view line) { return listing_rules::IsPcLine(line, a, pc); });
  if (lineStart < 0) return;
  const long at = lineStart + static_cast<long>(a) + 5;
  InsertMarker(view, at, kPcMarkerText);
  ShowPcMarker(view, at);
}

}  // namespace

void MovePcMarkerInListing(std::uint32_t pc, bool recolourLeftLine, bool openLane) {
  platform::RichTextControl* view = GetListingControl();
  if (view == nullptr) return;
  MoveMarkerInText(*view, pc, recolourLeftLine);
  // The following steps of the run move the marker in the lane.
  if (openLane) Index().OpenLane(*view, AddressColumn(), GetColorByExecutionCount() != 0);
}

void FlushListingIndex() {
  if (platform::RichTextControl* view = GetListingControl()) FlushAndShow(*view);
}

void RemoveRunToCursorMarkers() {
  if (platform::RichTextControl* view = GetListingControl()) {
    FlushAndShow(*view);
    DeleteEveryMarker(*view, GetRunToCursorMarkerFind());
  }
}

void BlackenListing() {
  platform::RichTextControl* listing = GetListingControl();
  if (listing == nullptr) return;
  FlushListingIndex();
  listing->SetSel(0, -1);
  platform::CharFormat black;
  black.dwMask = platform::kMaskColor;
  black.crTextColor = kColorBlack;
  listing->SetSelectionCharFormat(black);
  listing->SetSel(0, 0);
}

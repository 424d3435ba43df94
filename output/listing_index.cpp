/*
 * Keeps track of where the PC marker and each address's breakpoint line stand in the listing, and
 * writes gathered marker moves back. Refresh rebuilds the tables from the whole text only while
 * they are stale; moves then collect in the lane, and Flush writes their net result. Changes made
 * elsewhere arrive through the change listener and make the tables stale, while writing_ masks the
 * index's own edits. Line numbers outlive those edits, character positions do not, so positions
 * are worked out anew at each use.
 */
#include "output/listing_index.h"

#include <string>
#include <string_view>

#include "engine/listing_line_rules.h"
#include "engine/markers.h"
#include "engine/log_and_history.h"
#include "output/listing_utf16.h"
#include "output/window_roles.h"
#include "platform/char_format.h"

// Unhooks the listener, so that the control is not left pointing at a destroyed index.
ListingIndex::~ListingIndex() { Follow(nullptr); }

// The lane closes too, since its moves rest on line numbers of the text just outdated.
void ListingIndex::MarkStale() {
  stale_ = true;
  lane_.CloseLane();
}

void ListingIndex::Follow(platform::RichTextControl* view) {
  // Withdraws only this index's own registration; another listener may have taken its place.
  if (control_ != nullptr && control_->ChangeListener() == this) control_->SetChangeListener(nullptr);
  control_ = view;
  if (control_ != nullptr) control_->SetChangeListener(this);
  MarkStale();
}

void ListingIndex::TextChanged() {
  if (!writing_) MarkStale();
}

// Drops the pointer without calling the control, so that neither Follow nor the destructor reaches
// into it later.
void ListingIndex::ControlGone() {
  control_ = nullptr;
  MarkStale();
}

bool ListingIndex::Refresh(platform::RichTextControl& view, std::size_t addressColumn) {
  if (&view != control_ || view.ChangeListener() != this) Follow(&view);
  if (addressColumn != column_) {
    column_ = addressColumn;
    MarkStale();
  }
  if (stale_) {
    // A text found unusable is no longer stale either: Serve then answers false without another
    // Build until the text, view or column changes.
    Build(view);
    stale_ = false;
  }
  return usable_;
}

void ListingIndex::OpenLane(platform::RichTextControl& view, std::size_t addressColumn,
                            bool recolourLeftLine) {
  // Closed first, so that the lane stays closed when the index cannot serve this view.
  lane_.CloseLane();
  if (!Serve(view, addressColumn)) return;
  lane_.Open(recolourLeftLine);
}

void ListingIndex::Build(const platform::RichTextControl& view) {
  using namespace listing_rules;
  const std::size_t a = column_;
  const std::u16string text = DecodeUtf8(view.GetText());
  const auto count = static_cast<std::size_t>(view.GetLineCount());
  lines_.assign(count, LineInfo{});
  firstBreakpointLine_.assign(ListingLane::kAddresses, -1);
  lane_.Reset(count);
  writtenPcLine_ = -1;
  usable_ = true;

  std::u16string withoutMarker;
  std::size_t number = 0;
  // With <=, a text ending in a line end still yields its last, empty line; count keeps number
  // inside lines_.
  for (std::size_t start = 0; start <= text.size() && number < count; ++number) {
    std::size_t end = text.find(u'\n', start);
    if (end == std::u16string::npos) end = text.size();
    std::u16string_view line = std::u16string_view(text).substr(start, end - start);
    start = end + 1;
    const std::size_t marker = line.find(kPcMarker);
    if (marker != std::u16string_view::npos) {
      // One PC marker at the marker column is the one the index moves; any other is left to
      // the plain search of the text.
      if (writtenPcLine_ >= 0 || marker != a + 5 ||
          line.find(kPcMarker, marker + 1) != std::u16string_view::npos) {
        usable_ = false;
        return;
      }
      writtenPcLine_ = static_cast<long>(number);
      // The marker pushes the rest of its line one column right, so the line rules get the line
      // without it. With a = 2 the marker stands at column 7, and what was at column 8 returns to
      // 7.
      withoutMarker.assign(line.substr(0, marker));
      withoutMarker.append(line.substr(marker + 1));
      line = withoutMarker;
    }
    std::uint32_t address = 0;
    if (!LineAddress(line, a, address)) continue;
    LineInfo& info = lines_[number];
    info.address = static_cast<std::int32_t>(address);
    info.carriesCode = IsPcLine(line, a, address);
    info.markerColumnUsed = IsBreakpointLine(line, a, address);
    if (info.carriesCode) lane_.SetPcLine(address, static_cast<long>(number));
    if (info.markerColumnUsed && firstBreakpointLine_[address] < 0)
      firstBreakpointLine_[address] = static_cast<std::int32_t>(number);
  }
  lane_.SetMarkerLine(writtenPcLine_);
}

long ListingIndex::BreakpointLineOf(std::uint32_t address) const {
  if (address >= ListingLane::kAddresses) return -1;
  long line = firstBreakpointLine_[address];
  // The PC marker fills the marker column of its line.
  const long pc = writtenPcLine_;
  if (pc >= 0 && lines_[static_cast<std::size_t>(pc)].address == static_cast<std::int32_t>(address) &&
      (line < 0 || pc < line)) {
    line = pc;
  }
  return line;
}

long ListingIndex::MarkerPosition(const platform::RichTextControl& view, long line) const {
  // Four address characters and one further column come before the marker column.
  return view.LineIndex(line) + static_cast<long>(column_) + 5;
}

void ListingIndex::ApplyColorSteps(platform::RichTextControl& view) {
  for (const std::int32_t line : lane_.ColoredLines()) {
    std::uint8_t& steps = lane_.ColorSteps(static_cast<std::size_t>(line));
    view.SetSel(view.LineIndex(line), view.LineIndex(line + 1));
    const platform::CharFormat current = view.GetSelectionCharFormat();
    std::uint32_t color = current.crTextColor;
    // Gathered steps become one format change: three steps advance the colour three times but
    // write it once.
    for (std::uint8_t i = 0; i < steps; ++i) color = NextExecutionColor(color);
    // Mixed colours are outside the cycle; so are grey and colours it does not hold.
    if ((current.dwMask & platform::kMaskColor) == 0 || color == current.crTextColor) {
      // Flush does not count a settled line as needing recolouring, so its marker need not be
      // lifted out for it.
      steps = ListingLane::kColorSettled;
    } else {
      platform::CharFormat next;
      next.dwMask = platform::kMaskColor;
      next.crTextColor = color;
      view.SetSelectionCharFormat(next);
      steps = 0;
    }
  }
  lane_.ColoredLines().clear();
}

bool ListingIndex::Flush(platform::RichTextControl& view) {
  if (!lane_.TakePending()) return false;
  view.GetTextLength();  // what the control still holds for the text goes in first
  if (&view != control_ || stale_) return false;  // the text changed under us
  // From here to the reset below, TextChanged ignores the edits; otherwise the first one would
  // make the index stale.
  writing_ = true;
  const long pcLine = lane_.MarkerLine();
  const auto stepsOf = [this](long line) { return lane_.ColorSteps(static_cast<std::size_t>(line)); };
  const bool writtenLineRecolored = writtenPcLine_ >= 0 && stepsOf(writtenPcLine_) != 0 &&
                                    stepsOf(writtenPcLine_) != ListingLane::kColorSettled;
  // The marker has a format of its own and could make its line's colour read as mixed. It
  // therefore comes out before the colouring even when it stays on the same line.
  if (writtenPcLine_ >= 0 && (writtenPcLine_ != pcLine || writtenLineRecolored)) {
    const long at = MarkerPosition(view, writtenPcLine_);
    view.SetSel(at, at + 1);
    view.ReplaceSel("", false);
    writtenPcLine_ = -1;
  }
  ApplyColorSteps(view);
  // Also puts back a marker lifted out only for the colouring, as writtenPcLine_ is then -1.
  if (pcLine >= 0 && writtenPcLine_ != pcLine) {
    const long at = MarkerPosition(view, pcLine);
    view.SetSel(at, at);
    view.SetSelectionCharFormat(GetMarkerCharFormat());
    view.ReplaceSel(kPcMarkerText, false);
    writtenPcLine_ = pcLine;
  }
  const long selectionLine = lane_.SelectionLine();
  switch (lane_.LastSelection()) {
    case ListingLane::Selection::kUnchanged:
      break;
    case ListingLane::Selection::kCaretInLine: {
      // This is the place before a marker in that line; kAfterMarker lands one character further
      // on.
      const long at = MarkerPosition(view, selectionLine);
      view.SetSel(at, at);
      break;
    }
    case ListingLane::Selection::kWholeLine:
      view.SetSel(view.LineIndex(selectionLine), view.LineIndex(selectionLine + 1));
      break;
    case ListingLane::Selection::kAfterMarker: {
      const long at = MarkerPosition(view, selectionLine) + 1;
      view.SetSel(at, at);
      break;
    }
  }
  lane_.ForgetSelection();
  writing_ = false;
  return true;
}

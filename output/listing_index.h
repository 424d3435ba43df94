// Where each address stands in the listing window, so that moving the PC marker touches the line
// it leaves and the line it enters instead of searching the text. The index is built from the
// listing's text the first time it is needed after the text changed in any way other than
// through the index's own marker moves (a new listing, an import, an edit, another marker).
//
// The marker's place and moves are kept in the engine's ListingLane (engine/listing_lane.h),
// where a run's steps move it; Flush writes its last place, the execution colours gathered
// meanwhile and the selection the moves would have left into the listing, with the same result
// as writing every move at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/listing_lane.h"
#include "platform/rich_text.h"

class ListingIndex : private platform::TextChangeListener {
 public:
  explicit ListingIndex(ListingLane& lane) : lane_(lane) {}
  ~ListingIndex();
  ListingIndex(const ListingIndex&) = delete;
  ListingIndex& operator=(const ListingIndex&) = delete;

  // True when the index holds view's listing (built now when needed). False when the listing
  // holds PC marker characters other than one at a code line's marker column: the plain search
  // of the text handles those.
  bool Serve(platform::RichTextControl& view, std::size_t addressColumn) {
    // Reading the text lets what a control still holds for it go in (a change the index sees).
    view.GetTextLength();
    if (!stale_ && addressColumn == column_ && &view == control_) return usable_;
    return Refresh(view, addressColumn);
  }

  // The lane in which the marker moves (after Serve answered true).
  ListingLane& Lane() { return lane_; }
  // Opens the lane for view's listing (when the index serves it) until it closes. The caller
  // closes it when the run ends or the listing window's view, the address column or the
  // colouring option changes; a change of the text closes it here.
  void OpenLane(platform::RichTextControl& view, std::size_t addressColumn, bool recolourLeftLine);
  // First line of the address whose marker column is not blank, PC marker included; or -1.
  long BreakpointLineOf(std::uint32_t address) const;

  // Writes the pending PC marker moves into view's listing; false when there were none.
  bool Flush(platform::RichTextControl& view);
  // Where the listing holds the PC marker the index wrote or found, or -1.
  long PcMarkerPosition(const platform::RichTextControl& view) const {
    return writtenPcLine_ >= 0 ? MarkerPosition(view, writtenPcLine_) : -1;
  }

 private:
  struct LineInfo {
    std::int32_t address = -1;  // -1: no address
    bool carriesCode = false;   // a PC line: long enough, with code behind the address
    bool markerColumnUsed = false;
  };

  bool Refresh(platform::RichTextControl& view, std::size_t addressColumn);
  void MarkStale();
  // Watches view's changes (and no other control's).
  void Follow(platform::RichTextControl* view);
  void TextChanged() override;
  void ControlGone() override;
  void Build(const platform::RichTextControl& view);
  void ApplyColorSteps(platform::RichTextControl& view);
  long MarkerPosition(const platform::RichTextControl& view, long line) const;

  ListingLane& lane_;
  platform::RichTextControl* control_ = nullptr;  // the listing the index follows, or null
  bool stale_ = true;
  bool usable_ = false;
  bool writing_ = false;  // the index is editing the listing itself
  std::size_t column_ = 0;

  std::vector<LineInfo> lines_;
  std::vector<std::int32_t> firstBreakpointLine_;  // per address, without the PC marker
  long writtenPcLine_ = -1;  // where the listing holds the PC marker
};

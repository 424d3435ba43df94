// Where each address stands in the listing window, so that moving the PC marker touches the line
// it leaves and the line it enters instead of searching the text. The index is built from the
// listing's text the first time it is needed after the text changed in any way other than
// through the index's own marker moves (a new listing, an import, an edit, another marker).
//
// While a run goes on, the PC marker moves in the index only; Flush writes its last place, the
// execution colours gathered meanwhile and the selection the moves would have left into the
// listing, with the same result as writing every move at once.
#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QTextDocument>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/rich_edit_view.h"

class ListingIndex {
 public:
  ListingIndex() = default;
  ~ListingIndex();
  ListingIndex(const ListingIndex&) = delete;
  ListingIndex& operator=(const ListingIndex&) = delete;

  // True when the index holds view's listing (built now when needed). False when the listing
  // holds PC marker characters other than one at a code line's marker column: the plain search
  // of the text handles those.
  // Asked on every step of a run: the test that nothing changed since the last call is inline.
  bool Serve(platform::RichEditView& view, std::size_t addressColumn) {
    QTextDocument* const document = document_.data();
    if (!stale_ && addressColumn == column_ && document != nullptr &&
        view.TextDocument() == document) {
      return usable_;
    }
    return Refresh(view, addressColumn);
  }

  // The PC marker moves (after Serve answered true). TakePcMarker removes the marker and gives
  // the line that held it, or -1; PcLineOf gives the first line of the address that carries
  // code once the marker is gone, or -1; PlacePcMarker puts the marker there (-1: nowhere).
  long TakePcMarker() {
    SettleLane();
    const long left = pcLine_;
    if (left < 0) return -1;
    pcLine_ = -1;
    pending_ = true;
    selection_ = Selection::kCaretInLine;
    selectionLine_ = left;
    return left;
  }
  void AddColorStep(long line) {
    SettleLane();
    CountColorStep(static_cast<std::size_t>(line));
    pending_ = true;
    selection_ = Selection::kWholeLine;
    selectionLine_ = line;
  }
  long PcLineOf(std::uint32_t address) const {
    return address < kAddresses ? firstPcLine_[address] : -1;
  }
  void PlacePcMarker(long line) {
    SettleLane();
    pcLine_ = line;
    if (line < 0) return;
    pending_ = true;
    selection_ = Selection::kAfterMarker;
    selectionLine_ = line;
  }
  // The marker's move after a step of a run, in the lane opened by OpenLane: false, with
  // nothing done, while the lane is closed. Only the place and the colour count change here;
  // the selection the moves would have left is worked out when the lane settles.
  bool MoveInLane(std::uint32_t pc) {
    if (!laneOpen_) return false;
    const long left = pcLine_;
    pcLine_ = PcLineOf(pc);
    laneMoved_ = true;
    if (left >= 0) {
      lastLaneLeft_ = left;
      if (laneRecolours_) CountColorStep(static_cast<std::size_t>(left));
    }
    return true;
  }
  // Opens the lane for view's listing (when the index serves it) until CloseLane. The caller
  // closes it when the run ends or the listing window's view, the address column or the
  // colouring option changes; a change of the text closes it here.
  void OpenLane(platform::RichEditView& view, std::size_t addressColumn, bool recolourLeftLine);
  // First line of the address whose marker column is not blank, PC marker included; or -1.
  long BreakpointLineOf(std::uint32_t address) const;

  // Writes the pending PC marker moves into view's listing.
  void Flush(platform::RichEditView& view);
  void CloseLane() {
    SettleLane();
    laneOpen_ = false;
  }

 private:
  static constexpr std::size_t kAddresses = 0x10000;
  static constexpr std::uint8_t kMostColorSteps = 254;  // far past the end of the colour cycle
  // In colorSteps_: the line's colour no longer changes (grey, outside the cycle, or mixed).
  static constexpr std::uint8_t kColorSettled = 255;

  struct LineInfo {
    std::int32_t address = -1;  // -1: no address
    bool carriesCode = false;   // a PC line: long enough, with code behind the address
    bool markerColumnUsed = false;
  };
  // What the last marker move left selected, as the listing would show it after every move.
  enum class Selection { kUnchanged, kCaretInLine, kWholeLine, kAfterMarker };

  bool Refresh(platform::RichEditView& view, std::size_t addressColumn);
  // Turns the lane's moves into pending moves with the selection the last of them left.
  void SettleLane();
  // One load and test for a line that is settled or has gone round the cycle already.
  void CountColorStep(std::size_t line) {
    std::uint8_t& steps = colorSteps_[line];
    const std::uint8_t before = steps;
    if (before >= kMostColorSteps) return;
    if (before == 0) coloredLines_.push_back(static_cast<std::int32_t>(line));
    steps = before + 1;
  }
  void MarkStale();

  void Follow(QTextDocument* document);
  void Build(const QTextDocument& document);
  void ApplyColorSteps(platform::RichEditView& view);
  long MarkerPosition(const QTextDocument& document, long line) const;

  QPointer<QTextDocument> document_;
  QMetaObject::Connection changes_;
  QMetaObject::Connection destroyed_;
  bool stale_ = true;
  bool laneOpen_ = false;
  bool laneRecolours_ = false;  // the line the marker leaves takes the next colour
  bool laneMoved_ = false;      // moves not yet settled
  long lastLaneLeft_ = -1;      // the last line the marker left in the lane, or -1
  bool usable_ = false;
  bool writing_ = false;  // the index is editing the listing itself
  std::size_t column_ = 0;

  std::vector<LineInfo> lines_;
  std::vector<std::int32_t> firstPcLine_;          // per address
  std::vector<std::int32_t> firstBreakpointLine_;  // per address, without the PC marker

  long writtenPcLine_ = -1;  // where the listing holds the PC marker
  long pcLine_ = -1;         // where it belongs
  bool pending_ = false;
  std::vector<std::uint8_t> colorSteps_;  // per line, not yet written, or kColorSettled
  std::vector<std::int32_t> coloredLines_;
  Selection selection_ = Selection::kUnchanged;
  long selectionLine_ = -1;
};

// Where the PC marker stands in the listing, in line numbers, and how it moved while a run goes
// on: the step moves it here (MoveInLane, a few instructions, no call) and the listing window's
// index (output/listing_index.h), which fills the line table from the listing's text, writes the
// moves into the listing at a refresh, with the same result as writing every move at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class ListingLane {
 public:
  static constexpr std::size_t kAddresses = 0x10000;
  static constexpr std::uint8_t kMostColorSteps = 254;  // far past the end of the colour cycle
  // In a line's colour steps: the line's colour no longer changes (grey, outside the cycle, or
  // mixed).
  static constexpr std::uint8_t kColorSettled = 255;

  // What the last marker move left selected, as the listing would show it after every move.
  enum class Selection { kUnchanged, kCaretInLine, kWholeLine, kAfterMarker };

  // --- Filled by the listing's index from the text: lines lines, none of them a PC line yet,
  // nothing pending, the marker written at pcLine (-1: nowhere).
  void Reset(std::size_t lines) {
    firstPcLine_.assign(kAddresses, -1);
    colorSteps_.assign(lines, 0);
    coloredLines_.clear();
    coloredLines_.reserve(lines);
    pending_ = false;
    selection_ = Selection::kUnchanged;
    pcLine_ = -1;
  }
  // The first line of address that carries code, unless one was set before.
  void SetPcLine(std::uint32_t address, long line) {
    if (firstPcLine_[address] < 0) firstPcLine_[address] = static_cast<std::int32_t>(line);
  }
  void SetMarkerLine(long line) { pcLine_ = line; }

  // --- The PC marker moves. TakePcMarker removes the marker and gives the line that held it, or
  // -1; PcLineOf gives the first line of the address that carries code once the marker is gone,
  // or -1; PlacePcMarker puts the marker there (-1: nowhere).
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
    return address < firstPcLine_.size() ? firstPcLine_[address] : -1;
  }
  void PlacePcMarker(long line) {
    SettleLane();
    pcLine_ = line;
    if (line < 0) return;
    pending_ = true;
    selection_ = Selection::kAfterMarker;
    selectionLine_ = line;
  }

  // The marker's move after a step of a run, in the lane opened by Open: false, with nothing
  // done, while the lane is closed. Only the place and the colour count change here; the
  // selection the moves would have left is worked out when the lane settles.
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
  // Opened by the listing's index for the run's steps; closed when the run ends or the listing
  // window's view, its text, the address column or the colouring option changes.
  void Open(bool recolourLeftLine) {
    CloseLane();
    laneRecolours_ = recolourLeftLine;
    laneOpen_ = true;
  }
  void CloseLane() {
    SettleLane();
    laneOpen_ = false;
  }

  // --- Read by the index when it writes the moves: TakePending settles the lane and says
  // whether there is anything to write (and forgets that there was).
  bool TakePending() {
    SettleLane();
    const bool pending = pending_;
    pending_ = false;
    return pending;
  }
  bool IsLaneOpen() const { return laneOpen_; }
  long MarkerLine() const { return pcLine_; }
  std::uint8_t& ColorSteps(std::size_t line) { return colorSteps_[line]; }
  std::vector<std::int32_t>& ColoredLines() { return coloredLines_; }
  Selection LastSelection() const { return selection_; }
  long SelectionLine() const { return selectionLine_; }
  void ForgetSelection() { selection_ = Selection::kUnchanged; }

 private:
  // Turns the lane's moves into pending moves with the selection the last of them left.
  void SettleLane() {
    if (!laneMoved_) return;
    laneMoved_ = false;
    // Each move leaves the selection after the marker when the PC has a line, else on the line
    // the marker left; a move from nowhere to nowhere leaves it as it was.
    if (pcLine_ >= 0) {
      selection_ = Selection::kAfterMarker;
      selectionLine_ = pcLine_;
    } else if (lastLaneLeft_ >= 0) {
      selection_ = laneRecolours_ ? Selection::kWholeLine : Selection::kCaretInLine;
      selectionLine_ = lastLaneLeft_;
    } else {
      return;
    }
    lastLaneLeft_ = -1;
    pending_ = true;
  }
  // One load and test for a line that is settled or has gone round the cycle already.
  void CountColorStep(std::size_t line) {
    std::uint8_t& steps = colorSteps_[line];
    const std::uint8_t before = steps;
    if (before >= kMostColorSteps) return;
    if (before == 0) coloredLines_.push_back(static_cast<std::int32_t>(line));
    steps = before + 1;
  }

  bool laneOpen_ = false;
  bool laneRecolours_ = false;  // the line the marker leaves takes the next colour
  bool laneMoved_ = false;      // moves not yet settled
  long lastLaneLeft_ = -1;      // the last line the marker left in the lane, or -1

  std::vector<std::int32_t> firstPcLine_;  // per address
  long pcLine_ = -1;                       // where the marker belongs
  bool pending_ = false;
  std::vector<std::uint8_t> colorSteps_;  // per line, not yet written, or kColorSettled
  std::vector<std::int32_t> coloredLines_;
  Selection selection_ = Selection::kUnchanged;
  long selectionLine_ = -1;
};

// The log of a simulation run as a bounded ring of compact records. While a run goes on, a
// logged bus cycle, a trace line or a report costs a copy of its values into the next slot; no
// text is made. The text (and the colour each piece is written in) is made only for the lines
// that are shown: the newest at a screen refresh, the last kLogRingLines when the run ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/trace_text_record.h"

// How many lines of a run the log keeps.
inline constexpr std::size_t kLogRingLines = 100000;

// The colours of the log's lines.
enum class LogColor : std::uint8_t { kBlack, kBlue, kRed, kPurple, kGreen, kTeal };

// Appends a trace line: "0x%04X  " with the PC, the name (the mnemonic when it is empty), one
// blank, then the operand, which ends the line.
void AppendTraceLine(std::string& out, std::uint32_t pc, std::string_view name,
                     const TraceText& mnemonic, const TraceText& operand);

class LogRing {
 public:
  explicit LogRing(std::size_t capacity = kLogRingLines);

  // A logged bus cycle: the cycle's name, then the access line made from its printf format
  // ("R 0x%04X 0x%02X from RAM\n" and its twins) with the address and the value. cycleText is
  // kept by pointer when constant is true (a text that lives as long as the program), else
  // copied.
  void AddAccess(bool write, const char* format, std::uint32_t address, std::uint8_t value,
                 std::string_view cycleText, bool constant);
  // A trace line: "0x%04X  ", the opcode entry's name (a constant text of the tables) or, when it
  // is empty, the mnemonic, one blank, then the operand (which ends the line).
  void AddTrace(std::uint32_t pc, const char* entryName, std::size_t entryNameLength,
                const TraceText& mnemonic, const TraceText& operand);
  // Any other text, written in its colour.
  void AddText(std::string_view text, LogColor color, bool bold);

  // Records added since the last Clear, and those of them the ring no longer holds.
  std::uint64_t Added() const { return added_; }
  std::uint64_t Dropped() const { return added_ > capacity_ ? added_ - capacity_ : 0; }
  std::size_t Held() const { return static_cast<std::size_t>(added_ - Dropped()); }
  // Whether the ring has its room for records (taken at the first record).
  bool HasRoom() const { return !entries_.empty(); }
  // Takes other's room when this ring has none and both are as large: a ring moved out to have
  // its records read elsewhere comes back without allocating (and touching) its room again.
  void TakeRoom(LogRing&& other);
  void Clear() {
    added_ = 0;
    nextSlot_ = 0;
  }

  // A piece of a line as it is written: its text in a colour, bold or not.
  struct Piece {
    std::string_view text;
    LogColor color;
    bool bold;
  };
  // Calls write with the pieces of the last `count` records held (at most Held()), oldest first.
  // The views are valid only during the call.
  template <typename Write>
  void ForEachPiece(std::size_t count, Write&& write) const {
    if (count > Held()) count = Held();
    ForEachPieceOf(added_ - count, added_, write);
  }
  // The same for the records numbered first..end-1 (counted from the first record since the last
  // Clear); those no longer held are skipped.
  template <typename Write>
  void ForEachPieceOf(std::uint64_t first, std::uint64_t end, Write&& write) const {
    first = first > FirstHeld() ? first : FirstHeld();
    end = end < added_ ? end : added_;
    std::string scratch;
    for (std::uint64_t i = first; i < end; ++i) {
      const std::size_t slot = static_cast<std::size_t>(i % capacity_);
      const Entry& entry = entries_[slot];
      switch (entry.kind) {
        case Kind::kAccess:
          write(Piece{CycleTextOf(slot), LogColor::kBlack, false});
          AccessLine(entry, scratch);
          write(Piece{scratch, entry.write ? LogColor::kRed : LogColor::kBlue, false});
          break;
        case Kind::kTrace:
          TraceLine(slot, scratch);
          write(Piece{scratch, LogColor::kPurple, false});
          break;
        case Kind::kText:
          write(Piece{texts_[slot], entry.color, entry.bold});
          break;
      }
    }
  }
  // The number of the oldest record held.
  std::uint64_t FirstHeld() const { return added_ - Held(); }

 private:
  enum class Kind : std::uint8_t { kAccess, kTrace, kText };
  struct Entry {
    // Access: the line's format; trace: the entry's name (null: the mnemonic is in texts_).
    const char* text = nullptr;
    // Access: the constant cycle text (null: copied into texts_).
    const char* cycleText = nullptr;
    std::uint32_t number = 0;  // address or PC
    std::uint16_t length = 0;  // of cycleText or of the entry's name
    std::uint8_t value = 0;
    Kind kind = Kind::kText;
    LogColor color = LogColor::kBlack;
    bool bold = false;
    bool write = false;
  };

  // The room is taken at the first record: a machine that never logs a run holds none. Record
  // i is in slot i % capacity_, counted without a division.
  std::size_t NextSlot() {
    if (entries_.empty()) Allocate();
    const std::size_t slot = nextSlot_;
    if (++nextSlot_ == capacity_) nextSlot_ = 0;
    ++added_;
    return slot;
  }
  void Allocate();
  std::string_view CycleTextOf(std::size_t slot) const;
  static void AccessLine(const Entry& entry, std::string& out);
  void TraceLine(std::size_t slot, std::string& out) const;

  std::size_t capacity_;
  std::uint64_t added_ = 0;
  std::size_t nextSlot_ = 0;
  std::vector<Entry> entries_;
  std::vector<TraceText> operands_;  // of trace records, by slot
  std::vector<std::string> texts_;   // of text records, copied cycle texts and mnemonics
};

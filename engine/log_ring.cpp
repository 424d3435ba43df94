/*
 * Fills the ring's slots with raw values and turns a slot back into text on request. An add call
 * takes its slot from NextSlot and overwrites just the fields its kind uses, so a reused slot
 * still carries leftovers of an older record, to be read only under the matching kind. Entries,
 * operands and texts are parallel vectors that share one slot index.
 */
#include "engine/log_ring.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <utility>

// A capacity of 0 becomes 1, because record numbers are reduced modulo capacity_.
LogRing::LogRing(std::size_t capacity) : capacity_(capacity == 0 ? 1 : capacity) {}

void LogRing::Allocate() {
  entries_.resize(capacity_);
  operands_.resize(capacity_);
  texts_.resize(capacity_);
}

// Moves the vectors but leaves this ring's own counters alone; old contents stay in the slots
// until new records overwrite them.
void LogRing::TakeRoom(LogRing&& other) {
  if (HasRoom() || !other.HasRoom() || other.capacity_ != capacity_) return;
  entries_ = std::move(other.entries_);
  operands_ = std::move(other.operands_);
  texts_ = std::move(other.texts_);
  // Emptying the moved-from vectors makes HasRoom false for other, so its next record allocates
  // again.
  other.entries_.clear();
  other.operands_.clear();
  other.texts_.clear();
  other.Clear();
}

void LogRing::AddAccess(bool write, const char* format, std::uint32_t address, std::uint8_t value,
                        std::string_view cycleText, bool constant) {
  const std::size_t slot = NextSlot();
  Entry& entry = entries_[slot];
  entry.kind = Kind::kAccess;
  entry.text = format;
  entry.number = address;
  entry.value = value;
  entry.write = write;
  if (constant) {
    entry.cycleText = cycleText.data();
    entry.length = static_cast<std::uint16_t>(cycleText.size());
  } else {
    // Null must be stored explicitly, since the slot may still hold an earlier record's pointer,
    // which CycleTextOf would then prefer to the copy.
    entry.cycleText = nullptr;
    texts_[slot].assign(cycleText);
  }
}

void LogRing::AddTrace(std::uint32_t pc, const char* entryName, std::size_t entryNameLength,
                       const TraceText& mnemonic, const TraceText& operand) {
  const std::size_t slot = NextSlot();
  Entry& entry = entries_[slot];
  entry.kind = Kind::kTrace;
  entry.number = pc;
  if (entryNameLength != 0) {
    entry.text = entryName;
    entry.length = static_cast<std::uint16_t>(entryNameLength);
  } else {
    entry.text = nullptr;
    texts_[slot].clear();
    mnemonic.AppendTo(texts_[slot]);
  }
  operands_[slot] = operand;
}

void LogRing::AddText(std::string_view text, LogColor color, bool bold) {
  const std::size_t slot = NextSlot();
  Entry& entry = entries_[slot];
  entry.kind = Kind::kText;
  entry.color = color;
  entry.bold = bold;
  texts_[slot].assign(text);
}

std::string_view LogRing::CycleTextOf(std::size_t slot) const {
  const Entry& entry = entries_[slot];
  if (entry.cycleText == nullptr) return texts_[slot];
  return {entry.cycleText, entry.length};
}

void LogRing::AccessLine(const Entry& entry, std::string& out) {
  char line[64];
  const int length = std::snprintf(line, sizeof line, entry.text, entry.number, entry.value);
  // snprintf returns the length the whole line needed: 80 would be cut to the 63 characters that
  // fit, and a negative result gives an empty line.
  out.assign(line, length < 0 ? 0 : std::min<std::size_t>(length, sizeof line - 1));
}

void LogRing::TraceLine(std::size_t slot, std::string& out) const {
  const Entry& entry = entries_[slot];
  out.clear();
  if (entry.text != nullptr) {
    AppendTraceLine(out, entry.number, std::string_view(entry.text, entry.length), TraceText(),
                    operands_[slot]);
  } else {
    AppendTraceLine(out, entry.number, std::string_view(), TraceText(texts_[slot]),
                    operands_[slot]);
  }
}

void AppendTraceLine(std::string& out, std::uint32_t pc, std::string_view name,
                     const TraceText& mnemonic, const TraceText& operand) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += "0x";
  // Takes the digits from the top, so 0x1A2F gives 1, A, 2, F; bits above 15 are dropped.
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(pc >> shift) & 0xF];
  out += "  ";
  if (!name.empty()) {
    out += name;
  } else {
    mnemonic.AppendTo(out);
  }
  out += ' ';
  operand.AppendTo(out);
}

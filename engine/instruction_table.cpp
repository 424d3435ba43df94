/*
 * Builds and searches the instruction table in the engine's shared state. Table builders add
 * records one by one or as rows; a row is first turned into a fixed-size record, then passes the
 * same checks as a record added directly. Records must arrive in strictly ascending key order, the
 * key being made from mnemonic and mode, because the lookups halve their way through the table and
 * nothing here sorts it. The first record added takes slot 0, which the lookups skip, so it has to
 * be the placeholder.
 */
#include <algorithm>
#include <cstring>

#include "engine/tables.h"

namespace {

constexpr char kPlaceholderMnemonic[] = "aaaaaa";

TablesState& Tables() { return Engine().tables; }

// The key of the first 9 characters of name, zero-filled to 10, with mode.
std::int64_t SearchKey(std::string_view name, std::uint32_t mode) {
  char buffer[10] = {};
  // Copies at most nine characters, so the tenth byte stays zero. A longer word is looked up by
  // its first nine characters alone.
  name.copy(buffer, 9);
  return MakeSortKey(buffer, mode);
}

// The sort key is left out, so out.sortKey keeps whatever the caller had there.
void CopyOut(const InstructionRecord& slot, InstructionRecord& out) {
  std::memcpy(out.mnemonic, slot.mnemonic, sizeof out.mnemonic);
  out.mode = slot.mode;
  std::memcpy(out.opcode, slot.opcode, sizeof out.opcode);
  out.opcodeLength = slot.opcodeLength;
  out.cycles = slot.cycles;
  std::memcpy(out.cyclePattern, slot.cyclePattern, sizeof out.cyclePattern);
}

// Probes slots 1 to 1023 by halving steps from 512; slot 0 (the placeholder) is never probed.
// The direction of each step compares the whole key; `hit` decides what counts as found.
template <typename Hit>
std::uint32_t Probe(std::int64_t key, InstructionRecord& out, Hit hit) {
  const auto& table = Tables().instructionTable;
  // The key of slot 3 is first compared at 512, then at 256, 128 and so on down to 4, each time
  // stepping back to 0; step 2 stays at 2 and step 1 reaches 3. The record count is not consulted,
  // so unfilled slots take part in the comparisons too.
  std::size_t position = 0;
  for (std::size_t step = kInstructionTableSize / 2; step > 0; step /= 2) {
    position += step;
    const InstructionRecord& slot = table[position];
    if (hit(slot.sortKey)) {
      CopyOut(slot, out);
      return 1;
    }
    if (key < slot.sortKey) position -= step;
  }
  // On a miss out is left untouched.
  return 0;
}

}  // namespace

void AddInstructionRecord(const InstructionRecord& record) {
  TablesState& tables = Tables();
  // The mnemonic may fill its field without a NUL, so its length is bounded by the field. A name
  // without one is reported and cut, but the record still goes on to the checks below.
  const std::size_t nameLength = strnlen(record.mnemonic, sizeof record.mnemonic);
  char name[sizeof record.mnemonic] = {};
  std::memcpy(name, record.mnemonic, std::min(nameLength, sizeof name - 1));
  if (nameLength == sizeof record.mnemonic) {
    ReportTableBuilderFault(
        "Table builder fault: instruction mnemonic \"%s\" is longer than 9 characters.\n", name);
  }
  if (tables.instructionCount >= kInstructionTableSize) {
    ReportTableBuilderFault(
        "Table builder fault: instruction table full, \"%s\" mode %u not added.\n", name,
        record.mode);
    return;
  }
  const std::int64_t key = MakeSortKey(name, record.mode);
  if (tables.instructionCount == 0) {
    // A wrong first record is only reported and is still stored in slot 0, out of reach of both
    // lookups.
    if (std::strcmp(name, kPlaceholderMnemonic) != 0) {
      ReportTableBuilderFault(
          "Table builder fault: the first instruction record is \"%s\", not the placeholder "
          "\"aaaaaa\"; it will never be found.\n",
          name);
    }
  } else if (key <= tables.instructionTable[tables.instructionCount - 1].sortKey) {
    const InstructionRecord& previous = tables.instructionTable[tables.instructionCount - 1];
    ReportTableBuilderFault(
        "Table builder fault: instruction record \"%s\" mode %u does not sort after \"%s\" mode "
        "%u; not added.\n",
        name, record.mode, previous.mnemonic, previous.mode);
    return;
  }
  InstructionRecord& slot = tables.instructionTable[tables.instructionCount];
  slot = InstructionRecord{};
  // Stores the cut, zero-filled name the key was made from, so that text and key agree.
  std::memcpy(slot.mnemonic, name, sizeof slot.mnemonic);
  slot.mode = record.mode;
  slot.sortKey = key;
  std::memcpy(slot.opcode, record.opcode, sizeof slot.opcode);
  slot.opcodeLength = record.opcodeLength;
  slot.cycles = record.cycles;
  std::memcpy(slot.cyclePattern, record.cyclePattern, sizeof slot.cyclePattern);
  ++tables.instructionCount;
}

void AddInstructionRow(const InstructionRow& row) {
  InstructionRecord record;
  // Null texts count as empty.
  const char* mnemonic = row.mnemonic != nullptr ? row.mnemonic : "";
  const char* pattern = row.cyclePattern != nullptr ? row.cyclePattern : "";
  const std::size_t nameLength = std::strlen(mnemonic);
  const std::size_t patternLength = std::strlen(pattern);
  if (nameLength >= sizeof record.mnemonic) {
    ReportTableBuilderFault(
        "Table builder fault: instruction mnemonic \"%s\" is longer than 9 characters.\n",
        mnemonic);
  }
  // A pattern may fill its field exactly, since it needs no NUL, while a mnemonic must leave room
  // for one. Oversized values are reported here and cut below; the row is still added.
  if (patternLength > sizeof record.cyclePattern || row.opcodeLength > sizeof record.opcode) {
    ReportTableBuilderFault(
        "Table builder fault: cycle pattern \"%s\" or opcode length %u of \"%s\" too long.\n",
        pattern, row.opcodeLength, mnemonic);
  }
  std::memcpy(record.mnemonic, mnemonic, std::min(nameLength, sizeof record.mnemonic - 1));
  record.mode = row.mode;
  std::copy(row.opcode.begin(), row.opcode.end(), record.opcode);
  record.opcodeLength = std::min<std::uint32_t>(row.opcodeLength, sizeof record.opcode);
  record.cycles = row.cycles;
  // Padded with spaces, not zeros: a three-letter pattern is followed by blanks up to the end of
  // the field.
  std::memset(record.cyclePattern, ' ', sizeof record.cyclePattern);
  std::memcpy(record.cyclePattern, pattern, std::min(patternLength, sizeof record.cyclePattern));
  AddInstructionRecord(record);
}

// Rows must already be in ascending key order. A refused row does not stop the ones after it.
void AddInstructionRows(std::span<const InstructionRow> rows) {
  for (const InstructionRow& row : rows) AddInstructionRow(row);
}

std::uint32_t FindInstructionRecord(std::string_view name, std::uint32_t mode,
                                    InstructionRecord& out) {
  const std::int64_t key = SearchKey(name, mode);
  return Probe(key, out, [key](std::int64_t slotKey) { return slotKey == key; });
}

// Dividing by 256 drops the low byte of the key, so a record of any mode can match. The probe
// returns the first match it meets, which need not be the lowest mode.
std::uint32_t FindInstructionByMnemonic(std::string_view name, InstructionRecord& out) {
  const std::int64_t key = SearchKey(name, 0);
  return Probe(key, out, [key](std::int64_t slotKey) { return slotKey / 256 == key / 256; });
}

std::uint32_t GetInstructionCount() { return Tables().instructionCount; }

InstructionRecord GetInstructionRecord(std::uint32_t index) {
  // The bound is the table size, not the record count: an index between the two returns an
  // unfilled slot.
  if (index >= kInstructionTableSize) return InstructionRecord{};
  return Tables().instructionTable[index];
}

#include "hc08/hc08_tables.h"

#include <algorithm>
#include <cstring>

#include "engine/execution.h"
#include "engine/tables.h"
#include "hc08/hc08_instruction_rows.h"

namespace {

InstructionRecord MakeRecord(const Hc08InstructionRow& row) {
  InstructionRecord record;
  std::strncpy(record.mnemonic, row.mnemonic, sizeof record.mnemonic - 1);
  record.mode = row.mode;
  if (row.opcode > 0xFF) {
    record.opcode[0] = static_cast<std::uint8_t>(row.opcode >> 8);
    record.opcode[1] = static_cast<std::uint8_t>(row.opcode);
    record.opcodeLength = 2;
  } else {
    record.opcode[0] = static_cast<std::uint8_t>(row.opcode);
    record.opcodeLength = 1;
  }
  record.cycles = row.cycles;
  std::fill(std::begin(record.cyclePattern), std::end(record.cyclePattern), ' ');
  const std::size_t length = std::min(std::strlen(row.cyclePattern), sizeof record.cyclePattern);
  std::memcpy(record.cyclePattern, row.cyclePattern, length);
  return record;
}

// The trace name: lower case padded to four; RORX keeps a trailing blank as on the 6805; the
// page-2 executors name themselves.
void TraceName(const char* mnemonic, char* name) {
  std::memset(name, 0, 10);
  std::strncpy(name, mnemonic, 9);
  const std::size_t length = std::strlen(name);
  if (length < 4) std::memset(name + length, ' ', 4 - length);
  if (std::strcmp(name, "rorx") == 0) name[4] = ' ';
}

}  // namespace

void Hc08BuildTables() {
  InitOpcodeTables();
  for (const Hc08InstructionRow& row : Hc08InstructionRows()) {
    if (row.executor == nullptr) continue;
    OpcodeEntry entry;
    entry.handler = row.executor;
    entry.cycles = row.cycles;
    if (row.opcode > 0xFF) {
      SetOpcodeEntryPage2(row.opcode & 0xFFu, entry);
    } else {
      TraceName(row.mnemonic, entry.name);
      SetOpcodeEntryPage1(row.opcode, entry);
    }
  }
  OpcodeEntry prebyte;
  prebyte.handler = &ExecutePage2Opcode;
  SetOpcodeEntryPage1(kHc08Prebyte, prebyte);
  AddInstructionRecord(MakeRecord(Hc08PlaceholderRow()));
  for (const Hc08InstructionRow& row : Hc08InstructionRows()) {
    AddInstructionRecord(MakeRecord(row));
  }
}

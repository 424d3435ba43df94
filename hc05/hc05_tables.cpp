#include "hc05/hc05_tables.h"

#include <algorithm>
#include <cstring>

#include "engine/tables.h"
#include "hc05/hc05_instruction_rows.h"

namespace {

InstructionRecord MakeRecord(const Hc05InstructionRow& row) {
  InstructionRecord record;
  std::strncpy(record.mnemonic, row.mnemonic, sizeof record.mnemonic - 1);
  record.mode = row.mode;
  record.opcode[0] = row.opcode;
  record.opcodeLength = 1;
  record.cycles = row.cycles;
  std::fill(std::begin(record.cyclePattern), std::end(record.cyclePattern), ' ');
  const std::size_t length = std::min(std::strlen(row.cyclePattern), sizeof record.cyclePattern);
  std::memcpy(record.cyclePattern, row.cyclePattern, length);
  return record;
}

}  // namespace

void Hc05BuildTables() {
  InitOpcodeTables();
  for (const Hc05InstructionRow& row : Hc05InstructionRows()) {
    if (row.executor == nullptr) continue;
    OpcodeEntry entry;
    entry.handler = row.executor;
    entry.cycles = row.cycles;
    Hc05TraceName(row.mnemonic, entry.name);
    SetOpcodeEntryPage1(row.opcode, entry);
  }
  // The placeholder holds the two opcode bytes $18 $06.
  InstructionRecord placeholder = MakeRecord(Hc05PlaceholderRow());
  placeholder.opcode[1] = 0x06;
  placeholder.opcodeLength = 2;
  AddInstructionRecord(placeholder);
  for (const Hc05InstructionRow& row : Hc05InstructionRows()) {
    AddInstructionRecord(MakeRecord(row));
  }
}

/*
 * Turns the instruction rows into opcode dispatch entries and assembler records.
 */
#include "hc08/hc08_tables.h"

#include <algorithm>

#include "engine/execution.h"
#include "engine/tables.h"
#include "hc08/hc08_instruction_rows.h"

namespace {

// The record of a row: the stack-pointer forms ($9Exx) hold two opcode bytes.
InstructionRow RowOf(const Hc08InstructionRow& row) {
  // Starts as a one-byte opcode; a page-2 row such as $9EE6 is then split into $9E and $E6 with
  // length 2.
  InstructionRow record{row.mnemonic, row.mode, {}, 1, row.cycles, row.cyclePattern};
  if (row.opcode > 0xFF) {
    record.opcode = {static_cast<std::uint8_t>(row.opcode >> 8),
                     static_cast<std::uint8_t>(row.opcode)};
    record.opcodeLength = 2;
  } else {
    record.opcode[0] = static_cast<std::uint8_t>(row.opcode);
  }
  return record;
}

}  // namespace

void Hc08BuildTables() {
  InitOpcodeTables();
  for (const Hc08InstructionRow& row : Hc08InstructionRows()) {
    // An alias shares its opcode with another row, so entering it would replace the real handler
    // with a null one.
    if (row.executor == nullptr) continue;
    OpcodeEntry entry;
    entry.handler = row.executor;
    entry.cycles = row.cycles;
    if (row.opcode > 0xFF) {
      SetOpcodeEntryPage2(row.opcode & 0xFFu, entry);
    } else {
      // The page-2 executors name themselves.
      PadHc05TraceName(row.mnemonic, entry.name);
      SetOpcodeEntryPage1(row.opcode, entry);
    }
  }
  OpcodeEntry prebyte;
  prebyte.handler = &ExecutePage2Opcode;
  // The prebyte's own page-1 slot leads to page 2, where entries are indexed by the low opcode
  // byte alone.
  SetOpcodeEntryPage1(kHc08Prebyte, prebyte);
  AddInstructionRow(RowOf(Hc08PlaceholderRow()));
  for (const Hc08InstructionRow& row : Hc08InstructionRows()) AddInstructionRow(RowOf(row));
}

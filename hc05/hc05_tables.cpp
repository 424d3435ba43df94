/*
 * Fills the dispatch page and the assembler's records from one list of instruction rows, after
 * emptying the opcode tables.
 */
#include "hc05/hc05_tables.h"

#include <algorithm>
#include <cstring>

#include "engine/tables.h"
#include "hc05/hc05_instruction_rows.h"

namespace {

InstructionRow RowOf(const Hc05InstructionRow& row) {
  return {row.mnemonic, row.mode, {row.opcode}, 1, row.cycles, row.cyclePattern};
}

}  // namespace

void Hc05BuildTables() {
  InitOpcodeTables();
  for (const Hc05InstructionRow& row : Hc05InstructionRows()) {
    // An alias shares its opcode with a real row, and entering it could put a null handler over
    // the executor.
    if (row.executor == nullptr) continue;
    OpcodeEntry entry;
    entry.handler = row.executor;
    Hc05TraceName(row.mnemonic, entry.name);
    SetOpcodeEntryPage1(row.opcode, entry);
  }
  // The placeholder holds the two opcode bytes $18 $06.
  InstructionRow placeholder = RowOf(Hc05PlaceholderRow());
  // RowOf supplies a single opcode byte, so the second byte and the length are set here.
  placeholder.opcode[1] = 0x06;
  placeholder.opcodeLength = 2;
  AddInstructionRow(placeholder);
  for (const Hc05InstructionRow& row : Hc05InstructionRows()) AddInstructionRow(RowOf(row));
}

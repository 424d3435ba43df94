#include "hc08/hc08_tables.h"

#include <algorithm>
#include <cstring>

#include "engine/execution.h"
#include "engine/tables.h"
#include "hc08/hc08_instruction_rows.h"

namespace {

// The record of a row: the stack-pointer forms ($9Exx) hold two opcode bytes.
InstructionRow RowOf(const Hc08InstructionRow& row) {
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

// The trace name: lower case padded to four; RORX keeps a trailing blank as on the 6805; the
// page-2 executors name themselves.
void TraceName(const char* mnemonic, char* name) {
  PadTraceName(mnemonic, name);
  if (std::strcmp(name, "rorx") == 0) name[4] = ' ';
}

}  // namespace

void Hc08BuildTables() {
  InitOpcodeTables();
  for (const Hc08InstructionRow& row : Hc08InstructionRows()) {
    if (row.executor == nullptr) continue;
    OpcodeEntry entry;
    entry.handler = row.executor;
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
  AddInstructionRow(RowOf(Hc08PlaceholderRow()));
  for (const Hc08InstructionRow& row : Hc08InstructionRows()) AddInstructionRow(RowOf(row));
}

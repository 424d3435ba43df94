/*
 * Turns the CPU12 instruction rows into executors in the opcode slots and records in the
 * instruction table. Cpu12BuildTables runs the whole sequence: the tables are emptied first,
 * because every later step adds to them or overwrites slots in them. A row can yield a record
 * without yielding an executor.
 */
#include "cpu12/cpu12_tables.h"

#include <algorithm>
#include <cstring>

#include "cpu12/cpu12_indexed.h"
#include "cpu12/cpu12_instruction_rows.h"
#include "engine/execution.h"
#include "engine/settings.h"
#include "engine/tables.h"

namespace {

// Page-1 opcodes whose executor sets the mnemonic from a postbyte, and the prebyte.
constexpr std::uint8_t kSelfNamedPage1Opcodes[] = {0x04, 0x18, 0xB7};

// The page-2 opcodes outside the instruction set.
struct OpcodeRange {
  std::uint32_t first;
  std::uint32_t last;
};
constexpr OpcodeRange kPage2TrapRanges[] = {{0x30, 0x39}, {0x40, 0xFF}};

void InstallExecutors() {
  for (const Cpu12InstructionRow& row : Cpu12InstructionRows()) {
    // A row without an executor or a dispatch slot is passed over here, yet still gets its record
    // in Cpu12BuildTables.
    if (row.executor == nullptr) continue;
    const auto slot = Cpu12RowDispatchSlot(row);
    if (!slot) continue;
    OpcodeEntry entry;
    entry.handler = row.executor;
    Cpu12TraceName(row.mnemonic, slot->page, slot->opcode, entry.name);
    SetOpcodeEntryOnPage(slot->page, slot->opcode, entry);
  }
  OpcodeEntry prebyte;
  prebyte.handler = &ExecutePage2Opcode;
  SetOpcodeEntryPage1(0x18, prebyte);
}

void AddRecord(const Cpu12InstructionRow& row) { AddInstructionRow(InstructionRowOf(row)); }

}  // namespace

void Cpu12TraceName(const char* mnemonic, std::uint32_t page, std::uint8_t opcode, char* name) {
  // Any page but 1 counts as self-named: opcode $B7 is blank on both pages, $CC only on page 2.
  const bool selfNamed =
      page != 1 || std::find(std::begin(kSelfNamedPage1Opcodes), std::end(kSelfNamedPage1Opcodes),
                             opcode) != std::end(kSelfNamedPage1Opcodes);
  if (selfNamed) {
    std::memset(name, 0, 10);
    return;
  }
  PadTraceName(mnemonic, name);
}

void Cpu12BuildTables() {
  InitOpcodeTables();
  Cpu12ClearPostbyteTable();
  InstallExecutors();
  const OpcodeHandler trap = Cpu12IllegalOpcodeExecutor();
  if (GetHaltOnIllegalInstruction() == 0 && trap != nullptr) {
    // The gap between the ranges, $3A to $3F, is left to the instruction rows.
    for (const OpcodeRange& range : kPage2TrapRanges) {
      FillOpcodeRange(2, range.first, range.last, trap);
    }
  }
  // The counter is wider than a byte so that it can reach the count of 256 and end the loop.
  for (std::uint32_t postbyte = 0; postbyte < kCpu12PostbyteCount; ++postbyte) {
    Cpu12SetPostbyteHandler(postbyte, Cpu12PostbyteHandlerFor(static_cast<std::uint8_t>(postbyte)));
  }
  AddRecord(Cpu12PlaceholderRow());
  for (const Cpu12InstructionRow& row : Cpu12InstructionRows()) AddRecord(row);
}

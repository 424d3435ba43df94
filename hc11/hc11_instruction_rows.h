// The 6811 instruction set as one table of rows, one per mnemonic and addressing mode, laid out
// like the opcode map of the reference manual: page 1 by opcode, then the pages after the
// prebytes $18, $1A and $CD, then the records that have no executor of their own.
//
// The same rows feed the four dispatch pages (the row's executor at the slot its opcode bytes
// give), the trace names of page 1, and the assembler's instruction records with the listing's
// cycle columns, so none of them can disagree with the others.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/addressing_mode.h"
#include "engine/table_records.h"

struct Hc11InstructionRow {
  const char* mnemonic;                // lower case, at most 6 characters
  AddressingMode mode;
  std::uint32_t opcodeLength;          // bytes emitted before the operand
  std::array<std::uint8_t, 2> opcode;  // prebyte first
  std::uint8_t cycles;                 // as the listing shows them
  const char* cyclePattern;            // one letter per cycle, at most 10
  OpcodeHandler executor;              // nullptr: a record only
};

// All rows but the placeholder "aaaaaa" that the builder puts first.
std::span<const Hc11InstructionRow> Hc11InstructionRows();
const Hc11InstructionRow& Hc11PlaceholderRow();

// The dispatch slot of a row with an executor: page 1 by its only byte, pages 2, 3 and 4 by the
// byte after the prebyte $18, $1A or $CD. nullopt for a record-only row.
struct Hc11DispatchSlot {
  std::uint32_t page;
  std::uint8_t opcode;
};
std::optional<Hc11DispatchSlot> Hc11RowDispatchSlot(const Hc11InstructionRow& row);

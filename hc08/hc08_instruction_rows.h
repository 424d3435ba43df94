// The 6808 instruction set as one table of rows, one per mnemonic and addressing mode, in the
// ascending sort-key order of the assembler's records (by mnemonic, then by mode code).
//
// The same rows feed the two dispatch pages (the row's executor at its opcode; $9E xx on page 2)
// and the assembler's records with their cycles and bus-cycle patterns. A row without an
// executor is an alias, a record only: the "a" forms (adda...), asl for lsl, bhs, blo.
#pragma once

#include <cstdint>
#include <span>

#include "engine/addressing_mode.h"
#include "engine/table_records.h"

struct Hc08InstructionRow {
  const char* mnemonic;  // lower case
  AddressingMode mode;
  std::uint16_t opcode;  // $9Exx for the stack-pointer forms on page 2
  std::uint8_t cycles;
  const char* cyclePattern;  // one letter per bus cycle
  OpcodeHandler executor;    // nullptr: an alias, a record only
};

inline constexpr std::uint8_t kHc08Prebyte = 0x9E;

// All 385 rows but the placeholder "aaaaaa" that the builder puts first.
std::span<const Hc08InstructionRow> Hc08InstructionRows();
const Hc08InstructionRow& Hc08PlaceholderRow();

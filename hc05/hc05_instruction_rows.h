// The 6805 instruction set as one table of rows, one per mnemonic and addressing mode, in the
// ascending sort-key order of the assembler's records (by mnemonic, then by mode code).
//
// The same rows feed the dispatch page (the row's executor at its opcode) and the assembler's
// records with their cycles and bus-cycle patterns. A row without an executor is an alias, a
// record only: the "a" forms (adda...), asl for lsl, bhs for bcc, blo for bcs.
#pragma once

#include <cstdint>
#include <span>

#include "engine/addressing_mode.h"
#include "engine/table_records.h"

struct Hc05InstructionRow {
  const char* mnemonic;  // lower case
  AddressingMode mode;
  std::uint8_t opcode;
  std::uint8_t cycles;
  const char* cyclePattern;  // one letter per bus cycle, "+" when they do not fit in ten
  OpcodeHandler executor;    // nullptr: an alias, a record only
};

// All 282 rows but the placeholder "aaaaaa" that the builder puts first.
std::span<const Hc05InstructionRow> Hc05InstructionRows();
const Hc05InstructionRow& Hc05PlaceholderRow();

// The trace name of a row's dispatch entry: lower case padded to four ("rorx " keeps a blank).
void Hc05TraceName(const char* mnemonic, char* name);

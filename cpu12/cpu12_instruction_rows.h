// The CPU12 instruction set as one table of rows, one per mnemonic and addressing mode, in the
// order of the instruction glossary of the reference manual (alphabetical; within a mnemonic by
// mode code), which is the ascending sort-key order of the assembler's records.
//
// The same rows feed the dispatch pages (the row's executor, at the slot its opcode bytes give),
// the assembler's instruction records and the listing's cycle columns, so none of them can
// disagree with the others. A row without an executor is a record only: an alternate mnemonic
// (lda, asla, bhs...), a fixed-operand synonym (clc, tsx...), the direct-address record of an
// instruction that has only extended and indexed forms, or an instruction whose executor is
// not installed.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/table_records.h"

// Addressing-mode codes of the CPU12 records.
enum Cpu12Mode : std::uint32_t {
  kCpu12ModeInherent = 2,
  kCpu12ModeImm8 = 3,
  kCpu12ModeImm16 = 4,
  kCpu12ModeRelative8 = 5,
  kCpu12ModeDirect = 6,
  kCpu12ModeExtended = 7,
  kCpu12ModeIdx = 8,
  kCpu12ModeIdx1 = 9,
  kCpu12ModeIdx2 = 10,
  kCpu12ModeRegisterPair = 11,
  kCpu12ModeSignExtendPair = 12,
  kCpu12ModeIndirectD = 13,
  kCpu12ModeIndirectIdx2 = 14,
  kCpu12ModeBitDirect = 15,
  kCpu12ModeBitExtended = 16,
  kCpu12ModeBitIdx = 17,
  kCpu12ModeBitIdx1 = 18,
  kCpu12ModeBitIdx2 = 19,
  kCpu12ModeRelative16 = 20,
  kCpu12ModeBranchBitDirect = 21,
  kCpu12ModeBranchBitExtended = 22,
  kCpu12ModeBranchBitIdx = 23,
  kCpu12ModeBranchBitIdx1 = 24,
  kCpu12ModeBranchBitIdx2 = 25,
  kCpu12ModeLoopPrimitive = 26,
  kCpu12ModeCallExtended = 27,
  kCpu12ModeCallIdx = 28,
  kCpu12ModeCallIdx1 = 29,
  kCpu12ModeCallIdx2 = 30,
  kCpu12ModeMovbImmToExt = 31,
  kCpu12ModeMovwImmToExt = 32,
  kCpu12ModeMovbImmToIdx = 33,
  kCpu12ModeMovwImmToIdx = 34,
  kCpu12ModeMoveExtToExt = 35,
  kCpu12ModeMoveExtToIdx = 36,
  kCpu12ModeMoveIdxToExt = 37,
  kCpu12ModeMoveIdxToIdx = 38,
};

struct Cpu12InstructionRow {
  const char* mnemonic;                // lower case, at most 6 characters
  std::uint32_t mode;                  // Cpu12Mode
  std::uint32_t opcodeLength;          // bytes before the operand bytes in the object code
  std::array<std::uint8_t, 2> opcode;  // prebyte $18 first on page 2
  std::uint8_t cycles;
  const char* cyclePattern;  // the manual's access detail, at most 10 letters
  OpcodeHandler executor;    // nullptr: a record only
};

// All rows but the placeholder "aaaaaa" that the builder puts first.
std::span<const Cpu12InstructionRow> Cpu12InstructionRows();
// The placeholder record: never found by the lookups, it keeps slot 0 from a real record.
const Cpu12InstructionRow& Cpu12PlaceholderRow();

// The dispatch slot of a row: page 1 or 2 and the opcode byte there. Page-2 rows hold $18 and
// the second byte; movb and movw hold only $18 and take the second byte from their mode; trap
// has no slot of its own (it fills the page-2 trap range).
struct Cpu12DispatchSlot {
  std::uint32_t page;
  std::uint8_t opcode;
};
std::optional<Cpu12DispatchSlot> Cpu12RowDispatchSlot(const Cpu12InstructionRow& row);

// The second opcode byte of movb and movw in a move mode (31 to 38); nullopt for anything else.
std::optional<std::uint8_t> Cpu12MoveSecondOpcodeByte(const char* mnemonic, std::uint32_t mode);

// The executor of the page-2 opcodes outside the instruction set ($30-$39, $40-$FF) when the
// illegal-opcode trap is taken in place of the unimplemented-opcode report; nullptr while the
// trap executor is not installed.
OpcodeHandler Cpu12IllegalOpcodeExecutor();
